# Doubles that are doubles on 32-bit x86 too. Code for the x87 unit (i686 without SSE2, as Debian's
# i386 builds it) computes in 80 bits and keeps those bits until a value is stored to memory, if
# ever: 1/10 would then not be the double nearest 0.1, and a product beyond the largest double
# would not be infinite. -mpc64 sets the unit's precision to the 53 bits of a double at program
# start, so that every operation rounds as a double's does; -ffloat-store rounds every variable
# into a double's range as it is stored. Elsewhere arithmetic is in doubles already
# (__FLT_EVAL_METHOD__ 0) and nothing is added.
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([[
#if !defined(__FLT_EVAL_METHOD__) || __FLT_EVAL_METHOD__ != 2
#error "arithmetic in the precision of its type"
#endif
int main() { return 0; }
]] ARITHMETIC_IN_EXTENDED_PRECISION)

if(ARITHMETIC_IN_EXTENDED_PRECISION)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-ffloat-store)
    add_link_options(-mpc64)
  else()
    message(WARNING "${CMAKE_CXX_COMPILER_ID} computes doubles in 80 bits here: the conversion of "
      "texts to doubles may differ in the last bit from other architectures")
  endif()
endif()
