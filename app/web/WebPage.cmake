# The browser build of the program: static files in GREENPLOT_WEB_OUT that any web host can serve:
# our page, the script, the module, and the content bundle (the content folder and the fonts).
set(GREENPLOT_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the browser build's files go")
set(web_dir "${CMAKE_CURRENT_SOURCE_DIR}/web")
set(platform_dir "${PROJECT_SOURCE_DIR}/src/engine/platform")
target_sources(greenplot PRIVATE web/PageConsole.cpp)
set_target_properties(greenplot PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${GREENPLOT_WEB_OUT}")
set(fonts /usr/share/fonts/truetype/dejavu)
target_link_options(greenplot PRIVATE
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINITIAL_MEMORY=134217728 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_greenplot_console" "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap"
  "--pre-js=${platform_dir}/browser-files.js" "--pre-js=${platform_dir}/browser-screen.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
  "--preload-file=${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "--preload-file=${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
  "--preload-file=${fonts}/DejaVuSansMono.ttf@${fonts}/DejaVuSansMono.ttf")
target_compile_definitions(greenplot PRIVATE GREENPLOT_WEB=1)
set_property(TARGET greenplot APPEND PROPERTY LINK_DEPENDS
  "${platform_dir}/browser-files.js" "${platform_dir}/browser-screen.js")
foreach(page index.html page.css page.js manifest.webmanifest icon.svg)
  add_custom_command(TARGET greenplot POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web_dir}/${page}" "${GREENPLOT_WEB_OUT}/${page}")
endforeach()
