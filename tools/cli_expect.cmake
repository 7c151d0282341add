# What both tools' command-line tests share: a fresh WORK_DIR, and expect_run, which runs
# TOOL (set before this is included) and checks its exit code, that it writes nothing to
# standard output and what it writes to standard error.

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# expect_run(EXIT_CODE STDERR_REGEX ARGS...)
function(expect_run code stderr_regex)
    execute_process(COMMAND "${TOOL}" ${ARGN}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    get_filename_component(name "${TOOL}" NAME)
    if(NOT rc STREQUAL "${code}" OR NOT out STREQUAL "" OR NOT err MATCHES "${stderr_regex}")
        message(FATAL_ERROR "${name} ${ARGN}\n  exit code: ${rc} (expected ${code})\n"
                            "  stdout: '${out}'\n  stderr: '${err}'\n  expected stderr: ${stderr_regex}")
    endif()
endfunction()
