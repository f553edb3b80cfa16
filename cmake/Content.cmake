# The resource bundle: generated from content/ by the tools in tools/ at build time into resources/.
# Each generator reruns only when its recipe or its own binary changed; the manifest check closes the step.
set(VONDREL_BUNDLE_DIR ${CMAKE_BINARY_DIR}/resources)
set(_content ${CMAKE_SOURCE_DIR}/content)
set(_stamps ${CMAKE_BINARY_DIR}/content-stamps)
set(_work ${CMAKE_BINARY_DIR}/content-work)
# The encoder may be built with the sanitizers; leak reports must not fail a build step.
set(_run ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
file(MAKE_DIRECTORY ${VONDREL_BUNDLE_DIR} ${_stamps} ${_work})

function(_vondrel_generator name tool recipe comment)
  add_custom_command(OUTPUT ${_stamps}/${name}.stamp
    COMMAND ${_run} $<TARGET_FILE:${tool}> ${recipe} ${VONDREL_BUNDLE_DIR} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamps}/${name}.stamp
    DEPENDS ${tool} ${recipe}
    COMMENT ${comment}
    VERBATIM)
endfunction()

_vondrel_generator(art vondrel-art ${_content}/art/art.txt "Drawing the bundle's art" ${_work})
_vondrel_generator(fonts vondrel-fontbake ${_content}/fonts/fonts.txt "Baking the bundle's bitmap fonts")
_vondrel_generator(sounds vondrel-sound ${_content}/sounds/sounds.txt "Synthesising the bundle's sounds")
set(_bundle_outputs ${_stamps}/art.stamp ${_stamps}/fonts.stamp ${_stamps}/sounds.stamp)

# Hand-written data files are copied verbatim to the same bundle path.
file(GLOB_RECURSE _data_files CONFIGURE_DEPENDS RELATIVE ${_content}/data ${_content}/data/*)
foreach(_rel IN LISTS _data_files)
  add_custom_command(OUTPUT ${VONDREL_BUNDLE_DIR}/${_rel}
    COMMAND ${CMAKE_COMMAND} -E copy ${_content}/data/${_rel} ${VONDREL_BUNDLE_DIR}/${_rel}
    DEPENDS ${_content}/data/${_rel}
    VERBATIM)
  list(APPEND _bundle_outputs ${VONDREL_BUNDLE_DIR}/${_rel})
endforeach()

# PVR textures: the art generator draws them as PNG into the work folder, the PVRTC encoder packs them.
# Without the encoder (it lives in its own folder) they are left out and the check skips them.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_content}/art/art.txt)
file(STRINGS ${_content}/art/art.txt _pvr_lines REGEX "^[^# \t]+\\.pvr[ \t]")
set(_check_skip)
if(TARGET pvrtc-encode)
  foreach(_line IN LISTS _pvr_lines)
    string(REGEX MATCH "^[^ \t]+" _path "${_line}")
    set(_bpp 4)
    if(_line MATCHES "[ \t]bpp=([24])")
      set(_bpp ${CMAKE_MATCH_1})
    endif()
    string(REGEX REPLACE "\\.pvr$" ".png" _png "${_path}")
    add_custom_command(OUTPUT ${VONDREL_BUNDLE_DIR}/${_path}
      COMMAND ${_run} $<TARGET_FILE:pvrtc-encode> --bpp ${_bpp} ${_work}/${_png} ${VONDREL_BUNDLE_DIR}/${_path}
      DEPENDS pvrtc-encode ${_stamps}/art.stamp
      COMMENT "Encoding ${_path}"
      VERBATIM)
    list(APPEND _bundle_outputs ${VONDREL_BUNDLE_DIR}/${_path})
  endforeach()
else()
  set(_check_skip --skip pvr)
endif()

add_custom_command(OUTPUT ${_stamps}/check.stamp
  COMMAND $<TARGET_FILE:vondrel-check> ${_content}/manifest.txt ${VONDREL_BUNDLE_DIR} ${_check_skip}
  COMMAND ${CMAKE_COMMAND} -E touch ${_stamps}/check.stamp
  DEPENDS vondrel-check ${_content}/manifest.txt ${_bundle_outputs}
  COMMENT "Checking the bundle against content/manifest.txt"
  VERBATIM)
add_custom_target(content ALL DEPENDS ${_stamps}/check.stamp)

install(DIRECTORY ${VONDREL_BUNDLE_DIR}/ DESTINATION share/vondrel PATTERN "*.tmp*" EXCLUDE)
