# GREENPLOT_ONLY: an optional list of folders ("engine/core;engine/store") that limits which source,
# test and benchmark folders are configured; for working on a few libraries in a build of their own.
set(GREENPLOT_ONLY "" CACHE STRING "Configure only these folders (engine/core;engine/store;...); empty for all")

# GREENPLOT_SKIP: folders left out (the browser's test build skips those that need a window or a process).
set(GREENPLOT_SKIP "" CACHE STRING "Folders not configured (tests/app;...)")

function(greenplot_folder_wanted rel out)
  if(rel IN_LIST GREENPLOT_SKIP)
    set(${out} FALSE PARENT_SCOPE)
    return()
  endif()
  if(NOT GREENPLOT_ONLY)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "^(src|tests|bench)/?" "" rel "${rel}")
  if(rel STREQUAL "")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  foreach(want IN LISTS GREENPLOT_ONLY)
    string(FIND "${want}/" "${rel}/" a)
    string(FIND "${rel}/" "${want}/" b)
    if(a EQUAL 0 OR b EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt, so a new
# library or test folder needs no edit of its parent.
function(greenplot_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT entries)
  file(RELATIVE_PATH here "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${entry}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt")
      greenplot_folder_wanted("${here}/${entry}" wanted)
      if(wanted)
        add_subdirectory("${entry}")
      endif()
    endif()
  endforeach()
endfunction()

# greenplot_library(target SOURCES ... DEPS ... [RESET function]): one library per folder. Headers
# are included as "engine/core/Scene.h", "game/farming/Farm.h" and so on, but a library's include root
# holds only its own folder (a link under build/include/<target>/), so it sees its own headers and
# those of what it links, and an include of an unlinked library fails to compile.
# RESET names the function in the folder's Globals.h that puts the library's globals back to their
# start-up values; every test runs the resets of all it links before each test.
function(greenplot_library target)
  cmake_parse_arguments(ARG "" "RESET" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY GREENPLOT_LIBRARIES ${target})
  set_property(GLOBAL PROPERTY GREENPLOT_DEPS_${target} ${ARG_DEPS})
  set_property(GLOBAL PROPERTY GREENPLOT_FOLDER_${target} "${folder}")
  if(ARG_RESET)
    set_property(GLOBAL PROPERTY GREENPLOT_RESET_${target} "${ARG_RESET}")
    set_property(GLOBAL PROPERTY GREENPLOT_RESET_HEADER_${target} "${folder}/Globals.h")
  endif()
endfunction()

# The project's own libraries that target links directly (aliases resolved, outside packages dropped).
function(_greenplot_own_deps target out)
  get_property(deps GLOBAL PROPERTY GREENPLOT_DEPS_${target})
  get_property(libs GLOBAL PROPERTY GREENPLOT_LIBRARIES)
  set(own "")
  foreach(dep IN LISTS deps)
    if(TARGET ${dep})
      get_target_property(real ${dep} ALIASED_TARGET)
      if(real)
        set(dep ${real})
      endif()
    endif()
    if(dep IN_LIST libs)
      list(APPEND own ${dep})
    endif()
  endforeach()
  set(${out} ${own} PARENT_SCOPE)
endfunction()

function(_greenplot_visit target path)
  get_property(state GLOBAL PROPERTY _GREENPLOT_STATE_${target})
  if(state STREQUAL "done")
    return()
  endif()
  if(state STREQUAL "open")
    list(FIND path ${target} at)
    list(SUBLIST path ${at} -1 loop)
    list(APPEND loop ${target})
    list(JOIN loop " -> " text)
    message(FATAL_ERROR "The libraries depend on each other in a cycle: ${text}. A lower library "
                        "must call upward through a callback, an event or an interface in game/core.")
  endif()
  set_property(GLOBAL PROPERTY _GREENPLOT_STATE_${target} open)
  _greenplot_own_deps(${target} deps)
  foreach(dep IN LISTS deps)
    _greenplot_visit(${dep} "${path};${target}")
  endforeach()
  set_property(GLOBAL PROPERTY _GREENPLOT_STATE_${target} done)
endfunction()

function(_greenplot_post_order target)
  get_property(order GLOBAL PROPERTY _GREENPLOT_ORDER)
  if(target IN_LIST order)
    return()
  endif()
  _greenplot_own_deps(${target} deps)
  foreach(dep IN LISTS deps)
    _greenplot_post_order(${dep})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY _GREENPLOT_ORDER ${target})
endfunction()

# Writes <target>_globals.cpp for a test: test::ResetAllGlobals() runs the reset of every project
# library the test links (directly or not), highest first, and a listener runs it before each test.
function(_greenplot_test_globals target out)
  set_property(GLOBAL PROPERTY GREENPLOT_DEPS_${target} ${ARGN})
  get_property(libs GLOBAL PROPERTY GREENPLOT_LIBRARIES)
  set_property(GLOBAL APPEND PROPERTY GREENPLOT_LIBRARIES ${target})
  set_property(GLOBAL PROPERTY _GREENPLOT_ORDER "")
  _greenplot_post_order(${target})
  set_property(GLOBAL PROPERTY GREENPLOT_LIBRARIES ${libs})
  get_property(order GLOBAL PROPERTY _GREENPLOT_ORDER)
  list(REVERSE order)
  set(includes "")
  set(calls "")
  foreach(lib IN LISTS order)
    get_property(reset GLOBAL PROPERTY GREENPLOT_RESET_${lib})
    if(reset)
      get_property(header GLOBAL PROPERTY GREENPLOT_RESET_HEADER_${lib})
      string(APPEND includes "#include \"${header}\"\n")
      string(APPEND calls "    ${reset}();\n")
    endif()
  endforeach()
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_globals.cpp")
  file(CONFIGURE OUTPUT "${file}" @ONLY CONTENT
"// Written by greenplot_test: the reset of every global of the libraries ${target} links.
#include <gtest/gtest.h>

#include \"support/ResetAllGlobals.h\"
${includes}
namespace test {

void ResetAllGlobals() {
${calls}}

}  // namespace test

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { test::ResetAllGlobals(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return true;
}();

}  // namespace
")
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

# greenplot_layer(folder [MAY folder-or-pattern ...]): one row of the layer table, the folders whose
# libraries the library of <folder> may link ("engine/*" stands for every folder under engine/).
function(greenplot_layer folder)
  cmake_parse_arguments(ARG "" "" "MAY" ${ARGN})
  set_property(GLOBAL PROPERTY GREENPLOT_LAYER_${folder} "${ARG_MAY}")
  set_property(GLOBAL APPEND PROPERTY GREENPLOT_LAYERED_FOLDERS "${folder}")
endfunction()

function(_greenplot_layer_allows patterns folder out)
  foreach(pattern IN LISTS patterns)
    if(pattern MATCHES "^(.*)/\\*$")
      string(FIND "${folder}" "${CMAKE_MATCH_1}/" at)
      if(at EQUAL 0)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    elseif(pattern STREQUAL folder)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Fails configure when a library links one that its row of the layer table does not allow, or when
# its folder has no row. Runs once every library has been declared.
function(greenplot_check_layers)
  get_property(libs GLOBAL PROPERTY GREENPLOT_LIBRARIES)
  get_property(rows GLOBAL PROPERTY GREENPLOT_LAYERED_FOLDERS)
  foreach(lib IN LISTS libs)
    get_property(folder GLOBAL PROPERTY GREENPLOT_FOLDER_${lib})
    if(NOT folder IN_LIST rows)
      message(FATAL_ERROR "The folder ${folder} (${lib}) has no row in the layer table: add one that "
                          "says which folders it may link.")
    endif()
    get_property(allowed GLOBAL PROPERTY GREENPLOT_LAYER_${folder})
    _greenplot_own_deps(${lib} deps)
    foreach(dep IN LISTS deps)
      get_property(dep_folder GLOBAL PROPERTY GREENPLOT_FOLDER_${dep})
      _greenplot_layer_allows("${allowed}" "${dep_folder}" ok)
      if(NOT ok)
        list(JOIN allowed ", " text)
        if(NOT text)
          set(text "nothing")
        endif()
        message(FATAL_ERROR "${lib} links ${dep}, which breaks the layer table: ${folder} may link "
                            "${text}. Call upward through a callback, an event or an interface in a "
                            "lower folder, or move the piece to where it belongs.")
      endif()
    endforeach()
  endforeach()
endfunction()

# Fails configure when the project's libraries link each other in a cycle. Runs once every library
# has been declared.
function(greenplot_check_cycles)
  get_property(libs GLOBAL PROPERTY GREENPLOT_LIBRARIES)
  foreach(lib IN LISTS libs)
    _greenplot_visit(${lib} "")
  endforeach()
endfunction()

# greenplot_test(target SOURCES ... DEPS ...): a GoogleTest executable registered with CTest; every
# global of what it links is reset before each of its tests.
# Tests find the authored data at GREENPLOT_CONTENT_DIR and their fixtures at GREENPLOT_TEST_DATA_DIR.
function(greenplot_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  _greenplot_test_globals(${target} globals ${ARG_DEPS})
  add_executable(${target} ${ARG_SOURCES} "${globals}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(EMSCRIPTEN)
    # Under node, on the machine's own files (fixtures, the content folder, temporary stores).
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  endif()
  target_compile_definitions(${target} PRIVATE
    GREENPLOT_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    GREENPLOT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy;LANG=C.UTF-8;LC_ALL=;LC_MESSAGES=")
endfunction()

# greenplot_bench(target SOURCES ... DEPS ...): a Google Benchmark executable (not run by CTest).
function(greenplot_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${target} PRIVATE GREENPLOT_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
endfunction()
