# Installing and packaging, included from CMakeLists.txt once the program's
# target exists.
#
#   cmake --install BUILD --prefix PREFIX   bin/gauss-seidel,
#                                           share/man/man1/gauss-seidel.1,
#                                           share/doc/gauss-seidel/{README.md,LICENSE}
#   cd BUILD && cpack -G DEB                gauss-seidel_1.0.0_amd64.deb (under /usr)
#   cd BUILD && cpack -G TGZ                gauss-seidel-1.0.0-Linux.tar.gz
#   cd BUILD && cpack -G ZIP  (Windows)     gauss-seidel-1.0.0-win64.zip, one folder
#                                           holding gauss-seidel.exe, README.md, LICENSE
#   cd BUILD && cpack -G ZIP  (web)         gauss-seidel-1.0.0-web.zip, one folder
#                                           holding site/, gauss-seidel.html,
#                                           node/gauss-seidel.js and .wasm, README.md, LICENSE
#
# The settings common to every package come first; each platform then
# names its own layout and generators in a block of its own.
if(WIN32)
  # The program is linked statically, so it runs alone from the folder.
  install(TARGETS gauss-seidel RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
elseif(EMSCRIPTEN)
  # The page for a server, the page as one file, and the program for node
  # (web/CMakeLists.txt builds the first two).
  install(DIRECTORY ${PROJECT_BINARY_DIR}/site/ DESTINATION site)
  install(FILES ${PROJECT_BINARY_DIR}/gauss-seidel.html ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION .)
  install(FILES $<TARGET_FILE:gauss-seidel> $<TARGET_FILE_DIR:gauss-seidel>/gauss-seidel.wasm DESTINATION node)
else()
  include(GNUInstallDirs)
  # The manual page carries the version given to project(); a test checks
  # it with groff.
  set(GAUSS_SEIDEL_MAN_PAGE ${PROJECT_BINARY_DIR}/gauss-seidel.1)
  configure_file(${PROJECT_SOURCE_DIR}/doc/gauss-seidel.1.in ${GAUSS_SEIDEL_MAN_PAGE} @ONLY)
  install(TARGETS gauss-seidel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${GAUSS_SEIDEL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME gauss-seidel)
set(CPACK_PACKAGE_VENDOR "the gauss-seidel developers")
set(CPACK_PACKAGE_CONTACT "the gauss-seidel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solve linear equations by relaxed Gauss-Seidel iteration")
set(CPACK_PACKAGE_DESCRIPTION [[
An interactive console program that solves 2 to 7 simultaneous linear
equations by Gauss-Seidel iteration with a relaxation factor, after putting
the largest coefficient of each column on the diagonal. It asks for the
system in Portuguese (without accents), writes every unknown after every
sweep and then the solution. Every byte it writes is fixed: CR LF line ends,
fixed number forms and 64-bit-mantissa arithmetic, so that scripts can
compare its output byte for byte.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/out/")

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB TGZ)
  # gauss-seidel_1.0.0_amd64.deb, with the architecture from dpkg and the
  # libraries it needs found by dpkg-shlibdeps (both from dpkg-dev).
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
elseif(EMSCRIPTEN)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME web)
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
  # CPack would call a MinGW build win32 whatever its word size. Stripping
  # moves no code, so a failure report's addresses stay those of the build.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
endif()

include(CPack)
