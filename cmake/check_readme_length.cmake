# The README is the front door, for users: `cmake -DREADME=... -P
# check_readme_length.cmake` fails when it has more than 250 lines. What a
# developer needs goes to doc/ (building.md, architecture.md, page.md).
set(limit 250)
file(READ ${README} text)
string(REGEX MATCHALL "\n" line_ends "${text}")
list(LENGTH line_ends lines)
if(lines GREATER limit)
  message(FATAL_ERROR "${README} has ${lines} lines, more than ${limit}: move what is not for users to doc/")
endif()
message(STATUS "${README}: ${lines} lines, at most ${limit}")
