# Cross build for WebAssembly with Debian's emscripten (3.1.6), whose programs
# run here under node: `cmake --preset web`. There, long double is the
# 128-bit quad format, so the arithmetic's "auto" choice falls on the
# software backend by itself.
#
# Every program is a .js loader beside its .wasm. ctest runs the test
# programs under node; the program itself is started as
# `node build/web/gauss-seidel.js` (web/CMakeLists.txt builds it, and the page).
find_file(GAUSS_SEIDEL_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
  PATHS /usr/share/emscripten/cmake/Modules/Platform $ENV{EMSCRIPTEN}/cmake/Modules/Platform NO_DEFAULT_PATH)
if(NOT GAUSS_SEIDEL_EMSCRIPTEN_TOOLCHAIN)
  message(FATAL_ERROR "emscripten's Emscripten.cmake not found: install Debian's emscripten")
endif()
include(${GAUSS_SEIDEL_EMSCRIPTEN_TOOLCHAIN})

# emcc's link runs node scripts that need acorn, which Debian's node-acorn
# installs where this node does not look by itself.
find_path(GAUSS_SEIDEL_ACORN_PARENT acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT GAUSS_SEIDEL_ACORN_PARENT)
  message(FATAL_ERROR "acorn not found for emcc's link: install Debian's node-acorn")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${GAUSS_SEIDEL_ACORN_PARENT})
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_CXX_LINKER_LAUNCHER})

# Exceptions are off in emscripten unless asked for at compile and link
# time; a failure report travels up as one. The report's address comes from
# __builtin_return_address, which gives a code offset only with the offset
# converter linked in (without it the program stops there). Two features
# every current browser and node 20 have make the program faster (the
# session benchmark measures it): conversions of a double to an integer
# that cannot trap (else each is guarded by range checks) and block copies
# of memory.
set(GAUSS_SEIDEL_WASM_FEATURES "-mnontrapping-fptoint -mbulk-memory")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions ${GAUSS_SEIDEL_WASM_FEATURES}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions ${GAUSS_SEIDEL_WASM_FEATURES} -sUSE_OFFSET_CONVERTER")

# A full path, because the test harness starts it with execv. node 18 and
# later would fetch a test program's .wasm by its file path, which fails;
# without fetch the loader reads the file.
find_program(GAUSS_SEIDEL_NODE node)
if(NOT GAUSS_SEIDEL_NODE)
  message(FATAL_ERROR "node not found: install Debian's nodejs to run the WebAssembly programs")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${GAUSS_SEIDEL_NODE} --no-experimental-fetch)
