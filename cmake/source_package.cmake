# The source tarball, `cmake --build BUILD --target package_source`:
# gauss-seidel-VERSION.tar.gz, one folder gauss-seidel-VERSION/ holding the
# project's own files and the changelog (changelog.cmake), which a build of
# the tarball takes in place of the git history it lacks.
#
# The project's own files are the source tree less VCS data and whatever
# .gitignore names (the build folders, and anything else a build or a tool
# leaves in the tree), so that one list says what is not the project's: in
# a fresh checkout, the tarball holds exactly the files git tracks and the
# changelog (.ci/check-source-tarball checks it). .gitignore's patterns are
# read as git reads them, except that a pattern starting with "!" is not
# supported (none is used).
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})

# Every pattern is anchored at the source folder, so that a folder above it
# whose name .gitignore lists (a checkout under ~/build/, say) leaves the
# tarball whole.
string(REGEX REPLACE "([][.+*?^$(){}|\\])" "\\\\\\1" GAUSS_SEIDEL_SOURCE_REGEX "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${GAUSS_SEIDEL_SOURCE_REGEX}/\\.git(/|$)")

# The regular expression of one .gitignore pattern: "*" and "?" match within
# a path component, "**/" any folders; a pattern with a "/" before its end is
# relative to the top, one without matches at any depth; one ending in "/"
# names folders only (CPack writes a folder's path with a "/" after it).
function(gauss_seidel_ignore_regex pattern output_variable)
  string(REGEX REPLACE "([][.+^$(){}|\\])" "\\\\\\1" regex "${pattern}")
  string(REPLACE "**/" "@FOLDERS@" regex "${regex}")
  string(REPLACE "*" "[^/]*" regex "${regex}")
  string(REPLACE "?" "[^/]" regex "${regex}")
  string(REPLACE "@FOLDERS@" "(.*/)?" regex "${regex}")
  string(REGEX REPLACE "^/" "" anchored "${regex}")
  if(NOT pattern MATCHES "/." AND NOT pattern MATCHES "^/")
    set(anchored "(.*/)?${anchored}")
  endif()
  if(NOT pattern MATCHES "/$")
    set(anchored "${anchored}(/|$)")
  endif()
  set(${output_variable} "^${GAUSS_SEIDEL_SOURCE_REGEX}/${anchored}" PARENT_SCOPE)
endfunction()

file(STRINGS ${PROJECT_SOURCE_DIR}/.gitignore GAUSS_SEIDEL_GITIGNORE)
foreach(pattern IN LISTS GAUSS_SEIDEL_GITIGNORE)
  string(STRIP "${pattern}" pattern)
  if(pattern STREQUAL "" OR pattern MATCHES "^#")
    continue()
  endif()
  if(pattern MATCHES "^!")
    message(FATAL_ERROR ".gitignore: '${pattern}': cmake/source_package.cmake cannot leave a file in the "
      "source tarball that an earlier pattern leaves out")
  endif()
  gauss_seidel_ignore_regex("${pattern}" regex)
  list(APPEND CPACK_SOURCE_IGNORE_FILES "${regex}")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/.gitignore)

# The changelog comes from this build folder, through an install component
# of its own, which only package_source installs: the ignored patterns would
# leave out a file under build/.
if(GAUSS_SEIDEL_CHANGELOG)
  install(FILES ${GAUSS_SEIDEL_CHANGELOG} DESTINATION . COMPONENT source_changelog EXCLUDE_FROM_ALL)
  set(CPACK_SOURCE_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};source_changelog;/")
endif()
