# tests/<folder> becomes <folder>_tests, whose cases carry the CTest label <folder>. CTest gives each case a process of
# its own; ./test also runs each binary whole, so that a case cannot lean on another.
enable_testing()
include(GoogleTest)

# Test code is slow to optimise and spends its time in the game's.
add_compile_options($<$<CONFIG:Release>:-O1>)

add_library(precompiled_tests OBJECT ${CMAKE_BINARY_DIR}/Empty.cpp)
target_precompile_headers(precompiled_tests PRIVATE ${PALISK_PRECOMPILED} <gtest/gtest.h>)

function(palisk_test_sources target folder)
  palisk_sources(${target} ${folder} precompiled_tests)
  target_include_directories(${target} PRIVATE tests tools)
endfunction()

# tests/harness needs only the engine; tests/support boots the game.
foreach(folder harness support)
  add_library(test_${folder} OBJECT)
  palisk_test_sources(test_${folder} tests/${folder})
endforeach()

function(palisk_tests folder)
  add_executable(${folder}_tests)
  palisk_test_sources(${folder}_tests tests/${folder})
  target_link_libraries(${folder}_tests PRIVATE test_harness test_libraries ${ARGN})
  gtest_discover_tests(${folder}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${folder} TIMEOUT 600)
endfunction()

palisk_tests(engine ${ENGINE})
palisk_tests(service ${ENGINE} service service_libraries scripted_phones)
foreach(folder framework camera_audio controller combat panels sniper vehicles kart cook faults)
  palisk_tests(${folder} ${GAME} test_support scripted_phones)
endforeach()

target_link_libraries(cook_tests PRIVATE cooker cook_libraries)
# Some cases start the real game.
add_dependencies(faults_tests palisk)

# These mostly wait for the game, which runs in real time, so they start first and run side by side.
file(GLOB browser_tests CONFIGURE_DEPENDS tests/browser/*.test.js)
foreach(file ${browser_tests})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME Browser.${name} COMMAND node ${file})
  set_tests_properties(Browser.${name} PROPERTIES
    LABELS browser TIMEOUT 900 COST 100 ENVIRONMENT PALISK_BUILD=${CMAKE_BINARY_DIR})
endforeach()

add_executable(benchmarks)
palisk_test_sources(benchmarks benchmarks)
target_link_libraries(benchmarks PRIVATE ${GAME} scripted_phones benchmark benchmark_main)

# A playtest fails on any fault, missing content or stall, and on an outcome other than the one named.
function(palisk_playtest name outcome)
  add_test(NAME Playtest.${name} COMMAND playtest ${ARGN} --expect ${outcome})
  set_tests_properties(Playtest.${name} PROPERTIES LABELS playtest TIMEOUT 600)
endfunction()

foreach(phones 1 2 3 4)
  palisk_playtest(Mission1IsWonBy${phones} Victory mission Mission1 --phones ${phones})
endforeach()
palisk_playtest(Mission1IsLostByTheIdle GameOver mission Mission1 --idle)
palisk_playtest(Mission1ForgivesAFirstTimer Victory mission Mission1 --clumsy)
palisk_playtest(Mission10NeedsGoodGear GameOver mission Mission10 --phones 4 --starting-gear)
palisk_playtest(TheCampaignIsWonOnEarnedMoney Victory campaign --phones 2)

foreach(phones 1 4)
  palisk_playtest(Challenge1IsFinishedBy${phones} Finished race Challenge1 --phones ${phones})
  palisk_playtest(TheWesternCupIsFinishedBy${phones} Finished cup Western --phones ${phones})
endforeach()
# One seed of the measure that docs/playtests.md gives over five; the content before its tuning lost this one.
palisk_playtest(SteeringScoresInTheCupsAndBeatsAnIdlePhone Victory cups --seed 2)

palisk_playtest(UnrulyPhonesCannotBreakTheSniperTitle Finished soak sniper --minutes 15)
palisk_playtest(UnrulyPhonesCannotBreakTheKartTitle Finished soak kart --minutes 15)

# A lone player sees from one post, a full team from all four; either way no enemy may stay out of sight for long.
add_test(NAME Playtest.NoEnemyStaysOutOfSight COMMAND sh -ec [[
  for phones in 1 4; do for n in 1 2 3 4 5 6 7 8 9 10; do
    out=$("$0" mission Mission$n --phones $phones --unseen 15) || { echo "$out"; exit 1; }
    echo "$out" | grep sight; done; done]]
  $<TARGET_FILE:playtest>)
set_tests_properties(Playtest.NoEnemyStaysOutOfSight PROPERTIES LABELS playtest TIMEOUT 600)

add_test(NAME Playtest.ASeedRepeatsExactly COMMAND sh -ec [[
  hash() { "$0" mission Mission2 --phones 2 --seed $1 | grep -o '"state_hash".*'; }
  first=$(hash 5); test "$first" = "$(hash 5)"; test "$first" != "$(hash 6)"]] $<TARGET_FILE:playtest>)
set_tests_properties(Playtest.ASeedRepeatsExactly PROPERTIES LABELS playtest TIMEOUT 600)

# A user without sudo who lacks a package is told what to install as root, and the set-up goes no further.
add_test(NAME Setup.WithoutSudoSaysWhatToInstallAsRootAndStops COMMAND bash -c [[
  fake=$(mktemp -d); trap 'rm -rf "$fake"' EXIT
  printf '#!/bin/sh\necho 1000\n' >"$fake/id"
  printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
  printf '#!/bin/sh\necho apt-get ran\n' >"$fake/apt-get"
  chmod +x "$fake"/*
  status=0
  out=$(PATH=$fake root=$0 "$BASH" -c 'set -euo pipefail; source "$root/tools/setup.sh"; install_packages libsdl2-dev xvfb; echo went on' 2>&1) ||
    status=$?
  echo "$out"
  test "$status" = 1
  echo "$out" | grep -q 'as root, run apt-get install --no-install-recommends libsdl2-dev xvfb'
  ! echo "$out" | grep -q -e 'went on' -e 'apt-get ran' -e 'command not found']] ${CMAKE_SOURCE_DIR})

# Every attack of the siege for a few seconds against the real game: the steady phone keeps its seat, and a new phone
# joins and a dropped one rejoins under each. How fast is the benchmark's to say (build/siege without --untimed).
add_test(NAME Siege.PhonesKeepTheirSeatsAndGetInUnderEveryAttack COMMAND siege --untimed --game $<TARGET_FILE:palisk>)
set_tests_properties(Siege.PhonesKeepTheirSeatsAndGetInUnderEveryAttack PROPERTIES LABELS siege TIMEOUT 900)
