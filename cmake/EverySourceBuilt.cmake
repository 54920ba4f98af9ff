# The build lists its sources by name; this check, made in every build with
# the tests, makes sure that none of the project's C++ files is left out of it
# by mistake: every .cpp must belong to a target (the browser host's files are
# the browser build's).
function(loorush_targets_below folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    loorush_targets_below(${subfolder} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

loorush_targets_below(${CMAKE_SOURCE_DIR} LOORUSH_ALL_TARGETS)
set(LOORUSH_BUILT_SOURCES "")
foreach(target ${LOORUSH_ALL_TARGETS})
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE)
    list(APPEND LOORUSH_BUILT_SOURCES ${source})
  endforeach()
endforeach()

file(GLOB_RECURSE LOORUSH_TREE_SOURCES RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/hosts/*.cpp
     ${CMAKE_SOURCE_DIR}/tools/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.cpp)
list(FILTER LOORUSH_TREE_SOURCES EXCLUDE REGEX "^hosts/web/")
foreach(source ${LOORUSH_TREE_SOURCES})
  if(NOT "${CMAKE_SOURCE_DIR}/${source}" IN_LIST LOORUSH_BUILT_SOURCES)
    list(APPEND LOORUSH_UNBUILT ${source})
  endif()
endforeach()
if(LOORUSH_UNBUILT)
  list(JOIN LOORUSH_UNBUILT "\n  " unbuilt)
  message(FATAL_ERROR "These C++ files belong to no target; list each in its folder's CMakeLists.txt:\n  ${unbuilt}")
endif()
