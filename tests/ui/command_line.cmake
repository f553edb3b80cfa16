# Runs the program with command lines that end it before it opens a display, and checks each
# one's exit status and message. Called by CTest with VONDREL and WORK (a scratch folder) set.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/empty")

# arguments (@WORK@ is the scratch folder) | expected exit status | text expected in the output
set(cases
  "--help|0|usage: vondrel"
  "--headless --help|0|usage: vondrel"
  "--resources @WORK@/missing|2|is not a folder"
  "--resources @WORK@/empty|2|does not hold the game's resources"
  "--bogus|2|unknown option"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 args)
  list(GET parts 1 expected_status)
  list(GET parts 2 expected_text)
  # Split before the folder goes in, so a build folder with spaces stays one argument.
  separate_arguments(args UNIX_COMMAND "${args}")
  list(TRANSFORM args REPLACE "@WORK@" "${WORK}")
  execute_process(COMMAND "${VONDREL}" ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  if(NOT status STREQUAL expected_status)
    message(SEND_ERROR "vondrel ${args}: exit status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${expected_text}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "vondrel ${args}: no \"${expected_text}\" in its output:\n${out}${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
