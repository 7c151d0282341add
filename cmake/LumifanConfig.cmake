# The package configuration of an installed copy: find_package(Lumifan) reads it.
# The libraries are static, so the system libraries they were built with must be found
# again here for the program that links them.
include(CMakeFindDependencyMacro)

find_dependency(PkgConfig)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_dependency(SDL2)
find_dependency(X11)

include("${CMAKE_CURRENT_LIST_DIR}/LumifanTargets.cmake")
