# The include check run over a small tree (fixture/) that breaks each rule through every way of
# spelling an include: it must fail, naming each broken include and none of the allowed ones.
# Run with -DCHECK=<check_includes.cmake> -DFIXTURE=<the fixture tree>.
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "The include check passed a tree with broken includes:\n${output}")
endif()

set(expected
  [[platform/ui/Window.h: #include "../../libs/tessel2d/Engine.h" reaches libs/tessel2d/Engine.h]]
  [[libs/tessel2d/Support/Help.h: #include <common/Events.h> reaches Classes/common/Events.h]]
  [[libs/tessel2d_extras/Menu.h: #include "../../Classes/common/Events.h" reaches Classes/common/Events.h]]
  [[Classes/common/Events.h: #include "../profile/Profile.h" reaches Classes/profile/Profile.h]]
  [[Classes/entities/Hero.h: #include "../world/ScrollingWorld.h" reaches Classes/world/ScrollingWorld.h]]
  [[Classes/entities/Hero.h: #  include <world/ScrollingWorld.h> reaches Classes/world/ScrollingWorld.h]]
  [[Classes/entities/Hero.h: #include "entities/../world/ScrollingWorld.h" reaches Classes/world/ScrollingWorld.h]]
  [[Classes/entities/Hero.h: #include "tessel2d_extras/Menu.h" reaches libs/tessel2d_extras/Menu.h]]
  [[Classes/bosses/Boss.h: #include "../../Classes/world/ScrollingWorld.h" reaches Classes/world/ScrollingWorld.h]]
  [[Classes/story/Panel.h: #include <app/Delegate.h> reaches Classes/app/Delegate.h]]
  [[Classes/frontend/Menu.h: #include "frontend/Missing.h" (names no file of the tree]])
set(missing "")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    list(APPEND missing "${line}")
  endif()
endforeach()
# One line per broken include: the includes the rules allow are not among them.
string(REGEX MATCHALL "[A-Za-z_/]+\\.h: #" reported "${output}")
list(LENGTH reported count)
list(LENGTH expected wanted)
if(missing OR NOT count EQUAL wanted)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "The include check named ${count} includes where ${wanted} break the rules; not named:\n  "
                      "${lines}\nIts output:\n${output}")
endif()
