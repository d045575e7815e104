# Cross build for s390x Linux with Debian's cross compiler
# (g++-s390x-linux-gnu), whose programs run here under Debian's qemu-user.
# s390x is big-endian, the one target here that stores the bytes of a word
# highest first; its long double is the 128-bit quad format, so the
# arithmetic's "auto" choice falls on the software backend.
#
#   cmake -S . -B build/s390x -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake
#   (or the preset: cmake --preset s390x)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(GAUSS_SEIDEL_CROSS_TRIPLE s390x-linux-gnu)
set(GAUSS_SEIDEL_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross_toolchain.cmake)
