# What a release says of who made it and under which terms, from the repository where it says so
# (its commits, its remote, a licence file) so that no stand-in value ships; a setting that is not
# empty wins (packaging from outside a checkout). greenplot_release_facts(SOURCE_DIR) sets
# GREENPLOT_PACKAGE_{MAINTAINER,SOURCE_URL,SCREENSHOT_URL,LICENSE,LICENSE_TEXT,FIRST_YEAR}, or
# GREENPLOT_PACKAGE_PROBLEM to what is missing. Usable from a script (cmake -P) as well.
if(NOT GIT_EXECUTABLE)
  find_program(GIT_EXECUTABLE git)
endif()

# A git question about `source` itself: a source unpacked inside some other checkout is not it.
function(greenplot_git source out)
  set(${out} "" PARENT_SCOPE)
  if(NOT GIT_EXECUTABLE)
    return()
  endif()
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" rev-parse --show-toplevel RESULT_VARIABLE status
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  file(REAL_PATH "${source}" source_path)
  if(NOT status EQUAL 0 OR top STREQUAL "")
    return()
  endif()
  file(REAL_PATH "${top}" top_path)
  if(NOT top_path STREQUAL source_path)
    return()
  endif()
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" ${ARGN} RESULT_VARIABLE status
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(status EQUAL 0)
    set(${out} "${value}" PARENT_SCOPE)
  endif()
endfunction()

function(greenplot_release_facts source)
  set(problem "")
  # The maintainer: the latest commit's author.
  set(maintainer "${GREENPLOT_MAINTAINER}")
  if(NOT maintainer)
    greenplot_git("${source}" maintainer log -1 --format=%an%x20<%ae>)
  endif()
  if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
    set(problem "no maintainer: set GREENPLOT_MAINTAINER to 'Name <address>'")
  endif()

  # Where the source is published: the remote's address, when it is a web one.
  set(source_url "${GREENPLOT_SOURCE_URL}")
  if(NOT source_url)
    greenplot_git("${source}" source_url remote get-url origin)
    if(NOT source_url MATCHES "^https://")
      set(source_url "")
    endif()
    string(REGEX REPLACE "\\.git$" "" source_url "${source_url}")
  endif()

  # The screenshots are docs/screenshots published with the source; on GitHub, its raw files.
  set(screenshot_url "${GREENPLOT_SCREENSHOT_URL}")
  if(NOT screenshot_url AND source_url MATCHES "^https://github\\.com/([^/]+/[^/]+)$")
    set(screenshot_url "https://raw.githubusercontent.com/${CMAKE_MATCH_1}/HEAD/docs/screenshots")
  endif()

  # The licence: the licence file's text and SPDX identifier; without one, all rights reserved,
  # which is what a work published without a licence grants.
  set(license "${GREENPLOT_LICENSE}")
  set(license_text "${GREENPLOT_LICENSE_TEXT}")
  set(license_file "")
  foreach(name IN ITEMS LICENSE LICENSE.txt LICENSE.md COPYING)
    if(NOT license_file AND EXISTS "${source}/${name}")
      set(license_file "${source}/${name}")
    endif()
  endforeach()
  if(license_file AND NOT license_text)
    file(STRINGS "${license_file}" lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "SPDX-License-Identifier: *([^ ].*)$")
        if(NOT license)
          set(license "${CMAKE_MATCH_1}")
        endif()
      elseif(line STREQUAL "")
        string(APPEND license_text " .\n")  # a blank line in a Debian copyright field
      else()
        string(APPEND license_text " ${line}\n")
      endif()
    endforeach()
    string(REGEX REPLACE "^( \\.\n)+" "" license_text "${license_text}")
    string(REGEX REPLACE "( \\.\n)+$" "" license_text "${license_text}")
    string(REGEX REPLACE "\n$" "" license_text "${license_text}")
  elseif(NOT license_file AND NOT license)
    set(license "LicenseRef-proprietary")
    set(license_text " All rights reserved by the Greenplot developers.")
  endif()
  if(NOT problem AND (NOT license OR NOT license_text))
    set(problem "set GREENPLOT_LICENSE to the SPDX identifier of ${license_file}")
  endif()

  greenplot_git("${source}" first_year log --reverse --max-parents=0 --format=%ad --date=format:%Y)
  string(REGEX MATCH "^[0-9]+" first_year "${first_year}")

  set(GREENPLOT_PACKAGE_PROBLEM "${problem}" PARENT_SCOPE)
  set(GREENPLOT_PACKAGE_MAINTAINER "${maintainer}" PARENT_SCOPE)
  set(GREENPLOT_PACKAGE_SOURCE_URL "${source_url}" PARENT_SCOPE)
  set(GREENPLOT_PACKAGE_SCREENSHOT_URL "${screenshot_url}" PARENT_SCOPE)
  set(GREENPLOT_PACKAGE_LICENSE "${license}" PARENT_SCOPE)
  set(GREENPLOT_PACKAGE_LICENSE_TEXT "${license_text}" PARENT_SCOPE)
  set(GREENPLOT_PACKAGE_FIRST_YEAR "${first_year}" PARENT_SCOPE)
endfunction()
