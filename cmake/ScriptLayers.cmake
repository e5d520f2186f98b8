# Layers the build enforces. core/ and every script folder get an include root of their own in
# the build tree: a folder of links to core/ and to the script folders a target links (and what
# those link), never to engine/ or app/. `#include "core/Pose.h"` and
# `#include "vehicles/flight/MainCamera.h"` read as before; `#include "engine/..."` from a
# script does not compile, and no script file includes through `..` (which would climb out of
# the root). The ctest layers.* proves both for every script target.

set(JETROAD_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# Links `root/<folder>` to the source folder of that name (nested folders get real parents).
function(_jetroad_link_folder root folder)
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endif()
endfunction()

# core/'s root, the only include path that linking jetroad_core gives.
function(jetroad_core_layer target)
  _jetroad_link_folder(${JETROAD_LAYER_ROOTS}/core core)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${JETROAD_LAYER_ROOTS}/core>)
endfunction()

# Marks a script folder's library; its include root is made once every target exists.
function(jetroad_script_layer target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${target} PROPERTY JETROAD_SCRIPT_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY JETROAD_SCRIPT_TARGETS ${target})
endfunction()

# The script folders a target reaches: its own and, through its links, its dependencies'.
function(_jetroad_script_folders target out)
  set(folders)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(folder ${t} JETROAD_SCRIPT_FOLDER)
    if(folder)
      list(APPEND folders ${folder})
      get_target_property(links ${t} LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endif()
  endwhile()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(_jetroad_make_script_layers)
  get_property(targets GLOBAL PROPERTY JETROAD_SCRIPT_TARGETS)
  foreach(target IN LISTS targets)
    set(root ${JETROAD_LAYER_ROOTS}/${target})
    _jetroad_script_folders(${target} folders)
    foreach(folder IN LISTS folders)
      _jetroad_link_folder(${root} ${folder})
    endforeach()
    target_include_directories(${target} PRIVATE ${root})
    if(JETROAD_BUILD_TESTS)
      # A file that includes an engine header, compiled as the script target compiles its own:
      # the same include root and the same links. The build must not find the header.
      set(probe layers_probe_${target})
      add_library(${probe} OBJECT EXCLUDE_FROM_ALL
                  ${PROJECT_SOURCE_DIR}/tests/layers/ScriptIncludesEngine.cpp)
      get_target_property(dirs ${target} INCLUDE_DIRECTORIES)
      target_include_directories(${probe} PRIVATE ${dirs})
      get_target_property(links ${target} LINK_LIBRARIES)
      target_link_libraries(${probe} PRIVATE ${links})
      add_test(NAME layers.${target}.seesNoEngine
               COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
      # Passes only on the missing-header error (g++ or clang), not on any other failure.
      set_tests_properties(layers.${target}.seesNoEngine PROPERTIES
        PASS_REGULAR_EXPRESSION "engine/world/EngineWorld\\.h(: No such file|' file not found)"
        RESOURCE_LOCK jetroad_build_tree TIMEOUT 120)
      # A quoted include looks beside the file first, and `..` climbs out of any include root:
      # no script file may include through it.
      get_target_property(folder ${target} JETROAD_SCRIPT_FOLDER)
      add_test(NAME layers.${target}.includesNoParentPath
               COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/${folder}
                       -P ${PROJECT_SOURCE_DIR}/cmake/NoParentIncludes.cmake)
    endif()
  endforeach()
  if(JETROAD_BUILD_TESTS)
    # core/ is in every script's root, so its files are held to the same.
    add_test(NAME layers.jetroad_core.includesNoParentPath
             COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/core
                     -P ${PROJECT_SOURCE_DIR}/cmake/NoParentIncludes.cmake)
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _jetroad_make_script_layers)
