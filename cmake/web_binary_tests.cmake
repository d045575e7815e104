# The tests of the real binary for a web build, included from
# tests/CMakeLists.txt. They start the program as a user does,
# `node gauss-seidel.js`, with its standard streams on real descriptors;
# since a WebAssembly program cannot start another, the test program itself
# (tests/support/run_binary.cpp) is built for this machine, in a build of
# its own under this one (native-binary-tests/), configured to start this
# build's program through node instead of a program of its own. Its tests
# are then this build's: ctest runs them with the rest.
include(ExternalProject)

set(GAUSS_SEIDEL_NATIVE_TESTS_DIR ${CMAKE_BINARY_DIR}/native-binary-tests)
ExternalProject_Add(native_binary_tests
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${GAUSS_SEIDEL_NATIVE_TESTS_DIR}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    -DGAUSS_SEIDEL_TESTED_PROGRAM=$<TARGET_FILE:gauss-seidel>
    -DGAUSS_SEIDEL_TESTED_NODE=${GAUSS_SEIDEL_NODE}
    -DGAUSS_SEIDEL_TESTED_MODULE_NAME=gauss-seidel
    -DGAUSS_SEIDEL_TESTED_ARITHMETIC=${GAUSS_SEIDEL_BACKEND_NAME}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target binary_tests
  # The test sources are this project's: let their build decide what is new.
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  DEPENDS gauss-seidel)

# The file gtest_discover_tests writes there for binary_tests, which adds
# each of its tests when ctest starts.
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
  "${GAUSS_SEIDEL_NATIVE_TESTS_DIR}/tests/binary_tests[1]_include.cmake")
