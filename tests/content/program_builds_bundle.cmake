# Builds the program target alone, as scripts/play does, in a fresh build of the tree taken in by
# another project with CMake's default generator, then installs it; the bundle's files must be in
# the build's resources/ and under the install's share/vondrel/. Called by CTest with SOURCE,
# WORK (a scratch folder) and the test build's compilers. Only files are checked here, so the
# scratch build is a plain one: light optimisation, no debug info, no sanitizers.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/outer")
file(WRITE "${WORK}/outer/CMakeLists.txt" "cmake_minimum_required(VERSION 3.22)
project(outer LANGUAGES C CXX)
add_subdirectory(\"${SOURCE}\" vondrel)
")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()

set(build "${WORK}/build")
set(prefix "${WORK}/install")
run("configuring" ${CMAKE_COMMAND} -S "${WORK}/outer" -B "${build}" -G "Unix Makefiles"
  "-DCMAKE_C_COMPILER=${C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" -DCMAKE_BUILD_TYPE=Plain
  "-DCMAKE_C_FLAGS=-O1 -g0" "-DCMAKE_CXX_FLAGS=-O1 -g0"
  -DVONDREL_SANITIZE=OFF -DVONDREL_TESTS=OFF "-DCMAKE_INSTALL_PREFIX=${prefix}")
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
run("building the program target" ${CMAKE_COMMAND} --build "${build}" --target vondrel -j ${cores})
run("installing" ${CMAKE_COMMAND} --install "${build}")

# Every file the manifests list (PVR textures only when the tree has their encoder).
file(GLOB manifests "${SOURCE}/content/manifest/*.txt")
set(missing)
foreach(manifest IN LISTS manifests)
  file(STRINGS "${manifest}" lines REGEX "^[^# \t]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^[^ \t]+" path "${line}")
    if(path MATCHES "\\.pvr$" AND NOT EXISTS "${SOURCE}/tools/pvrtc/CMakeLists.txt")
      continue()
    endif()
    foreach(root "${build}/vondrel/resources" "${prefix}/share/vondrel")
      if(NOT EXISTS "${root}/${path}")
        list(APPEND missing "${root}/${path}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(NOT manifests OR missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "the bundle did not come with the program:\n  ${missing}")
endif()
file(REMOVE_RECURSE "${WORK}")
