# The manual page test: `cmake -DGROFF=... -DPAGE=... -P check_man_page.cmake`
# runs groff with every warning on and fails on any word it says, and when
# groff is missing (the test needs it; CI installs it).
if(NOT GROFF)
  message(FATAL_ERROR "groff not found: install groff to check the manual page ${PAGE}")
endif()
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${PAGE} exited with ${status} and said:\n${out}${err}")
endif()
