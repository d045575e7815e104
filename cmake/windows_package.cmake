# The Windows package: `cpack -G ZIP` in a Windows build makes
# gauss-seidel-X.Y.Z-win64.zip, holding gauss-seidel.exe (linked statically,
# so it runs alone), the README and the licence, in one folder of that name.
install(TARGETS gauss-seidel RUNTIME DESTINATION .)
install(FILES README.md LICENSE DESTINATION .)

set(CPACK_PACKAGE_NAME gauss-seidel)
set(CPACK_GENERATOR ZIP)
# The debugging information stays in the build; stripping moves no code, so
# the addresses in a failure report stay those of the build.
set(CPACK_STRIP_FILES ON)
# CPack would call a MinGW build win32 whatever its word size.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
include(CPack)
