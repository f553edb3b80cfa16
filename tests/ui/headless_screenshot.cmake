# Runs the program headless for 60 frames with a screenshot of the last one and checks that it
# ended normally and wrote a 320 x 480 PNG. Called by CTest with VONDREL and OUT set.
file(REMOVE "${OUT}")
execute_process(COMMAND "${VONDREL}" --headless --frames 60 --screenshot-at 59 "${OUT}" RESULT_VARIABLE status
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vondrel exited with ${status}\n${err}")
endif()
# A device the program leaves open is closed by the sound library at exit, which can abort.
string(FIND "${err}" "not closed" unclosed)
if(NOT unclosed EQUAL -1)
  message(FATAL_ERROR "vondrel left a sound device open:\n${err}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no screenshot at ${OUT}")
endif()
file(READ "${OUT}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "00000140000001e0")
  message(FATAL_ERROR "not a 320 x 480 PNG: ${header}")
endif()
file(REMOVE "${OUT}")
