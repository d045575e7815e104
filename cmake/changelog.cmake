# The changelog in Debian's format, kept by hand in `changelog` at the top
# of the sources: one entry per release, newest first, saying what changed
# for whoever uses the program, each signed by the maintainer and dated. The
# package installs it gzipped as share/doc/gauss-seidel/changelog.gz, and the
# source tarball carries it as git tracks it.
#
# Sets GAUSS_SEIDEL_CHANGELOG to its copy in the build folder (which
# packaging.cmake gzips beside it); GAUSS_SEIDEL_SOURCE_DATE_EPOCH to the
# newest entry's date in seconds since 1970, the time stamp of every file in
# the packages (packaging.cmake), so that one release always gives the same
# packages; and GAUSS_SEIDEL_GIT_CHECKOUT to whether the source folder is the
# top of a git checkout (source_package.cmake lists git's files). Configuring
# fails when the newest entry is not for this version: a release is written
# into the changelog when project() gets its version.
set(GAUSS_SEIDEL_CHANGELOG ${PROJECT_BINARY_DIR}/changelog/changelog)
set(GAUSS_SEIDEL_SOURCE_CHANGELOG ${PROJECT_SOURCE_DIR}/changelog)

find_package(Git QUIET)
set(GAUSS_SEIDEL_GIT_TOP "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE GAUSS_SEIDEL_GIT_TOP OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# A tarball unpacked inside some other repository is not a checkout of this
# project: that repository's files are not ours.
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

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/changelog)
file(COPY_FILE ${GAUSS_SEIDEL_SOURCE_CHANGELOG} ${GAUSS_SEIDEL_CHANGELOG} ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAUSS_SEIDEL_SOURCE_CHANGELOG})
# The newest entry is the first: its heading line, "gauss-seidel (VERSION)
# ...", and its signature line, " -- NAME <ADDRESS>  DATE".
file(STRINGS ${GAUSS_SEIDEL_SOURCE_CHANGELOG} headings REGEX "^gauss-seidel \\(")
list(GET headings 0 newest_heading)
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
if(NOT newest_heading MATCHES "^gauss-seidel \\(${version_pattern}\\) ")
  message(FATAL_ERROR "changelog: the newest entry is '${newest_heading}', not one for ${PROJECT_VERSION}: "
    "write this release's entry at the top of ${GAUSS_SEIDEL_SOURCE_CHANGELOG}")
endif()
file(STRINGS ${GAUSS_SEIDEL_SOURCE_CHANGELOG} signatures REGEX "^ -- ")
list(GET signatures 0 newest_signature)
string(REGEX REPLACE "^ -- .*>  " "" newest_date "${newest_signature}")
gauss_seidel_changelog_date_epoch("${newest_date}" GAUSS_SEIDEL_SOURCE_DATE_EPOCH)
