# The copyright file in Debian's machine-readable format
# (https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/),
# which the package installs as share/doc/gauss-seidel/copyright in place of
# LICENSE. It is made from LICENSE, so the licence is written in one place:
# its copyright line and its text, with the paragraph breaks as " ." lines.
# The format calls the MIT licence's text Expat.
#
# Sets GAUSS_SEIDEL_COPYRIGHT to the file in the build folder.
set(GAUSS_SEIDEL_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)

file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE is not the MIT licence's title, copyright line and text: "
    "cmake/copyright.cmake writes the package's copyright file from it")
endif()
set(holders "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " text " ${text}")
file(WRITE ${GAUSS_SEIDEL_COPYRIGHT}.new
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "Upstream-Contact: ${CPACK_PACKAGE_CONTACT}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holders}\n"
  "License: Expat\n"
  "${text}\n"
  "Comment: the MIT License, LICENSE in the source\n")
file(COPY_FILE ${GAUSS_SEIDEL_COPYRIGHT}.new ${GAUSS_SEIDEL_COPYRIGHT} ONLY_IF_DIFFERENT)
file(REMOVE ${GAUSS_SEIDEL_COPYRIGHT}.new)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
