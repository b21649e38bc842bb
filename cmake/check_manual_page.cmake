# cmake -DPAGE=FILE -P check_manual_page.cmake: fails when groff, formatting
# the manual page with every warning on, has anything to say about it.
find_program(GROFF groff)
if(NOT GROFF)
  message(FATAL_ERROR "groff is missing (scripts/setup test installs it)")
endif()
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
                RESULT_VARIABLE failed ERROR_VARIABLE warnings)
if(failed OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE}:\n${warnings}")
endif()
