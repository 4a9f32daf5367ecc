# The hardening a distribution builds its tools with, in every POSIX build: the stack protector,
# _FORTIFY_SOURCE (3 where the compiler and the C library have it, else 2) in optimised builds,
# control-flow protection where the target has it, full RELRO with BIND_NOW, and PIE.
#
# Ours go first on the command line, so that what a user or a distribution passes wins:
# CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS come after them (the later of two options wins), and
# where those already set _FORTIFY_SOURCE, ours is left out (a second definition would be an
# error under warnings as errors).
#
# Not for DOS (freestanding, no C library) nor Windows: there the linker's defaults give ASLR,
# high-entropy ASLR and DEP, and the stack protector and _FORTIFY_SOURCE would need libssp.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

set(hardening_compile_flags "")
set(hardening_link_flags "")

check_cxx_compiler_flag(-fstack-protector-strong have_stack_protector_strong)
if(have_stack_protector_strong)
  list(APPEND hardening_compile_flags -fstack-protector-strong)
endif()
# x86 only among the targets built here: the other compilers refuse the option.
check_cxx_compiler_flag(-fcf-protection have_cf_protection)
if(have_cf_protection)
  list(APPEND hardening_compile_flags -fcf-protection)
endif()
check_linker_flag(CXX "LINKER:-z,relro,-z,now" have_relro_now)
if(have_relro_now)
  list(APPEND hardening_link_flags -Wl,-z,relro,-z,now)
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

list(JOIN hardening_compile_flags " " hardening_compile_text)
list(JOIN hardening_link_flags " " hardening_link_text)
set(CMAKE_CXX_FLAGS "${hardening_compile_text} ${CMAKE_CXX_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS "${hardening_link_text} ${CMAKE_EXE_LINKER_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS "${hardening_link_text} ${CMAKE_SHARED_LINKER_FLAGS}")

# Where time_t is widened with _TIME_BITS=64, the fortified ppoll of some C libraries (glibc 2.36)
# calls the ppoll of a 32-bit time, which reads the rest's timeout wrong: the check builds a call
# and looks for the 64-bit entry among its imports.
function(fortified_ppoll_keeps_64_bits level result)
  set(folder ${CMAKE_BINARY_DIR}/CMakeFiles/fortified_ppoll)
  file(WRITE ${folder}/ppoll.cc [[
#include <poll.h>
int main(int argc, char**) {
  pollfd descriptors[1] = {};
  const timespec rest{0, argc};
  return ppoll(descriptors, 1, &rest, nullptr);
}
]])
  try_compile(compiled ${folder}/build SOURCES ${folder}/ppoll.cc
    COMPILE_DEFINITIONS -O2 -D_FORTIFY_SOURCE=${level} -D_TIME_BITS=64 -D_FILE_OFFSET_BITS=64
    COPY_FILE ${folder}/ppoll)
  set(imports "")
  if(compiled)
    execute_process(COMMAND ${CMAKE_NM} -D --undefined-only ${folder}/ppoll
      OUTPUT_VARIABLE imports ERROR_QUIET)
  endif()
  if(imports MATCHES "__ppoll64")
    set(${result} ON CACHE INTERNAL "The fortified ppoll takes a 64-bit time")
  else()
    set(${result} OFF CACHE INTERNAL "The fortified ppoll takes a 64-bit time")
  endif()
endfunction()

# Level 3 needs the compiler's __builtin_dynamic_object_size and a C library that knows the level
# (glibc 2.34); an older one takes 3 for 2 silently, so the check asks the library's own answer.
# Only optimised builds: without optimisation the C library warns that it cannot fortify. Not
# beside the sanitizers, which check the same calls themselves.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE|-fsanitize=")
  set(CMAKE_REQUIRED_FLAGS "-O2")
  set(CMAKE_REQUIRED_DEFINITIONS -D_FORTIFY_SOURCE=3)
  check_cxx_source_compiles("
    #include <cstring>
    #if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 3
    #error no _FORTIFY_SOURCE=3
    #endif
    int main() { return 0; }" have_fortify_source_3)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_DEFINITIONS)
  if(have_fortify_source_3)
    set(fortify_level 3)
  else()
    set(fortify_level 2)
  endif()
  if(TIME_T_HAS_64_BITS_WITH_TIME_BITS AND NOT DEFINED fortified_ppoll_is_64_bits)
    fortified_ppoll_keeps_64_bits(${fortify_level} fortified_ppoll_is_64_bits)
  endif()
  if(TIME_T_HAS_64_BITS_WITH_TIME_BITS AND NOT fortified_ppoll_is_64_bits)
    message(STATUS "No _FORTIFY_SOURCE: the C library's fortified ppoll takes a 32-bit time")
  else()
    add_compile_definitions(
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=${fortify_level}>)
  endif()
endif()
