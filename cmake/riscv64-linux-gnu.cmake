# Cross build for 64-bit RISC-V Linux with Debian's cross compiler
# (g++-riscv64-linux-gnu), whose programs run here under Debian's
# qemu-user. Its long double is the 128-bit quad format, so the
# arithmetic's "auto" choice falls on the software backend.
#
#   cmake -S . -B build/riscv64 -DCMAKE_TOOLCHAIN_FILE=cmake/riscv64-linux-gnu.cmake
#   (or the preset: cmake --preset riscv64)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(GAUSS_SEIDEL_CROSS_TRIPLE riscv64-linux-gnu)
set(GAUSS_SEIDEL_CROSS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/cross_toolchain.cmake)
