# Every target is a folder: its sources are whatever lies below it.
set(PALISK_PRECOMPILED
  <algorithm> <array> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <set> <span> <string>
  <unordered_map> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

file(CONFIGURE OUTPUT Empty.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/Empty.cpp)
target_precompile_headers(precompiled PRIVATE ${PALISK_PRECOMPILED})

function(palisk_sources target folder precompiled)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tools/(cook|playtest)/Main.cpp$")
  target_sources(${target} PRIVATE ${sources} ${CMAKE_BINARY_DIR}/Empty.cpp)
  target_precompile_headers(${target} REUSE_FROM ${precompiled})
  if(folder MATCHES "^tools/")
    target_include_directories(${target} PRIVATE tools)
  endif()
endfunction()

function(palisk_folder target folder)
  add_library(${target} OBJECT)
  palisk_sources(${target} ${folder} precompiled)
endfunction()

function(palisk_program target folder)
  add_executable(${target})
  palisk_sources(${target} ${folder} precompiled)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
