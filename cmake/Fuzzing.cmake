# `fuzz`, which only the sanitizer build has, and builds only on request. It is the game with the sources below compiled
# once more to report their coverage, so that the fuzzer is steered by the readers and not by the frame loop.
file(GLOB LIBFUZZER /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer_no_main-${CMAKE_SYSTEM_PROCESSOR}.a)
if(NOT PALISK_SANITIZE OR NOT LIBFUZZER)
  return()
endif()
list(GET LIBFUZZER -1 LIBFUZZER)

set(watched_paths
  engine/core/Json engine/core/Serialization
  engine/assets/BinaryForm engine/assets/Cipher engine/assets/ObjectTree engine/assets/SceneBundle
  service/PhoneService service/room/ service/players/PlayerStore service/players/store/
  controller/players/ panels/setup/
  framework/save/ framework/settings/ framework/textdata/)
list(JOIN watched_paths "|" watched)
set(watched "/src/(${watched})")

file(GLOB_RECURSE watched_sources CONFIGURE_DEPENDS src/*.cpp)
list(FILTER watched_sources INCLUDE REGEX ${watched})
add_library(watched OBJECT EXCLUDE_FROM_ALL ${watched_sources})
target_compile_options(watched PRIVATE -fsanitize-coverage=trace-pc,trace-cmp)
target_precompile_headers(watched PRIVATE ${PALISK_PRECOMPILED})

add_executable(fuzz EXCLUDE_FROM_ALL)
palisk_sources(fuzz tools/fuzz precompiled)
target_link_libraries(fuzz PRIVATE watched playtester scripted_phones engine_libraries service_libraries ${LIBFUZZER})
target_link_options(fuzz PRIVATE LINKER:--wrap=__sanitizer_cov_trace_pc)
foreach(folder IN LISTS GAME)
  if(NOT folder MATCHES _libraries$)
    target_link_libraries(fuzz PRIVATE "$<FILTER:$<TARGET_OBJECTS:${folder}>,EXCLUDE,${watched}>")
    add_dependencies(fuzz ${folder})
  endif()
endforeach()
