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
# Sets GAUSS_SEIDEL_CHANGELOG to the file in the build folder, or to "";
# GAUSS_SEIDEL_GIT_CHECKOUT to whether the source folder is the top of a git
# checkout; and GAUSS_SEIDEL_SOURCE_DATE_EPOCH to the changelog's date (the
# newest commit's) in seconds since 1970, or to "" without a changelog: the
# time stamp of every file in the packages (packaging.cmake), so that one
# history always gives the same packages.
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
if(GAUSS_SEIDEL_GIT_TOP STREQUAL GAUSS_SEIDEL_REAL_SOURCE_DIR)
  set(GAUSS_SEIDEL_GIT_CHECKOUT ON)
else()
  set(GAUSS_SEIDEL_GIT_CHECKOUT OFF)
endif()

# Seconds since 1970 of a date as a Debian changelog writes it (RFC 2822,
# "Fri, 25 Dec 2026 13:22:51 +0000"), by the civil calendar's day count.
function(gauss_seidel_changelog_date_epoch date output_variable)
  if(NOT date MATCHES "^[A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "changelog: '${date}' is not a date of the form 'Fri, 25 Dec 2026 13:22:51 +0000'")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${CMAKE_MATCH_2} month)
  set(year ${CMAKE_MATCH_3})
  set(time "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  set(zone "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
  # The year counted from March, so that a leap day ends it (month 0 = March).
  math(EXPR march_year "${year} - (13 - ${month}) / 12")
  math(EXPR march_month "(${month} + 10) % 12")
  math(EXPR days "${march_year} * 365 + ${march_year} / 4 - ${march_year} / 100 + ${march_year} / 400
    + (153 * ${march_month} + 2) / 5 + ${day} - 1 - 719468")
  math(EXPR epoch "${days} * 86400 + ${time} - ${zone}")
  set(${output_variable} ${epoch} PARENT_SCOPE)
endfunction()

if(NOT GAUSS_SEIDEL_GIT_CHECKOUT)
  if(EXISTS ${GAUSS_SEIDEL_TARBALL_CHANGELOG})
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/changelog)
    file(COPY_FILE ${GAUSS_SEIDEL_TARBALL_CHANGELOG} ${GAUSS_SEIDEL_CHANGELOG} ONLY_IF_DIFFERENT)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAUSS_SEIDEL_TARBALL_CHANGELOG})
    # Its signature line, " -- NAME <ADDRESS>  DATE", is its last.
    file(STRINGS ${GAUSS_SEIDEL_TARBALL_CHANGELOG} signatures REGEX "^ -- ")
    list(POP_BACK signatures signature)
    string(REGEX REPLACE "^ -- .*>  " "" date "${signature}")
    gauss_seidel_changelog_date_epoch("${date}" GAUSS_SEIDEL_SOURCE_DATE_EPOCH)
  else()
    message(WARNING "No changelog: ${PROJECT_SOURCE_DIR} is neither a git checkout of gauss-seidel nor "
      "its source tarball (which carries one), so the package will have none")
    set(GAUSS_SEIDEL_CHANGELOG "")
    set(GAUSS_SEIDEL_SOURCE_DATE_EPOCH "")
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
gauss_seidel_changelog_date_epoch("${newest_date}" GAUSS_SEIDEL_SOURCE_DATE_EPOCH)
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
