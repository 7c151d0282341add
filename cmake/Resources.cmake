# Embedding files in executables as named resources (see vcl/core/resources.h), and turning the
# text form descriptions of the source tree into binary form resources at build time.
#
#   vcl_add_resource(TARGET NAME TYPE FILE)  embeds FILE in TARGET as resource NAME of TYPE
#   vcl_add_form(TARGET NAME TEXTFORM)       converts TEXTFORM with formconv and embeds the
#                                            binary form stream as resource NAME of RCDATA
#
# Call them in the directory that defines TARGET, an executable or a static library; relative
# paths are taken from that directory. Nothing in a program calls a registrar, so the linker
# would leave a library's registrar out: a library names each of its registrars as an
# undefined symbol in its interface link options, which pull the registrar into every program
# that links the library, also through an installed and exported target.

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
        "} // namespace\n\n"
        "extern \"C\" {\n"
        "extern const vcl::TResourceRegistrar ${VCL_RES_SYMBOL};\n"
        "const vcl::TResourceRegistrar ${VCL_RES_SYMBOL}(\"${VCL_RES_NAME}\", \"${VCL_RES_TYPE}\", data, ${size});\n"
        "}\n")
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
    if(NOT kind STREQUAL "EXECUTABLE" AND NOT kind STREQUAL "STATIC_LIBRARY")
        message(FATAL_ERROR "vcl_add_resource: ${target} is neither an executable nor a static library")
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
    string(MAKE_C_IDENTIFIER "vcl_resource_${target}_${type}_${name}" symbol)
    add_custom_command(
        OUTPUT "${source}"
        COMMAND "${CMAKE_COMMAND}" "-DVCL_RES_IN=${file}" "-DVCL_RES_OUT=${source}"
                "-DVCL_RES_NAME=${name}" "-DVCL_RES_TYPE=${type}" "-DVCL_RES_SYMBOL=${symbol}"
                -P "${VCL_RESOURCES_SCRIPT}"
        DEPENDS "${file}" "${VCL_RESOURCES_SCRIPT}"
        COMMENT "Embedding ${name} (${type}) in ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE "${source}")
    if(kind STREQUAL "STATIC_LIBRARY")
        target_link_libraries(${target} PUBLIC vcl_core)
        target_link_options(${target} INTERFACE "LINKER:--undefined=${symbol}")
    else()
        target_link_libraries(${target} PRIVATE vcl_core)
    endif()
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
