# Third-party libraries, grouped by the module that wraps them. tools/packages.txt names their packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Passes on include folders and link flags but no compile definitions, so one precompiled header fits every target.
function(palisk_libraries name)
  cmake_parse_arguments(ARG "" "" "PACKAGES;PLAIN" ${ARGN})
  pkg_check_modules(${name} REQUIRED QUIET ${ARG_PACKAGES})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${${name}_INCLUDE_DIRS})
  target_link_libraries(${name} INTERFACE ${${name}_LINK_LIBRARIES} ${ARG_PLAIN} Threads::Threads)
endfunction()

palisk_libraries(engine_libraries
  PACKAGES fmt sdl2 x11 epoxy bullet openal sndfile freetype2 libzip libcrypto stb
  PLAIN tinygltf cgif gif)
palisk_libraries(service_libraries PACKAGES sqlite3 libcrypto icu-uc icu-i18n PLAIN qrcodegencpp)
palisk_libraries(cook_libraries PACKAGES yaml-cpp PLAIN meshoptimizer)
palisk_libraries(test_libraries PACKAGES gmock yaml-cpp)
