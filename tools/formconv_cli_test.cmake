# Runs formconv as the build does and checks its exit codes, its one-line messages and that
# a failed conversion leaves no output behind.
#   cmake -DFORMCONV=path -DWORK_DIR=dir -P formconv_cli_test.cmake

set(TOOL "${FORMCONV}")
include("${CMAKE_CURRENT_LIST_DIR}/cli_expect.cmake")

set(good "${WORK_DIR}/good.txt")
file(WRITE "${good}" "object Form1: TForm1\n  Caption = 'It''s'\n  Tag = -300\nend\n")
expect_run(0 "^$" to-binary "${good}" "${WORK_DIR}/good.bin")
expect_run(0 "^$" to-text "${WORK_DIR}/good.bin" "${WORK_DIR}/again.txt")
file(READ "${good}" before)
file(READ "${WORK_DIR}/again.txt" after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "round trip changed the form:\n${after}")
endif()

# A UTF-8 form as later designers write them: the byte-order mark, wide strings, an inline
# frame at a child position, 64-bit and hexadecimal integers, typed floats. It comes back
# as it was, the integer in decimal.
string(ASCII 239 187 191 bom)
set(later_text "${bom}object Form1: TForm1\n  Caption = 'Привет'\n  Big = $100000000\n"
               "  Ratio = 0.1\n  Price = 1.5c\n  inline Frame1: TFrame1 [1]\n  end\nend\n")
string(CONCAT later_text ${later_text})
file(WRITE "${WORK_DIR}/later.txt" "${later_text}")
expect_run(0 "^$" to-binary "${WORK_DIR}/later.txt" "${WORK_DIR}/later.bin")
expect_run(0 "^$" to-text "${WORK_DIR}/later.bin" "${WORK_DIR}/later-again.txt")
file(READ "${WORK_DIR}/later-again.txt" after)
string(REPLACE "$100000000" "4294967296" expected "${later_text}")
if(NOT after STREQUAL expected)
    message(FATAL_ERROR "the UTF-8 form came back as:\n${after}")
endif()

set(bad "${WORK_DIR}/bad.txt")
file(WRITE "${bad}" "object Form1: TForm1\n  Left 182\nend\n")
expect_run(1 "^formconv: ${bad}: line 2, column 8: expected '=' after the property name, found '182'\n$"
           to-binary "${bad}" "${WORK_DIR}/bad.bin")
if(EXISTS "${WORK_DIR}/bad.bin")
    message(FATAL_ERROR "a failed conversion wrote its output")
endif()

expect_run(1 "^formconv: ${good}: offset 0: not a binary form stream \\(no TPF0 signature\\)\n$"
           to-text "${good}" "${WORK_DIR}/out.txt")
expect_run(1 "^formconv: ${WORK_DIR}/missing.txt: [^\n]+\n$"
           to-binary "${WORK_DIR}/missing.txt" "${WORK_DIR}/out.bin")
expect_run(1 "^formconv: ${WORK_DIR}/no/such/dir.bin: [^\n]+\n$"
           to-binary "${good}" "${WORK_DIR}/no/such/dir.bin")

expect_run(2 "^usage: formconv" to-binary "${good}")
expect_run(2 "^usage: formconv" convert "${good}" "${WORK_DIR}/out.bin")

execute_process(COMMAND "${FORMCONV}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: formconv" OR NOT err STREQUAL "")
    message(FATAL_ERROR "formconv --help: exit code ${rc}, stdout '${out}', stderr '${err}'")
endif()
