# Draws an example's picture headless and expects the one kept in its folder.
#   cmake -DPROGRAM=path "-DARGS=a;b" -DPICTURE=kept.png -DOUT=drawn.png -P same_picture.cmake
file(REMOVE "${OUT}")
execute_process(COMMAND "${PROGRAM}" ${ARGS} "${OUT}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${PROGRAM}: exit code ${rc}, stderr '${err}'")
endif()
# Both are written by the same PNG encoder, so equal pixels make equal files.
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}" "${PICTURE}"
                RESULT_VARIABLE differ)
if(differ)
    message(FATAL_ERROR "${OUT} is not the picture kept in ${PICTURE}; if the change is "
                        "meant, draw it again: cmake --build --preset default --target "
                        "example_pictures")
endif()
