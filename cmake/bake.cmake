# Bakes art and sound. The target `mirvo_baked` fills MIRVO_BAKED_FOLDER for the game; `mirvo_baked_tests` fills its
# folder "tests" with what only the tests use.

option(MIRVO_BAKE "Off for a build that uses the baked folder of another" ON)

file(GLOB baking_sources CONFIGURE_DEPENDS tools/bake/*.cpp)
list(FILTER baking_sources EXCLUDE REGEX /main.cpp$)
add_library(mirvo_baking STATIC ${baking_sources})
mirvo_expose(mirvo_baking tools/bake src/engine)
target_link_libraries(mirvo_baking PUBLIC fmt::fmt Threads::Threads PkgConfig::BAKE_LIBRARIES)
find_file(MIRVO_SOUND_FONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 /usr/share/soundfonts REQUIRED)
target_compile_definitions(mirvo_baking PRIVATE MIRVO_SOUND_FONT="${MIRVO_SOUND_FONT}")

# Of the engine it takes only the text functions, so that work on the engine never waits for a bake.
add_executable(mirvo-bake tools/bake/main.cpp src/engine/core/strings.cpp)
target_link_libraries(mirvo-bake PRIVATE mirvo_baking)

# Further arguments are the resource folder and the baked folder that this one adds to.
function(mirvo_bake name resources baked)
  if(NOT MIRVO_BAKE)
    add_custom_target(${name})
    return()
  endif()
  set(sources)
  list(SUBLIST ARGN 0 1 base_resources)
  foreach(folder ${resources} ${base_resources})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/Art/*.svg ${folder}/Audio/*.abc)
    list(APPEND sources ${found})
  endforeach()
  # The list changes when a source is removed, which no remaining file's date would show.
  set(source_list ${PROJECT_BINARY_DIR}/CMakeFiles/${name}.sources)
  file(CONFIGURE OUTPUT ${source_list} CONTENT "${sources}")
  add_custom_command(
    OUTPUT ${baked}/manifest.tsv
    COMMAND mirvo-bake build ${resources} ${baked} ${ARGN}
    DEPENDS mirvo-bake ${sources} ${source_list}
    COMMENT "Baking ${resources}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${baked}/manifest.tsv)
endfunction()

mirvo_bake(mirvo_baked ${PROJECT_SOURCE_DIR}/resources ${MIRVO_BAKED_FOLDER})
mirvo_bake(mirvo_baked_tests ${PROJECT_SOURCE_DIR}/tests/resources ${MIRVO_BAKED_FOLDER}/tests
  ${PROJECT_SOURCE_DIR}/resources ${MIRVO_BAKED_FOLDER})
add_dependencies(mirvo_baked_tests mirvo_baked)
