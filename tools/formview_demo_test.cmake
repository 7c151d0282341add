# Draws the demo's form with formview and with the demo's own screenshot program as the
# window first opens, and expects the same picture, at a scale of 1 and of 2.
#   cmake -DFORMVIEW=path -DSCREENSHOT=path -DFORM=Unit1.dfm -DWORK_DIR=dir -P formview_demo_test.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# At a scale of 1 and of 2.
foreach(scale 1 2)
    execute_process(COMMAND "${FORMVIEW}" "${FORM}" --png "${WORK_DIR}/formview${scale}.png"
                            --scale ${scale}
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    # Every handler of the form is linked in: nothing is left unbound, nothing is said.
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
        message(FATAL_ERROR "formview: exit code ${rc}, stderr '${err}'")
    endif()
    execute_process(COMMAND "${SCREENSHOT}" "${WORK_DIR}/demo${scale}.png" --at-start
                            --scale ${scale}
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the screenshot program failed with ${rc}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/formview${scale}.png"
                            "${WORK_DIR}/demo${scale}.png" RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR
                "formview draws the demo's form at ${scale} otherwise than the demo: see ${WORK_DIR}")
    endif()
endforeach()
