# tests/ mirrors src/ and tools/, and makes one program. Each driver script in tests/journeys/ is a test too.
enable_testing()
include(GoogleTest)

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*.cpp)
add_executable(mirvo-tests ${test_sources})
mirvo_expose(mirvo-tests tests/support)
target_link_libraries(mirvo-tests PRIVATE
  mirvo_levels mirvo_baking GTest::gmock GTest::gtest_main PkgConfig::SDL PkgConfig::TEST_LIBRARIES)
target_precompile_headers(mirvo-tests PRIVATE ${mirvo_common_headers} <gmock/gmock.h>)
add_dependencies(mirvo-tests mirvo_baked_tests)
gtest_discover_tests(mirvo-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)

file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.txt)
foreach(journey IN LISTS journeys)
  cmake_path(GET journey STEM name)
  add_test(NAME Journey.${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/journeys/run
    $<TARGET_FILE:mirvo-drive> ${MIRVO_BAKED_FOLDER}/tests ${journey} ${PROJECT_BINARY_DIR}/journeys/${name})
  set_tests_properties(Journey.${name} PROPERTIES TIMEOUT 600)
endforeach()

# A journey of several games on one cloud database plays on each back end; without a PostgreSQL server that one skips.
file(GLOB together_journeys CONFIGURE_DEPENDS tests/journeys/*.together)
foreach(journey IN LISTS together_journeys)
  cmake_path(GET journey STEM name)
  foreach(backend IN ITEMS sqlite postgres)
    add_test(NAME Journey.${name}.${backend} COMMAND ${PROJECT_SOURCE_DIR}/tests/journeys/together
      $<TARGET_FILE:mirvo-drive> ${MIRVO_BAKED_FOLDER}/tests ${journey} ${PROJECT_BINARY_DIR}/journeys/${name}.${backend}
      ${backend})
    set_tests_properties(Journey.${name}.${backend} PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
  endforeach()
endforeach()

# A short run of the monkey as each player of tests/monkey on each platform; tools/driver/monkey-campaign is the long one.
set(monkey_seed 0)
foreach(profile IN ITEMS new middle champion)
  foreach(platform IN ITEMS android ios windows editor other)
    math(EXPR monkey_seed "${monkey_seed} + 1")
    add_test(NAME Monkey.${profile}.${platform} COMMAND ${PROJECT_SOURCE_DIR}/tests/monkey/run $<TARGET_FILE:mirvo-drive>
      ${MIRVO_BAKED_FOLDER} ${profile} ${platform} ${monkey_seed} 200 ${PROJECT_BINARY_DIR}/monkey/${profile}.${platform})
    set_tests_properties(Monkey.${profile}.${platform} PROPERTIES TIMEOUT 600)
  endforeach()
endforeach()

# The tour of every scene, hub page and window at one screen shape fails on a window that does not open or a screen that
# logs an error.
add_test(NAME Tour COMMAND ${PROJECT_SOURCE_DIR}/tour --no-build --driver $<TARGET_FILE:mirvo-drive> --screen 720x1280
  --out ${PROJECT_BINARY_DIR}/tour-test)
set_tests_properties(Tour PROPERTIES TIMEOUT 600)
