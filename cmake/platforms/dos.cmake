# DOS: freestanding 16-bit .COM images (cmake/dos-com.cmake), linked in dos/ with a startup and
# runtime of their own. The tests run in DOSBox (tests/dos, .ci/dos.sh), not in CTest.
set(ZM_CONSOLE_BACKEND dos_bios)
# The BIOS gives the keys and the screen: nothing of console/terminal_rules/ is needed.
set(ZM_TERMINAL_RULES OFF)
set(ZM_REST_ONE_PASS_A_SECOND ON)
set(ZM_SIM_RUNNER "")
set(ZM_TEST_SUITES "")
set(ZM_PLATFORM_FOLDERS dos)
set(ZM_PACKAGE dos)
set(ZM_PACKAGE_EXTRAS "")
# Nothing of the other platforms' settings: no C library, whose time or fortified calls to ask
# for, and no loader for hardening.
