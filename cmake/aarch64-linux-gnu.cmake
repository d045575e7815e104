# Cross build for aarch64 Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu), whose programs run here under Debian's
# qemu-user. There, long double is the 128-bit quad format, so the
# arithmetic's "auto" choice falls on the software backend by itself.
#
#   cmake -S . -B build/aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#   (or the preset: cmake --preset aarch64)
#
# ctest runs every test program through the emulator below, and the tests
# of the real binary start the program through it too, since the kernel
# here cannot start an aarch64 program by itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(GAUSS_SEIDEL_AARCH64_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and headers come from the target's tree only, never from this
# machine's; programs (the emulator, code generators) from this machine.
set(CMAKE_FIND_ROOT_PATH ${GAUSS_SEIDEL_AARCH64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A full path, because the test harness starts it with execv. -L points
# qemu's dynamic loader at the target's shared libraries.
find_program(GAUSS_SEIDEL_QEMU_AARCH64 qemu-aarch64)
if(NOT GAUSS_SEIDEL_QEMU_AARCH64)
  message(FATAL_ERROR "qemu-aarch64 not found: install Debian's qemu-user to run the aarch64 programs")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${GAUSS_SEIDEL_QEMU_AARCH64} -L ${GAUSS_SEIDEL_AARCH64_SYSROOT})
