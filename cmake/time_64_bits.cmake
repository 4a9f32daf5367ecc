# A 64-bit time_t in every POSIX build whose C library offers one, so that the clock goes on past
# 2038-01-19 03:14:07 UTC; where it offers none, the configure step warns that the clock wraps.
# Where time_t has 32 bits by default (glibc 2.34 and later on 32-bit armhf and i686, among
# others), the C library offers the 64-bit time calls under _TIME_BITS=64, which it takes only
# together with _FILE_OFFSET_BITS=64. Both are defined for the whole build when they give a 64-bit
# time_t, so that a plain toolchain file gets them with no flag to remember; where time_t is 64
# bits already, nothing is defined.
include(CheckCXXSourceCompiles)
include(CMakePushCheckState)

set(time_t_has_64_bits_test [[
#include <ctime>
static_assert(sizeof(std::time_t) >= 8, "time_t has 32 bits");
int main() { return 0; }
]])

cmake_push_check_state(RESET)
check_cxx_source_compiles("${time_t_has_64_bits_test}" TIME_T_HAS_64_BITS)
if(NOT TIME_T_HAS_64_BITS)
  set(CMAKE_REQUIRED_DEFINITIONS -D_TIME_BITS=64 -D_FILE_OFFSET_BITS=64)
  check_cxx_source_compiles("${time_t_has_64_bits_test}" TIME_T_HAS_64_BITS_WITH_TIME_BITS)
  if(TIME_T_HAS_64_BITS_WITH_TIME_BITS)
    add_compile_definitions(_TIME_BITS=64 _FILE_OFFSET_BITS=64)
  else()
    message(WARNING "time_t has 32 bits and the C library offers no 64-bit time: the clock "
      "these programs read wraps to 1901 after 2038-01-19 03:14:07 UTC")
  endif()
endif()
cmake_pop_check_state()
