# Cross build for 32-bit x86 Linux with Debian's cross compiler
# (g++-i686-linux-gnu). Its long double is the x87 format (stored in 12
# bytes), so the arithmetic's "auto" choice falls on the x87 backend, and
# the compiler has no 128-bit integer, so the wide products are made from
# 64-bit halves (wide_multiply.h).
#
#   cmake -S . -B build/i686 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake
#   (or the preset: cmake --preset i686)
#
# An x86-64 Linux kernel runs 32-bit x86 programs itself, so the tests run
# with no emulator: on this machine's own x87 unit, under the 32-bit calling
# convention. Every program is linked statically, since this machine has no
# 32-bit C library of its own to load.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(GAUSS_SEIDEL_CROSS_TRIPLE i686-linux-gnu)
set(GAUSS_SEIDEL_TARGET_RUNS_HERE ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
include(${CMAKE_CURRENT_LIST_DIR}/cross_toolchain.cmake)
