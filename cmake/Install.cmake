# Installing the libraries for other CMake projects:
#
#   find_package(Lumifan REQUIRED)
#   target_link_libraries(app PRIVATE Lumifan::lumifan)
#
# Each library's folder names its public headers and installs itself with
#
#   vcl_install_library(TARGET HEADERS header.h ...)
#
# which makes the headers the target's header set (found as "folder/header.h" from the
# source root here and from the include directory once installed) and puts the library in
# the exported set. A header a library keeps to itself (the window system's shared state,
# what the standard controls share, the SDL adapter's insides) is simply not named; an
# installed header may include installed ones only, which tests/install checks by compiling
# each on its own against the installed copy. vcl_install_package(), called once at the end, writes the package
# configuration that recreates the targets as Lumifan::<target>.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(LUMIFAN_EXPORT LumifanTargets)
set(LUMIFAN_CONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Lumifan")

function(vcl_install_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS")
    if(NOT arg_HEADERS)
        message(FATAL_ERROR "vcl_install_library: ${target} names no public headers")
    endif()
    target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS "${PROJECT_SOURCE_DIR}"
                   FILES ${arg_HEADERS})
    install(TARGETS ${target} EXPORT ${LUMIFAN_EXPORT}
            ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
            FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
endfunction()

function(vcl_install_package)
    install(EXPORT ${LUMIFAN_EXPORT} NAMESPACE Lumifan:: DESTINATION "${LUMIFAN_CONFIG_DIR}")
    write_basic_package_version_file("${PROJECT_BINARY_DIR}/LumifanConfigVersion.cmake"
                                     VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
    install(FILES "${PROJECT_SOURCE_DIR}/cmake/LumifanConfig.cmake"
                  "${PROJECT_BINARY_DIR}/LumifanConfigVersion.cmake"
            DESTINATION "${LUMIFAN_CONFIG_DIR}")
endfunction()
