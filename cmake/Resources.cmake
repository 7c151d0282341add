# Embedding files in executables as named resources (see vcl/core/resources.h), and turning the
# text form descriptions of the source tree into binary form resources at build time.
#
#   vcl_add_resource(TARGET NAME TYPE FILE)  embeds FILE in TARGET as resource NAME of TYPE
#   vcl_add_form(TARGET NAME TEXTFORM)       converts TEXTFORM with formconv and embeds the
#                                            binary form stream as resource NAME of RCDATA
#
# Call them in the directory that defines TARGET, an executable: a registrar inside a static
# library would be dropped by the linker. Relative paths are taken from that directory.

if(CMAKE_SCRIPT_MODE_FILE)
    # Run by the build: writes the C++ source holding the bytes of one resource.
    file(READ "${VCL_RES_IN}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
    string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
    # The trailing 0 keeps the array non-empty for an empty file; it is not counted in size.
    file(WRITE "${VCL_RES_OUT}"
        "// Generated from ${VCL_RES_IN} at build time.\n"
        "#include \"vcl/core/resources.h\"\n\n"
        "namespace {\n"
        "const std::uint8_t data[] = {\n    ${bytes}0};\n"
        "const vcl::TResourceRegistrar registrar(\"${VCL_RES_NAME}\", \"${VCL_RES_TYPE}\", data, ${size});\n"
        "} // namespace\n")
    return()
endif()

set(VCL_RESOURCES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(vcl_add_resource target name type file)
    foreach(word "${name}" "${type}")
        if(NOT word MATCHES "^[A-Za-z0-9_]+$")
            message(FATAL_ERROR "vcl_add_resource: '${word}' is not a valid resource name or type")
        endif()
    endforeach()
    get_target_property(kind ${target} TYPE)
    if(NOT kind STREQUAL "EXECUTABLE")
        message(FATAL_ERROR "vcl_add_resource: ${target} is not an executable")
    endif()
    string(TOUPPER "${type}/${name}" key)
    get_target_property(embedded ${target} VCL_RESOURCES)
    if(embedded AND key IN_LIST embedded)
        message(FATAL_ERROR "vcl_add_resource: ${target} already holds resource ${name} of type ${type}")
    endif()
    set_property(TARGET ${target} APPEND PROPERTY VCL_RESOURCES "${key}")

    get_filename_component(file "${file}" ABSOLUTE)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/vcl_resources")
    set(source "${dir}/${target}_${type}_${name}.cpp")
    file(MAKE_DIRECTORY "${dir}")
    add_custom_command(
        OUTPUT "${source}"
        COMMAND "${CMAKE_COMMAND}" "-DVCL_RES_IN=${file}" "-DVCL_RES_OUT=${source}"
                "-DVCL_RES_NAME=${name}" "-DVCL_RES_TYPE=${type}" -P "${VCL_RESOURCES_SCRIPT}"
        DEPENDS "${file}" "${VCL_RESOURCES_SCRIPT}"
        COMMENT "Embedding ${name} (${type}) in ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE "${source}")
    target_link_libraries(${target} PRIVATE vcl_core)
endfunction()

function(vcl_add_form target name textform)
    get_filename_component(textform "${textform}" ABSOLUTE)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/vcl_resources")
    set(binary "${dir}/${target}_${name}.bin")
    file(MAKE_DIRECTORY "${dir}")
    add_custom_command(
        OUTPUT "${binary}"
        COMMAND formconv to-binary "${textform}" "${binary}"
        DEPENDS formconv "${textform}"
        COMMENT "Converting form ${textform}"
        VERBATIM)
    vcl_add_resource(${target} ${name} RCDATA "${binary}")
endfunction()
