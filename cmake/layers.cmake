# Layers, and what keeps includes pointing one way. src/ is never on the include path: each layer has a folder of links
# to its own source folders and passes it on to the layers above, so an include of a higher layer is not found.
set(layer_folders ${PROJECT_BINARY_DIR}/layers)

# SDL is on the system's include path, so a layer that must not use it is given headers that refuse in its place.
file(GLOB sdl_headers RELATIVE ${SDL_sdl2_INCLUDEDIR} ${SDL_sdl2_INCLUDEDIR}/SDL2/*.h)
foreach(header IN LISTS sdl_headers)
  file(CONFIGURE OUTPUT ${layer_folders}/no_sdl/${header} CONTENT "#error Only src/host may use SDL\n")
endforeach()

# Nearly every source file reads these, which is half of its compile time unless they are precompiled.
set(mirvo_common_headers
  <algorithm> <any> <array> <cmath> <coroutine> <functional> <map> <memory> <optional> <span> <string> <unordered_map>
  <vector> <fmt/core.h> <glm/vec2.hpp> <glm/vec3.hpp>)

# Lets a target, and whatever links it, include from the given folders by their last names.
function(mirvo_expose name)
  file(MAKE_DIRECTORY ${layer_folders}/${name})
  foreach(folder IN LISTS ARGN)
    cmake_path(GET folder FILENAME link)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${layer_folders}/${name}/${link} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${layer_folders}/${name})
endfunction()

# mirvo_layer(name [ABOVE layer] [SEES_SDL] FOLDERS folder...)
# A layer is every source file under its folders, but for a main.cpp.
function(mirvo_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer SEES_SDL ABOVE FOLDERS)
  list(TRANSFORM layer_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${layer_folders}/empty.cpp)
    file(CONFIGURE OUTPUT ${sources} CONTENT "")
  endif()

  # Components register themselves from their source files, which nothing else refers to, so a program gets all the
  # objects of its layers rather than an archive to pick from.
  add_library(${name} OBJECT ${sources})
  target_sources(${name} INTERFACE $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:${name}>>)
  target_link_libraries(${name} PUBLIC ${layer_ABOVE})
  target_precompile_headers(${name} PRIVATE ${mirvo_common_headers})

  mirvo_expose(${name} ${layer_FOLDERS})

  if(layer_SEES_SDL)
    target_link_libraries(${name} PRIVATE PkgConfig::SDL)
  else()
    target_include_directories(${name} PRIVATE ${layer_folders}/no_sdl)
  endif()
endfunction()

# mirvo_program(name layer pattern)
# An executable of the source files that match, on top of a layer. It may include the headers in its own folder.
function(mirvo_program name layer pattern)
  file(GLOB sources CONFIGURE_DEPENDS ${pattern})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  cmake_path(GET pattern PARENT_PATH folder)
  mirvo_expose(${name} ${folder})
  target_link_libraries(${name} PRIVATE ${layer})
  add_dependencies(${name} mirvo_baked)
endfunction()
