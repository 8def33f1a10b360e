# The desktop package: where `cmake --install` puts the program, its content and its desktop files,
# and CPack's Debian settings (scripts/package builds the .deb). The program finds its content from
# its own location: games/ → share/games/greenplot/content under the same prefix.
find_program(GREENPLOT_HELP2MAN help2man)
find_program(GREENPLOT_XVFB_RUN xvfb-run)
find_program(GREENPLOT_GZIP gzip REQUIRED)
if(NOT GREENPLOT_HELP2MAN OR NOT GREENPLOT_XVFB_RUN)
  message(STATUS "Packaging: off (help2man and xvfb-run are needed; scripts/install-deps installs them)")
  return()
endif()

set(GREENPLOT_APP_ID "org.greenplot.Greenplot")

# What the package says of who made it and under which terms comes from the repository where it
# says so (its commits, its remote, a licence file), so a release carries no stand-in value. Each
# setting left empty takes the repository's; one given wins (packaging from outside a checkout).
set(GREENPLOT_MAINTAINER "" CACHE STRING "Who the package names as its maintainer, Name <address> (empty: the latest commit's author)")
set(GREENPLOT_SOURCE_URL "" CACHE STRING "Where the source is published, https:// (empty: the git remote's web address, if any)")
set(GREENPLOT_SCREENSHOT_URL "" CACHE STRING "Where docs/screenshots are published (empty: beside a GitHub source, else none listed)")
set(GREENPLOT_LICENSE "" CACHE STRING "The licence as an SPDX expression (empty: the licence file's, else all rights reserved)")
set(GREENPLOT_LICENSE_TEXT "" CACHE STRING "The licence's text for the copyright file, each line indented by one space")
# Trees configured before kept these stand-ins as settings; they are not anybody's choice.
foreach(stale IN ITEMS "GREENPLOT_SCREENSHOT_URL|https://greenplot.example/screenshots"
                       "GREENPLOT_LICENSE|LicenseRef-proprietary"
                       "GREENPLOT_LICENSE_TEXT| All rights reserved by the Greenplot developers."
                       "GREENPLOT_MAINTAINER|Greenplot maintainers <maintainers@users.noreply.c-seed-6758e88c.example>")
  string(REPLACE "|" ";" stale "${stale}")
  list(GET stale 0 name)
  list(GET stale 1 value)
  if("${${name}}" STREQUAL "${value}")
    set(${name} "" CACHE STRING "" FORCE)
  endif()
endforeach()

include("${PROJECT_SOURCE_DIR}/cmake/ReleaseFacts.cmake")
greenplot_release_facts("${PROJECT_SOURCE_DIR}")
if(GREENPLOT_PACKAGE_PROBLEM)
  message(STATUS "Packaging: off (${GREENPLOT_PACKAGE_PROBLEM})")
  return()
endif()
set(maintainer "${GREENPLOT_PACKAGE_MAINTAINER}")
set(source_url "${GREENPLOT_PACKAGE_SOURCE_URL}")
set(screenshot_url "${GREENPLOT_PACKAGE_SCREENSHOT_URL}")
set(GREENPLOT_SOURCE_LINE "")
if(source_url)
  set(GREENPLOT_SOURCE_LINE "Source: ${source_url}\n")
endif()
set(GREENPLOT_ICON "Icons/Pumpkin" CACHE STRING "The rendered item picture that becomes the desktop icon")
set(GREENPLOT_ICON_SIZE 128)  # the size the game renders its item pictures at
string(TIMESTAMP GREENPLOT_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP GREENPLOT_COPYRIGHT_YEAR "%Y" UTC)
set(GREENPLOT_COPYRIGHT_YEARS "${GREENPLOT_COPYRIGHT_YEAR}")
if(GREENPLOT_PACKAGE_FIRST_YEAR AND NOT GREENPLOT_PACKAGE_FIRST_YEAR STREQUAL GREENPLOT_COPYRIGHT_YEAR)
  set(GREENPLOT_COPYRIGHT_YEARS "${GREENPLOT_PACKAGE_FIRST_YEAR}-${GREENPLOT_COPYRIGHT_YEAR}")
endif()
string(TIMESTAMP GREENPLOT_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(desktop "${PROJECT_SOURCE_DIR}/app/desktop")
set(out "${PROJECT_BINARY_DIR}/desktop")
set(datadir "share/games/greenplot")

# The AppStream screenshots, in the order the store pages show them.
set(GREENPLOT_SCREENSHOTS_XML "")
if(screenshot_url)
  foreach(shot IN ITEMS "new-farm|A new farm on the first day" "grown-farm|A grown farm with its harvest"
                        "gold-and-rainbow|Gold and rainbow vegetables" "weather-night|The farm at night"
                        "weather-blood-night|The blood night" "touch-mode|Played by touch")
    string(REPLACE "|" ";" parts "${shot}")
    list(GET parts 0 file)
    list(GET parts 1 caption)
    # The picture's own size, from its PNG header (width and height, 4 bytes each from byte 16).
    file(READ "${PROJECT_SOURCE_DIR}/docs/screenshots/${file}.png" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    set(type "")
    if(GREENPLOT_SCREENSHOTS_XML STREQUAL "")
      set(type " type=\"default\"")
    endif()
    string(APPEND GREENPLOT_SCREENSHOTS_XML
      "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
      "      <image type=\"source\" width=\"${width}\" height=\"${height}\">${screenshot_url}/${file}.png</image>\n"
      "    </screenshot>\n")
  endforeach()
  string(PREPEND GREENPLOT_SCREENSHOTS_XML "  <screenshots>\n")
  string(APPEND GREENPLOT_SCREENSHOTS_XML "  </screenshots>\n")
endif()

configure_file("${desktop}/greenplot.desktop" "${out}/${GREENPLOT_APP_ID}.desktop" @ONLY)
configure_file("${desktop}/metainfo.xml" "${out}/${GREENPLOT_APP_ID}.metainfo.xml" @ONLY)
configure_file("${desktop}/copyright" "${out}/copyright" @ONLY)
configure_file("${desktop}/changelog" "${out}/changelog" @ONLY)

# The manual page from the program's own --help, and the changelog, compressed as Debian wants.
add_custom_command(OUTPUT "${out}/greenplot.6.gz"
  COMMAND "${GREENPLOT_HELP2MAN}" --no-info --no-discard-stderr --section=6 --name "a 3D farming game"
          --version-string "${PROJECT_VERSION}" --output "${out}/greenplot.6" $<TARGET_FILE:greenplot>
  COMMAND "${GREENPLOT_GZIP}" -9nf "${out}/greenplot.6"
  DEPENDS greenplot VERBATIM)
add_custom_command(OUTPUT "${out}/changelog.gz"
  COMMAND "${GREENPLOT_GZIP}" -9nkf "${out}/changelog"
  DEPENDS "${out}/changelog" VERBATIM)
add_custom_target(greenplot_desktop_files ALL DEPENDS "${out}/greenplot.6.gz" "${out}/changelog.gz")

install(TARGETS greenplot RUNTIME DESTINATION games)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION "${datadir}/content"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  PATTERN "README.md" EXCLUDE)  # notes for authors, not data
install(FILES "${out}/${GREENPLOT_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${out}/${GREENPLOT_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${out}/greenplot.6.gz" DESTINATION share/man/man6)
install(FILES "${out}/copyright" "${out}/changelog.gz" DESTINATION share/doc/greenplot)

# The icon is taken from the game itself at install time: the built program runs its window on a
# virtual display, renders its item pictures from the models and writes one of them out.
set(GREENPLOT_ICON_DIR "share/icons/hicolor/${GREENPLOT_ICON_SIZE}x${GREENPLOT_ICON_SIZE}/apps")
install(CODE "
  set(icon \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GREENPLOT_ICON_DIR}/${GREENPLOT_APP_ID}.png\")
  set(run \"${out}/icon-run\")
  file(REMOVE_RECURSE \"\${run}\")
  file(MAKE_DIRECTORY \"\${run}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GREENPLOT_ICON_DIR}\")
  file(WRITE \"\${run}/icon.txt\" \"frames 2\\nicon ${GREENPLOT_ICON} \\\"\${icon}\\\"\\nquit\\n\")
  message(STATUS \"Rendering the icon: \${icon}\")
  execute_process(
    COMMAND \"${CMAKE_COMMAND}\" -E env LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
            \"${GREENPLOT_XVFB_RUN}\" -a \"$<TARGET_FILE:greenplot>\" --script \"\${run}/icon.txt\"
            --store \"\${run}/settings.db\" --content \"${PROJECT_SOURCE_DIR}/content\"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE log)
  if(NOT status EQUAL 0 OR NOT EXISTS \"\${icon}\")
    message(FATAL_ERROR \"The icon could not be rendered (exit \${status}):\\n\${log}\")
  endif()
  file(CHMOD \"\${icon}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME greenplot)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the Greenplot developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D farming game: grow, harvest and sell vegetables")
set(CPACK_PACKAGE_DESCRIPTION "Walk around a small world shared with wandering neighbours, buy garden
plots, plant seeds and water them. Plants keep growing while the game is
closed; harvest them, sell the vegetables and fruits for coins, and buy
more seeds and gadgets. Day, night, rain and a hostile blood night follow
one another. In English, Russian and Turkish; keyboard and mouse or touch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the interface fonts and a GL driver (software GL suffices).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
