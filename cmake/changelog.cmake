# The changelog in Debian's format, which the package installs gzipped as
# share/doc/gauss-seidel/changelog.gz: one entry for this version whose
# changes are the project's history, every commit's subject, newest first
# (merges left out: their commits are listed), signed by the maintainer and
# dated with the newest commit, so that one history always gives the same
# bytes.
#
# Where it comes from, when configuring:
# - a git checkout of the project: `git log`. Configuring runs again whenever
#   HEAD moves (a commit, a checkout, a merge), so the file follows the
#   history without a rebuild by hand;
# - the source tarball, which has no .git: its `changelog`, which
#   package_source wrote there from the same history (source_package.cmake);
# - neither (a tree exported without its history): no changelog, and a
#   warning, since the package then lacks one.
#
# Sets GAUSS_SEIDEL_CHANGELOG to the file in the build folder, or to "".
set(GAUSS_SEIDEL_CHANGELOG ${PROJECT_BINARY_DIR}/changelog/changelog)
set(GAUSS_SEIDEL_TARBALL_CHANGELOG ${PROJECT_SOURCE_DIR}/changelog)

find_package(Git QUIET)
set(GAUSS_SEIDEL_GIT_TOP "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE GAUSS_SEIDEL_GIT_TOP OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# A tarball unpacked inside some other repository is not a checkout of this
# project: that repository's history is not ours.
file(REAL_PATH ${PROJECT_SOURCE_DIR} GAUSS_SEIDEL_REAL_SOURCE_DIR)
if(GAUSS_SEIDEL_GIT_TOP STREQUAL "" OR NOT GAUSS_SEIDEL_GIT_TOP STREQUAL GAUSS_SEIDEL_REAL_SOURCE_DIR)
  if(EXISTS ${GAUSS_SEIDEL_TARBALL_CHANGELOG})
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/changelog)
    file(COPY_FILE ${GAUSS_SEIDEL_TARBALL_CHANGELOG} ${GAUSS_SEIDEL_CHANGELOG} ONLY_IF_DIFFERENT)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAUSS_SEIDEL_TARBALL_CHANGELOG})
  else()
    message(WARNING "No changelog: ${PROJECT_SOURCE_DIR} is neither a git checkout of gauss-seidel nor "
      "its source tarball (which carries one), so the package will have none")
    set(GAUSS_SEIDEL_CHANGELOG "")
  endif()
  return()
endif()

function(gauss_seidel_git_log output_variable)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log ${ARGN}
    OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git log ${ARGN} failed in ${PROJECT_SOURCE_DIR}: the changelog is written from it")
  endif()
  set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()
# Lines of at most 76 columns: lintian wants 80 at most.
gauss_seidel_git_log(changes --no-merges "--format=%w(76,2,4)* %s")
gauss_seidel_git_log(newest_date -1 --format=%cD)
string(STRIP "${newest_date}" newest_date)
file(WRITE ${GAUSS_SEIDEL_CHANGELOG}.new
  "gauss-seidel (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
  "${changes}\n"
  " -- ${CPACK_PACKAGE_CONTACT}  ${newest_date}\n")
file(COPY_FILE ${GAUSS_SEIDEL_CHANGELOG}.new ${GAUSS_SEIDEL_CHANGELOG} ONLY_IF_DIFFERENT)
file(REMOVE ${GAUSS_SEIDEL_CHANGELOG}.new)

# HEAD's reflog gets a line whenever HEAD moves.
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute --git-path logs/HEAD
  OUTPUT_VARIABLE GAUSS_SEIDEL_HEAD_LOG OUTPUT_STRIP_TRAILING_WHITESPACE)
if(EXISTS "${GAUSS_SEIDEL_HEAD_LOG}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAUSS_SEIDEL_HEAD_LOG})
else()
  message(STATUS "gauss-seidel changelog: this checkout keeps no reflog; configure again after a commit "
    "to bring the changelog up to date")
endif()
