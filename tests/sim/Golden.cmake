# Runs one simulator script and compares its whole transcript with the one
# kept in the tree, so that any line the game shows differently fails.
#   cmake -DSIM=quorvane-sim -DSCRIPT=road.sim -DGOLDEN=road.txt -DWORK=dir -P Golden.cmake
# Without SCRIPT, SIM is any program that prints what it is to keep (the
# data tables' dump, tests/data) and runs without arguments; SCRIPT is the
# one argument it is given (the game's texts: python3 and its script).
# Optional: -DTEST=NAME, the test's name, to say how to write the golden
# anew; -DHEADINGS=REGEX, the golden's heading lines, each hunk of the
# difference naming the last heading above it (diff -F).
# The program runs in WORK, emptied first (a script's `dir` folders are made there).
# With QUORVANE_GOLDEN_UPDATE=1 in the environment the transcript is written
# to GOLDEN instead (after an intended change of what the game shows; read
# the difference before committing it).
foreach(v SIM GOLDEN WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "Golden.cmake needs -D${v}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(arguments)
if(DEFINED SCRIPT)
  set(arguments "${SCRIPT}")
endif()
execute_process(COMMAND "${SIM}" ${arguments}
                WORKING_DIRECTORY "${WORK}"
                OUTPUT_FILE "${WORK}/transcript.txt"
                ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SIM} ${arguments} ended with ${rc}:\n${err}")
endif()

if("$ENV{QUORVANE_GOLDEN_UPDATE}" STREQUAL "1")
  file(COPY_FILE "${WORK}/transcript.txt" "${GOLDEN}")
  message(STATUS "wrote ${GOLDEN}")
  return()
endif()
if(NOT EXISTS "${GOLDEN}")
  message(FATAL_ERROR "no golden transcript ${GOLDEN}: make it with QUORVANE_GOLDEN_UPDATE=1 (see docs/working-on-the-code.md)")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${GOLDEN}" "${WORK}/transcript.txt" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  set(headings)
  if(DEFINED HEADINGS)
    set(headings -F "${HEADINGS}")
  endif()
  execute_process(COMMAND diff -u ${headings} "${GOLDEN}" "${WORK}/transcript.txt" OUTPUT_VARIABLE difference)
  string(LENGTH "${difference}" length)
  if(length GREATER 20000)
    string(SUBSTRING "${difference}" 0 20000 difference)
    string(APPEND difference "\n... (the whole transcript: ${WORK}/transcript.txt)\n")
  endif()
  set(anew)
  if(DEFINED TEST)
    string(REPLACE "." "\\." pattern "${TEST}")
    string(CONCAT anew "\nAfter an intended change, write it anew and read its difference:\n"
                  "  QUORVANE_GOLDEN_UPDATE=1 scripts/test -R '^${pattern}$' && git diff ${GOLDEN}\n"
                  "(\"Golden files\" in docs/working-on-the-code.md: a test or script may hold the old line too)\n")
  endif()
  # (as it is: an error's text is wrapped and spaced out)
  message("${difference}${anew}")
  message(FATAL_ERROR "the transcript differs from ${GOLDEN} (the difference above)")
endif()
