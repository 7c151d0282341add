# Draws the demo's form with formview and with the demo's own screenshot program as the
# window first opens, and expects the same picture.
#   cmake -DFORMVIEW=path -DSCREENSHOT=path -DFORM=Unit1.dfm -DWORK_DIR=dir -P formview_demo_test.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${FORMVIEW}" "${FORM}" --png "${WORK_DIR}/formview.png"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
# Every handler of the form is linked in: nothing is left unbound, nothing is said.
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "formview: exit code ${rc}, stderr '${err}'")
endif()
execute_process(COMMAND "${SCREENSHOT}" "${WORK_DIR}/demo.png" --at-start RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the screenshot program failed with ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/formview.png"
                        "${WORK_DIR}/demo.png" RESULT_VARIABLE differ)
if(differ)
    message(FATAL_ERROR "formview draws the demo's form otherwise than the demo: see ${WORK_DIR}")
endif()
