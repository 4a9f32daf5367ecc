# The Windows console, built with mingw-w64 and tested under wine.
set(ZM_CONSOLE_BACKEND windows)
set(ZM_TERMINAL_RULES ON)
set(ZM_REST_ONE_PASS_A_SECOND ON)
# Windows has no fork: a simulated run is the test's own process.
set(ZM_SIM_RUNNER run_windows.cc)
set(ZM_TEST_SUITES tests/windows)
set(ZM_PLATFORM_FOLDERS "")
set(ZM_PACKAGE windows)
# Each program's version resource, which names the package's vendor.
set(ZM_PACKAGE_EXTRAS cmake/windows_version.cmake)

# Of the POSIX builds' settings, the check for doubles computed in 80 bits only; the linker's
# defaults give the hardening (cmake/hardening.cmake says why nothing more).
include(cmake/x87_double.cmake)
