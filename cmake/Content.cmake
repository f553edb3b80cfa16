# The resource bundle: generated from content/ by the tools in tools/ at build time into resources/.
# Each generator reruns only when its recipe or its own binary changed; the manifest check closes the step.
# Every folder a step writes into is made by that step: only Ninja makes output folders by itself.
set(VONDREL_BUNDLE_DIR ${PROJECT_BINARY_DIR}/resources)
set(_content ${PROJECT_SOURCE_DIR}/content)
set(_stamps ${PROJECT_BINARY_DIR}/content-stamps)
set(_work ${PROJECT_BINARY_DIR}/content-work)
set(_mkdir ${CMAKE_COMMAND} -E make_directory)

function(_vondrel_generator name tool recipes folder comment)
  add_custom_command(OUTPUT ${_stamps}/${name}.stamp
    COMMAND ${_mkdir} ${VONDREL_BUNDLE_DIR} ${_stamps} ${_work}
    COMMAND $<TARGET_FILE:${tool}> ${folder} ${VONDREL_BUNDLE_DIR} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamps}/${name}.stamp
    DEPENDS ${tool} ${recipes}
    COMMENT ${comment}
    VERBATIM)
endfunction()

# Each recipe kind is a folder of ".txt" files (one per subsystem), read in name order.
file(GLOB _art_recipes CONFIGURE_DEPENDS ${_content}/art/*.txt)
file(GLOB _font_recipes CONFIGURE_DEPENDS ${_content}/fonts/*.txt)
file(GLOB _sound_recipes CONFIGURE_DEPENDS ${_content}/sounds/*.txt)
file(GLOB _manifests CONFIGURE_DEPENDS ${_content}/manifest/*.txt)
# The art comes after the fonts: a painter may measure text with a baked font.
_vondrel_generator(art vondrel-art "${_art_recipes};${_stamps}/fonts.stamp" ${_content}/art "Drawing the bundle's art" ${_work})
_vondrel_generator(fonts vondrel-fontbake "${_font_recipes}" ${_content}/fonts "Baking the bundle's bitmap fonts")
_vondrel_generator(sounds vondrel-sound "${_sound_recipes}" ${_content}/sounds "Synthesising the bundle's sounds")
set(_bundle_outputs ${_stamps}/art.stamp ${_stamps}/fonts.stamp ${_stamps}/sounds.stamp)

# Hand-written data files are copied verbatim to the same bundle path.
file(GLOB_RECURSE _data_files CONFIGURE_DEPENDS RELATIVE ${_content}/data ${_content}/data/*)
foreach(_rel IN LISTS _data_files)
  get_filename_component(_folder ${VONDREL_BUNDLE_DIR}/${_rel} DIRECTORY)
  add_custom_command(OUTPUT ${VONDREL_BUNDLE_DIR}/${_rel}
    COMMAND ${_mkdir} ${_folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${_content}/data/${_rel} ${VONDREL_BUNDLE_DIR}/${_rel}
    DEPENDS ${_content}/data/${_rel}
    VERBATIM)
  list(APPEND _bundle_outputs ${VONDREL_BUNDLE_DIR}/${_rel})
endforeach()

# PVR textures: the art generator draws them as PNG into the work folder, the PVRTC encoder packs them.
# Without the encoder (it lives in its own folder) they are left out and the check skips them.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_art_recipes})
set(_pvr_lines)
foreach(_recipe IN LISTS _art_recipes)
  file(STRINGS ${_recipe} _lines REGEX "^[^# \t]+\\.pvr[ \t]")
  list(APPEND _pvr_lines ${_lines})
endforeach()
set(_check_skip)
if(TARGET pvrtc-encode)
  foreach(_line IN LISTS _pvr_lines)
    string(REGEX MATCH "^[^ \t]+" _path "${_line}")
    set(_bpp 4)
    if(_line MATCHES "[ \t]bpp=([24])")
      set(_bpp ${CMAKE_MATCH_1})
    endif()
    string(REGEX REPLACE "\\.pvr$" ".png" _png "${_path}")
    get_filename_component(_folder ${VONDREL_BUNDLE_DIR}/${_path} DIRECTORY)
    add_custom_command(OUTPUT ${VONDREL_BUNDLE_DIR}/${_path}
      COMMAND ${_mkdir} ${_folder}
      COMMAND $<TARGET_FILE:pvrtc-encode> --bpp ${_bpp} ${_work}/${_png} ${VONDREL_BUNDLE_DIR}/${_path}
      DEPENDS pvrtc-encode ${_stamps}/art.stamp
      COMMENT "Encoding ${_path}"
      VERBATIM)
    list(APPEND _bundle_outputs ${VONDREL_BUNDLE_DIR}/${_path})
  endforeach()
else()
  set(_check_skip --skip pvr)
endif()

add_custom_command(OUTPUT ${_stamps}/check.stamp
  COMMAND ${_mkdir} ${_stamps}
  COMMAND $<TARGET_FILE:vondrel-check> ${_content}/manifest ${VONDREL_BUNDLE_DIR} ${_check_skip}
  COMMAND ${CMAKE_COMMAND} -E touch ${_stamps}/check.stamp
  DEPENDS vondrel-check ${_manifests} ${_bundle_outputs}
  COMMENT "Checking the bundle against content/manifest/"
  VERBATIM)
add_custom_target(content ALL DEPENDS ${_stamps}/check.stamp)

# The bundle's file list, for the program to tell a folder that holds the bundle from one that
# does not. Rewritten only when the list changes.
set(VONDREL_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_manifests})
set(_bundle_files)
foreach(_manifest IN LISTS _manifests)
  file(STRINGS ${_manifest} _lines REGEX "^[^# \t]")
  foreach(_line IN LISTS _lines)
    string(REGEX MATCH "^[^ \t]+" _path "${_line}")
    if(_check_skip AND _path MATCHES "\\.pvr$")
      continue()
    endif()
    string(APPEND _bundle_files "\"${_path}\",\n")
  endforeach()
endforeach()
file(CONFIGURE OUTPUT ${VONDREL_GENERATED_DIR}/BundleFiles.inc CONTENT "${_bundle_files}" @ONLY)

install(DIRECTORY ${VONDREL_BUNDLE_DIR}/ DESTINATION share/vondrel PATTERN "*.tmp*" EXCLUDE)
