# GoogleTest for a cross build. The installed library is built for this
# machine, so the sources that Debian's googletest package installs
# (/usr/src/googletest, a dependency of libgtest-dev) are built here with the
# target's compiler, as GTest::gtest and GTest::gtest_main, the targets
# find_package(GTest) gives a native build. Where the sources are missing
# it defines neither, and CMakeLists.txt builds no tests.
include_guard(GLOBAL)
set(GAUSS_SEIDEL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for a cross build")
if(NOT EXISTS ${GAUSS_SEIDEL_GOOGLETEST_SOURCE}/CMakeLists.txt)
  return()
endif()
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
# WebAssembly programs run on one thread here: threads would need a worker.
if(EMSCRIPTEN)
  set(gtest_disable_pthreads ON)
endif()
add_subdirectory(${GAUSS_SEIDEL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Its own code is not held to this project's warnings.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
# GoogleTest's own build names them so too, from version 1.11 on.
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
