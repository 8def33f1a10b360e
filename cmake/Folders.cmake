# Adds every direct sub-folder of the current folder that has a CMakeLists.txt, so a new
# library or test folder needs no edit of its parent.
function(greenplot_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT entries)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${entry}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt")
      add_subdirectory("${entry}")
    endif()
  endforeach()
endfunction()

# greenplot_library(NAME folder-name SOURCES ... DEPS ...): one library per folder, named
# greenplot_<area>_<folder> with the alias gp::<area>_<folder>; its headers are included as
# "engine/core/Scene.h", "game/farming/Farm.h" and so on.
function(greenplot_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# greenplot_test(NAME SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(greenplot_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    GREENPLOT_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    GREENPLOT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
endfunction()
