# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64),
# with the tests run under wine (wine64): `cmake --preset windows`.
#
# Every program is linked statically, so gauss-seidel.exe runs alone, with no
# MinGW DLL beside it. The tests run through the wine64 loader itself (the
# `wine` launcher script writes a warning to standard error on every run),
# with wine's own messages off and a wine prefix of the build's own, which the
# build creates before the first test program runs (cmake/wine_prefix.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GAUSS_SEIDEL_CROSS_TRIPLE x86_64-w64-mingw32)
# The posix thread model, whose standard library has std::mutex (GoogleTest
# needs it); its winpthread library is linked in statically like the rest.
set(GAUSS_SEIDEL_CROSS_COMPILER_SUFFIX -posix)
include(${CMAKE_CURRENT_LIST_DIR}/cross_toolchain.cmake)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(GAUSS_SEIDEL_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(GAUSS_SEIDEL_WINE64 wine64)
if(GAUSS_SEIDEL_WINE64)
  set(GAUSS_SEIDEL_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEDEBUG=-all WINEPREFIX=${GAUSS_SEIDEL_WINEPREFIX} ${GAUSS_SEIDEL_WINE64})
endif()
