# Installs the build tree into a fresh prefix, then configures, builds and runs the consumer
# project against that installed copy alone, as another project would use the components.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... [-DSANITIZE=ON] -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${status}): ${command}")
    endif()
endfunction()

set(prefix "${WORK_DIR}/prefix")
set(build "${WORK_DIR}/consumer")
file(REMOVE_RECURSE "${WORK_DIR}")

run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
# Every installed header on its own in a source file: each must compile with only the
# installed copy around it, so none may lean on a header that stayed behind.
set(header_dir "${WORK_DIR}/headers")
file(GLOB_RECURSE headers RELATIVE "${prefix}/include" "${prefix}/include/*.h")
foreach(header ${headers})
    string(MAKE_C_IDENTIFIER "${header}" name)
    file(WRITE "${header_dir}/${name}.cpp" "#include \"${header}\"\n")
endforeach()
set(flags "")
if(SANITIZE)
    # The installed libraries are instrumented; the program that links them must be too.
    set(flags "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined"
              "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
endif()
run("${CMAKE_COMMAND}" -S "${CONSUMER_DIR}" -B "${build}" -G Ninja
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DHEADER_DIR=${header_dir}" ${flags})
run("${CMAKE_COMMAND}" --build "${build}")
run("${build}/consumer")
