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
  add_compile_definitions(
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=${fortify_level}>)
endif()
