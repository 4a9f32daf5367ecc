# A POSIX terminal: Linux on the build host and on the cross architectures.
set(ZM_CONSOLE_BACKEND posix)
set(ZM_TERMINAL_RULES ON)
set(ZM_REST_ONE_PASS_A_SECOND OFF)
set(ZM_SIM_RUNNER run_posix.cc)
# The DOS runtime's portable part is tested here, on the build host. The installed tree and the
# packages are tested where the programs run: not in a cross build.
set(ZM_TEST_SUITES tests dos/host_tests.cmake)
if(NOT CMAKE_CROSSCOMPILING)
  list(APPEND ZM_TEST_SUITES tests/package)
endif()
set(ZM_PLATFORM_FOLDERS bench)
set(ZM_PACKAGE linux)
set(ZM_PACKAGE_EXTRAS "")

# Optimised builds are optimised across files: a pass runs through a few small layers (the wait
# loop, the console services, the backend's parts), which then cost about what one function
# would. A thousand waiters at once spend a twentieth less this way.
if(NOT BUILD_FUZZERS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT optimise_across_files LANGUAGES CXX)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${optimise_across_files})
endif()

include(cmake/x87_double.cmake)
include(cmake/time_64_bits.cmake)
include(cmake/hardening.cmake)
include(cmake/unused_code.cmake)
