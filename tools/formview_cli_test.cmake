# Runs formview --png as a documentation build does and checks its exit codes, its one-line
# messages, the notes on what it leaves unbound and the pictures it writes.
#   cmake -DFORMVIEW=path -DFORMCONV=path -DWORK_DIR=dir -P formview_cli_test.cmake

set(TOOL "${FORMVIEW}")
include("${CMAKE_CURRENT_LIST_DIR}/cli_expect.cmake")

# The width and height a PNG file states in its header.
function(png_size path out_var)
    file(READ "${path}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 w)
    string(SUBSTRING "${header}" 8 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    set(${out_var} "${w}x${h}" PARENT_SCOPE)
endfunction()

function(expect_no_picture path)
    file(GLOB left "${path}*")
    if(left)
        message(FATAL_ERROR "a refused run left files behind: ${left}")
    endif()
endfunction()

execute_process(COMMAND "${FORMVIEW}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: formview FORM" OR NOT err STREQUAL "")
    message(FATAL_ERROR "formview --help: exit code ${rc}, stdout '${out}', stderr '${err}'")
endif()

set(form "${WORK_DIR}/form.txt")
set(pic "${WORK_DIR}/form.png")
file(WRITE "${form}" "object Form1: TMyForm\n  Width = 200\n  Height = 120\n  Caption = 'Mine'\n"
                     "  object Button1: TButton\n    Left = 8\n    Top = 8\n    OnClick = Button1Click\n"
                     "  end\n  object Button2: TButton\n    Left = 8\n    Top = 40\n"
                     "    OnClick = Button1Click\n  end\nend\n")
foreach(usage "" "--png;${pic};--scale;4" "${form};--scale;2" "${form};${form}" "${form};--png"
              "${form};--colour")
    expect_run(2 "^usage: formview" ${usage})
endforeach()

# Standard input is read for a picture; a window follows a file, not a pipe.
execute_process(COMMAND "${FORMVIEW}" - --png "${WORK_DIR}/stdin.png" INPUT_FILE "${form}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK_DIR}/stdin.png")
    message(FATAL_ERROR "formview - --png: exit code ${rc}, stderr '${err}'")
endif()
expect_run(2 "^formview: -: a window follows a file" -)

# A form of a class of its own, without its code: its handler is named once, its events are
# left unbound, and the picture is the window's size (frame and caption bar included).
expect_run(0 "^formview: ${form}: no code for Button1Click: its event is left unbound\n$"
           "${form}" --png "${pic}")
png_size("${pic}" size)
if(NOT size STREQUAL "200x120")
    message(FATAL_ERROR "the picture is ${size}, not the form's 200x120")
endif()
expect_run(0 "" "${form}" --png "${WORK_DIR}/form3.png" --scale 3)
png_size("${WORK_DIR}/form3.png" size)
if(NOT size STREQUAL "600x360")
    message(FATAL_ERROR "the picture at scale 3 is ${size}, not 600x360")
endif()

# The binary form of the same description draws the same picture.
execute_process(COMMAND "${FORMCONV}" to-binary "${form}" "${WORK_DIR}/form.bin" RESULT_VARIABLE rc)
expect_run(0 "" "${WORK_DIR}/form.bin" --png "${WORK_DIR}/form-bin.png")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${pic}" "${WORK_DIR}/form-bin.png"
                RESULT_VARIABLE differ)
if(differ)
    message(FATAL_ERROR "the binary form draws another picture than its text")
endif()

# The program's form class is linked in, but its code would run on fields the form lacks.
file(WRITE "${WORK_DIR}/partial.txt" "object Form1: TForm1\n  object Panel1: TPanel\n  end\nend\n")
expect_run(0 "^formview: [^\n]*/partial.txt: TForm1 is linked in, but the form lacks its Panel2 \\(a TPanel\\), [^\n]*: shown as a plain form, without TForm1's code\n$"
           "${WORK_DIR}/partial.txt" --png "${WORK_DIR}/partial.png")

# Refusals: one line each, as formconv words them, and no picture.
set(out "${WORK_DIR}/refused.png")
file(WRITE "${WORK_DIR}/syntax.txt" "object Form1: TForm1\n  Left 182\nend\n")
expect_run(1 "^formview: ${WORK_DIR}/syntax.txt: line 2, column 8: expected '=' after the property name, found '182'\n$"
           "${WORK_DIR}/syntax.txt" --png "${out}")
file(WRITE "${WORK_DIR}/property.txt" "object Form1: TMyForm\n  object Button1: TButton\n    Colour = 5\n  end\nend\n")
expect_run(1 "^formview: ${WORK_DIR}/property.txt: Property Colour does not exist \\(Form1.Button1 at line 3, column 5\\)\n$"
           "${WORK_DIR}/property.txt" --png "${out}")
file(WRITE "${WORK_DIR}/class.txt" "object Form1: TMyForm\n  object Thing1: TThing\n  end\nend\n")
expect_run(1 "^formview: ${WORK_DIR}/class.txt: Class TThing not found \\(Form1.Thing1 at line 2, column 3\\)\n$"
           "${WORK_DIR}/class.txt" --png "${out}")
string(ASCII 6 six)
file(WRITE "${WORK_DIR}/cut.bin" "TPF0${six}TForm1")
expect_run(1 "^formview: ${WORK_DIR}/cut.bin: Unexpected end of stream \\([^\n]*offset [0-9]+\\)\n$"
           "${WORK_DIR}/cut.bin" --png "${out}")
file(WRITE "${WORK_DIR}/empty.txt" "object Form1: TMyForm\n  Width = 0\nend\n")
expect_run(1 "^formview: ${WORK_DIR}/empty.txt: the form is 0 x [0-9]+ pixels: nothing to draw\n$"
           "${WORK_DIR}/empty.txt" --png "${out}")
expect_run(1 "^formview: ${WORK_DIR}/missing.txt: No such file or directory\n$"
           "${WORK_DIR}/missing.txt" --png "${out}")
expect_run(1 "^formview: ${WORK_DIR}: Is a directory\n$" "${WORK_DIR}" --png "${out}")
expect_no_picture("${out}")
file(WRITE "${WORK_DIR}/plain.txt" "object Form1: TMyForm\nend\n")
expect_run(1 "^formview: ${WORK_DIR}/no/such.png: No such file or directory\n$"
           "${WORK_DIR}/plain.txt" --png "${WORK_DIR}/no/such.png")
