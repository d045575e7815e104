# Cross build for 64-bit little-endian PowerPC Linux with Debian's cross
# compiler (g++-powerpc64le-linux-gnu), whose programs run here under
# Debian's qemu-user. Its long double is the double-double format (two
# doubles, 106 bits of mantissa), so the arithmetic's "auto" choice falls
# on the software backend.
#
#   cmake -S . -B build/ppc64le -DCMAKE_TOOLCHAIN_FILE=cmake/powerpc64le-linux-gnu.cmake
#   (or the preset: cmake --preset ppc64le)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(GAUSS_SEIDEL_CROSS_TRIPLE powerpc64le-linux-gnu)
set(GAUSS_SEIDEL_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/cross_toolchain.cmake)
