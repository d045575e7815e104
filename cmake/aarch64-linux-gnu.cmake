# Cross build for aarch64 Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu), whose programs run here under Debian's
# qemu-user. There, long double is the 128-bit quad format, so the
# arithmetic's "auto" choice falls on the software backend by itself.
#
#   cmake -S . -B build/aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#   (or the preset: cmake --preset aarch64)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GAUSS_SEIDEL_CROSS_TRIPLE aarch64-linux-gnu)
set(GAUSS_SEIDEL_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross_toolchain.cmake)
