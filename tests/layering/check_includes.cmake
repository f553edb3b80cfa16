# Include rules no compiler checks: each layer includes only the layers beneath it, the engine's
# extras stay out of the engine and the game, the game's shared vocabulary (Classes/common)
# includes no other game folder, no game folder includes the application delegate's, and the
# world's figures do not include the world. Run with -DSOURCE=<checkout>; fails listing every
# broken include.
#
# An include is judged by the file it reaches, not by how it is spelt: "../world/X.h", <world/X.h>
# and "entities/../world/X.h" from entities/ all reach the world. A quoted include is looked for
# beside the including file, then under the include roots; an angle-bracket include under the
# roots only (the libraries' include directories, in the order a game source sees them). An angle
# include found under no root is the system's; a quoted one found nowhere fails the check, so a
# root added to the build and not here cannot hide an include.
cmake_minimum_required(VERSION 3.20)

set(roots Classes libs libs/tessel2d platform)
get_filename_component(source_root "${SOURCE}" REALPATH)

# The part of the tree a file (relative to the checkout) belongs to: "platform", "engine",
# "extras", "game/<folder>", or "" outside the layers.
function(place_of relative out)
  if(relative MATCHES "^platform/")
    set(place platform)
  elseif(relative MATCHES "^libs/tessel2d_extras/")
    set(place extras)
  elseif(relative MATCHES "^libs/tessel2d/")
    set(place engine)
  elseif(relative MATCHES "^Classes/([^/]+)/")
    set(place game/${CMAKE_MATCH_1})
  else()
    set(place "")
  endif()
  set(${out} ${place} PARENT_SCOPE)
endfunction()

# Why `from` may not include `to` (both places), or "" when it may.
function(rule_against from to out)
  set(why "")
  if(from STREQUAL "platform" AND to MATCHES "^(engine|extras|game/)")
    set(why "the platform stands on nothing of ours")
  elseif(from STREQUAL "engine" AND to MATCHES "^(extras|game/)")
    set(why "the engine knows neither its extras nor the game")
  elseif(from STREQUAL "extras" AND to MATCHES "^game/")
    set(why "the engine's extras know nothing of the game")
  elseif(from MATCHES "^game/" AND to STREQUAL "extras")
    set(why "the game does not use the engine's extras")
  elseif(from STREQUAL "game/common" AND to MATCHES "^game/" AND NOT to STREQUAL "game/common")
    set(why "the shared vocabulary is the bottom of the game")
  elseif(to STREQUAL "game/app" AND from MATCHES "^game/" AND NOT from STREQUAL "game/app")
    set(why "the application delegate is the top of the game: nothing in it includes it")
  elseif(from STREQUAL "game/entities" AND to MATCHES "^game/(world|bosses)$")
    set(why "a figure reaches its world only through its EntityHost")
  elseif(from STREQUAL "game/bosses" AND to STREQUAL "game/world")
    set(why "a boss reaches its world only through its EntityHost")
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# The real file an include names, relative to the checkout, or "" when none of ours.
function(resolve source quote path out)
  set(candidates "")
  if(quote STREQUAL "\"")
    get_filename_component(folder ${source} DIRECTORY)
    list(APPEND candidates ${folder})
  endif()
  foreach(root ${roots})
    list(APPEND candidates ${source_root}/${root})
  endforeach()
  foreach(base ${candidates})
    if(EXISTS ${base}/${path} AND NOT IS_DIRECTORY ${base}/${path})
      get_filename_component(real ${base}/${path} REALPATH)
      file(RELATIVE_PATH relative ${source_root} ${real})
      set(${out} ${relative} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(broken "")
file(GLOB_RECURSE sources
  ${source_root}/platform/*.h ${source_root}/platform/*.cpp
  ${source_root}/libs/*.h ${source_root}/libs/*.cpp
  ${source_root}/Classes/*.h ${source_root}/Classes/*.cpp)
foreach(source ${sources})
  file(RELATIVE_PATH shown ${source_root} ${source})
  place_of(${shown} from)
  if(NOT from)
    continue()
  endif()
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX MATCH "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]" _ "${line}")
    set(quote "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    string(STRIP "${line}" line)
    resolve(${source} "${quote}" "${path}" target)
    if(NOT target)
      if(quote STREQUAL "\"")
        list(APPEND broken "${shown}: ${line} (names no file of the tree: a new include root belongs in this check)")
      endif()
      continue()
    endif()
    place_of(${target} to)
    rule_against("${from}" "${to}" why)
    if(why)
      list(APPEND broken "${shown}: ${line} reaches ${target} (${why})")
    endif()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " lines)
  message(FATAL_ERROR "Includes against the layering:\n  ${lines}")
endif()
