# The browser build's libraries: built for WebAssembly from their Debian source packages by
# scripts/build-web-deps into GREENPLOT_WEB_DEPS; header-only ones come from the machine's -dev
# packages through host-include; SDL's GL is WebGL2, sound is the browser's OpenAL on Web Audio.
set(GREENPLOT_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Where scripts/build-web-deps put the libraries")
set(web_prefix "${GREENPLOT_WEB_DEPS}/prefix")
set(web_host "${GREENPLOT_WEB_DEPS}/host-include")
list(APPEND CMAKE_FIND_ROOT_PATH "${web_prefix}")
list(APPEND CMAKE_PREFIX_PATH "${web_prefix}")

# -fexceptions everywhere, as the libraries were built; one thread; WebGL2 with the full ES 3 API.
# Timed routines hand over to one another by tail calls (symmetric transfer): WebAssembly's
# tail-call feature, in every current browser engine and in node 20.
add_compile_options(-fexceptions -mtail-call)
# The floating-point character conversions libc++ 13 lacks, in every C++ file.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/src/engine/platform/CharConv.h>")
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2)

function(web_imported name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}" INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(meshoptimizer REQUIRED)
find_package(Freetype REQUIRED)

# Not a system include: emcc puts its own SDL 1 headers on the system path, and ours must win.
add_library(greenplot_web_sdl2 INTERFACE)
target_include_directories(greenplot_web_sdl2 INTERFACE "${web_prefix}/include/SDL2")
target_link_libraries(greenplot_web_sdl2 INTERFACE "${web_prefix}/lib/libSDL2.a")
add_library(SDL2::SDL2 ALIAS greenplot_web_sdl2)
web_imported(glm::glm INCLUDES "${web_host}")
web_imported(Boost::headers INCLUDES "${web_host}")
web_imported(nlohmann_json::nlohmann_json INCLUDES "${web_host}")
web_imported(CLI11::CLI11 INCLUDES "${web_host}")
web_imported(SQLite::SQLite3 LIBS "${web_prefix}/lib/libsqlite3.a" INCLUDES "${web_prefix}/include")
web_imported(OpenAL::OpenAL LIBS "-lopenal")
web_imported(PkgConfig::BULLET LIBS "${web_prefix}/lib/libBulletDynamics.a;${web_prefix}/lib/libBulletCollision.a;${web_prefix}/lib/libLinearMath.a"
  INCLUDES "${web_prefix}/include/bullet")
# WebGL2 is linked directly; the desktop's loader header maps onto the ES 3 one.
web_imported(PkgConfig::EPOXY INCLUDES "${PROJECT_SOURCE_DIR}/src/engine/platform/web")
web_imported(PkgConfig::IMGUI LIBS "${web_prefix}/lib/libimgui.a;Freetype::Freetype"
  INCLUDES "${web_prefix}/include/imgui;${web_host}/stb")
set(IMGUI_INCLUDE_DIR "${web_prefix}/include/imgui")
web_imported(PkgConfig::SNDFILE LIBS "${web_prefix}/lib/libsndfile.a" INCLUDES "${web_prefix}/include")
# No sockets in a page: the HTTP client goes through the browser's fetch instead.
web_imported(PkgConfig::HTTPLIB LIBS "-sFETCH=1")
if(GREENPLOT_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
foreach(lib Recast Detour)
  add_library(Recast::${lib} STATIC IMPORTED GLOBAL)
  set_target_properties(Recast::${lib} PROPERTIES IMPORTED_LOCATION "${web_prefix}/lib/lib${lib}.a"
    INTERFACE_INCLUDE_DIRECTORIES "${web_prefix}/include/recastnavigation")
endforeach()
set_property(TARGET Recast::Detour APPEND PROPERTY INTERFACE_LINK_LIBRARIES Recast::Recast)
