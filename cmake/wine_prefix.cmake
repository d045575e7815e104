# The wine prefix the tests of a Windows build run in (WINEPREFIX, set with
# the emulator in cmake/x86_64-w64-mingw32.cmake), created by the build:
# wine's first run in a new prefix sets the prefix up and reports on
# standard error what it did, which must not land in a test's output. Test
# programs depend on the target wine_prefix, so that it exists before
# gtest_discover_tests first runs them.
add_custom_command(OUTPUT ${GAUSS_SEIDEL_WINEPREFIX}/system.reg
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
  COMMENT "Creating the wine prefix ${GAUSS_SEIDEL_WINEPREFIX}"
  VERBATIM)
add_custom_target(wine_prefix ALL DEPENDS ${GAUSS_SEIDEL_WINEPREFIX}/system.reg)
