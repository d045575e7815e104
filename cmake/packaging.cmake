# Installing and packaging, included from CMakeLists.txt once the program's
# target exists.
#
#   cmake --install BUILD --prefix PREFIX   bin/gauss-seidel,
#                                           share/man/man1/gauss-seidel.1.gz,
#                                           share/doc/gauss-seidel/{README.md,copyright,changelog.gz},
#                                           and the pages the README links to
#   cd BUILD && cpack -G DEB                gauss-seidel_1.0.0_amd64.deb (under /usr)
#   cd BUILD && cpack -G TGZ                gauss-seidel-1.0.0-Linux.tar.gz
#   cd BUILD && cpack -G ZIP  (Windows)     gauss-seidel-1.0.0-win64.zip, one folder
#                                           holding gauss-seidel.exe, README.md and
#                                           the pages it links to, LICENSE
#   cd BUILD && cpack -G ZIP  (web)         gauss-seidel-1.0.0-web.zip, one folder
#                                           holding site/, gauss-seidel.html,
#                                           node/gauss-seidel.js and .wasm, README.md
#                                           and the pages it links to, LICENSE
#   cmake --build BUILD --target package_source
#                                           gauss-seidel-1.0.0.tar.gz, the source
#                                           (source_package.cmake)
#
# On Linux the files are laid out as Debian's policy wants them, so that
# `lintian -I --pedantic` finds nothing to say about the .deb (.ci/check-packages
# runs it): the licence only in the machine-readable copyright file
# (copyright.cmake), the changelog kept by hand, one entry per release
# (changelog.cmake), the manual page and the changelog compressed with
# `gzip -9n` (the most compression, no name or time stamp: the same input
# gives the same bytes), the program stripped of its symbols and of the
# compilers' version strings (.comment). Lintian keeps one note,
# hardening-no-fortify-functions: the program is compiled with
# -D_FORTIFY_SOURCE=2 (hardening.cmake), but each call the fortified headers
# guard (read, readlink, memcpy, memmove, memset) is either proved in bounds
# when compiling or writes where the compiler cannot know the size, so none
# becomes the checking variant (__read_chk and the like) that lintian and
# hardening-check look for.
#
# The settings common to every package come first; each platform then
# names its own layout and generators in a block of its own.
set(CPACK_PACKAGE_NAME gauss-seidel)
set(CPACK_PACKAGE_VENDOR "the gauss-seidel developers")
# The maintainer of the .deb (CPACK_DEBIAN_PACKAGE_MAINTAINER defaults to
# it), the copyright file's contact and the changelog's signature.
set(CPACK_PACKAGE_CONTACT "gauss-seidel developers <gauss-seidel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solve linear equations by relaxed Gauss-Seidel iteration")
set(CPACK_PACKAGE_DESCRIPTION [[
An interactive console program that solves 2 to 7 simultaneous linear
equations by Gauss-Seidel iteration with a relaxation factor, after putting
the largest coefficient of each column on the diagonal. It asks for the
system in Portuguese (without accents), writes every unknown after every
sweep and then the solution. Every byte it writes is fixed: CR LF line ends,
fixed number forms and 64-bit-mantissa arithmetic, so that scripts can
compare its output byte for byte.]])
# The README as installed, and what it links to in doc/ (the page's guide and
# its picture, and the pages for whoever builds the program), installed in
# the same folder: the installed copy's links lose the source's "doc/", so
# that each leads to an installed file (.ci/check-packages and the zips'
# checks follow them), and the Debian layout has no doc/ under
# share/doc/gauss-seidel/, a path lintian finds repeated.
set(GAUSS_SEIDEL_LINKED_DOCS doc/page.md doc/page-solved-system.png doc/building.md doc/architecture.md
  doc/performance.md)
list(TRANSFORM GAUSS_SEIDEL_LINKED_DOCS PREPEND ${PROJECT_SOURCE_DIR}/)
file(READ ${PROJECT_SOURCE_DIR}/README.md GAUSS_SEIDEL_README_TEXT)
string(REPLACE "](doc/" "](" GAUSS_SEIDEL_README_TEXT "${GAUSS_SEIDEL_README_TEXT}")
set(GAUSS_SEIDEL_INSTALLED_README ${PROJECT_BINARY_DIR}/installed/README.md)
file(CONFIGURE OUTPUT ${GAUSS_SEIDEL_INSTALLED_README} CONTENT "${GAUSS_SEIDEL_README_TEXT}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
# The variables reach CPack as they are written here (the source package's
# regular expressions have backslashes).
set(CPACK_VERBATIM_VARIABLES ON)
# One package of everything installed by default: the source package's
# files have a component of their own (source_package.cmake).
set(CPACK_MONOLITHIC_INSTALL ON)

include(${PROJECT_SOURCE_DIR}/cmake/changelog.cmake)

# Every package the same bytes from the same history, whenever it is made:
# cpack stamps every file, and the .deb's and the archives' own headers,
# with SOURCE_DATE_EPOCH, which is the changelog's date unless the person
# packaging sets another. This file is read by cpack for every package.
if(GAUSS_SEIDEL_SOURCE_DATE_EPOCH)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
  file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @GAUSS_SEIDEL_SOURCE_DATE_EPOCH@)
endif()
]] @ONLY)
endif()

if(WIN32)
  # The program is linked statically, so it runs alone from the folder.
  install(TARGETS gauss-seidel RUNTIME DESTINATION .)
  install(FILES ${GAUSS_SEIDEL_INSTALLED_README} ${GAUSS_SEIDEL_LINKED_DOCS} ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION .)
elseif(EMSCRIPTEN)
  # The page for a server, the page as one file, and the program for node
  # (web/CMakeLists.txt builds the first two).
  install(DIRECTORY ${PROJECT_BINARY_DIR}/site/ DESTINATION site)
  install(FILES ${PROJECT_BINARY_DIR}/gauss-seidel.html ${GAUSS_SEIDEL_INSTALLED_README} ${GAUSS_SEIDEL_LINKED_DOCS}
    ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  install(FILES $<TARGET_FILE:gauss-seidel> $<TARGET_FILE_DIR:gauss-seidel>/gauss-seidel.wasm DESTINATION node)
else()
  include(GNUInstallDirs)
  include(${PROJECT_SOURCE_DIR}/cmake/copyright.cmake)
  find_program(GAUSS_SEIDEL_GZIP gzip REQUIRED)
  # gzip -9n of FILE into FILE.gz, when configuring.
  function(gauss_seidel_gzip file)
    execute_process(COMMAND ${GAUSS_SEIDEL_GZIP} -9n --stdout ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "gzip -9n ${file} failed")
    endif()
  endfunction()
  # The manual page carries the version given to project(); a test checks
  # it with groff.
  set(GAUSS_SEIDEL_MAN_PAGE ${PROJECT_BINARY_DIR}/gauss-seidel.1)
  configure_file(${PROJECT_SOURCE_DIR}/doc/gauss-seidel.1.in ${GAUSS_SEIDEL_MAN_PAGE} @ONLY)
  gauss_seidel_gzip(${GAUSS_SEIDEL_MAN_PAGE})
  install(TARGETS gauss-seidel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Stripping (cmake --install --strip, and cpack) leaves .comment, the
  # compilers' version strings, which Debian's own builds remove too.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:gauss-seidel>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
  install(FILES ${GAUSS_SEIDEL_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${GAUSS_SEIDEL_INSTALLED_README} ${GAUSS_SEIDEL_LINKED_DOCS} ${GAUSS_SEIDEL_COPYRIGHT}
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
  gauss_seidel_gzip(${GAUSS_SEIDEL_CHANGELOG})
  install(FILES ${GAUSS_SEIDEL_CHANGELOG}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

include(${PROJECT_SOURCE_DIR}/cmake/source_package.cmake)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB TGZ)
  # gauss-seidel_1.0.0_amd64.deb, with the architecture from dpkg and the
  # libraries it needs found by dpkg-shlibdeps (both from dpkg-dev).
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  # Homepage: project()'s HOMEPAGE_URL (GAUSS_SEIDEL_HOMEPAGE_URL), CPack's default.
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
