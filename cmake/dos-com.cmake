# Toolchain for the DOS programs: Debian's g++ emitting 16-bit real-mode code (-m16), without
# any hosted library. The .COM images are linked by dos/CMakeLists.txt with its own startup,
# runtime and linker script.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(dos_cxx_flags
  -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fno-asynchronous-unwind-tables -fno-pic -fno-pie -fno-stack-protector
  -fno-tree-loop-distribute-patterns -ffunction-sections -fdata-sections)
string(JOIN " " CMAKE_CXX_FLAGS_INIT ${dos_cxx_flags})
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Os -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-m16 -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments")

set(BUILD_FOR_DOS ON CACHE BOOL "Build ZEPHRA.COM and MORVANTE.COM for DOS" FORCE)
