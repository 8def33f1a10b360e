# cmake -DCASE=linked|unlinked|cycle -DROOT=<repository> -DSRC=<layout project> -DBIN=<build dir>
#       -DGENERATOR=<generator> -P RunLayoutCase.cmake
# Configures and builds the layout project and says how far it got.
file(REMOVE_RECURSE "${BIN}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SRC}" -B "${BIN}" -G "${GENERATOR}" -DCASE=${CASE} -DGREENPLOT_ROOT=${ROOT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message("configure failed: ${out}")
  return()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BIN}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message("build failed: ${out}")
  return()
endif()
message("layout built")
