# SPDX-License-Identifier: GPL-3.0-or-later
# The header-only libraries the core uses, from Debian's packages: fmt and fast_float (doubles
# as text where the standard library has no conversion, libfmt-dev and libfast-float-dev) and
# nlohmann's JSON (the experiment's schema, nlohmann-json3-dev) and Eigen (Crank–Nicolson's
# solver where LAPACK does not build, libeigen3-dev). They are seen through a
# folder of their own, so that a cross build (WebAssembly) finds them without the system's
# other headers; the target tavon_header_only gives it.
set(header_only ${CMAKE_BINARY_DIR}/header-only)
foreach(header fmt/format.h fast_float/fast_float.h nlohmann/json.hpp Eigen/SparseLU)
    get_filename_component(name ${header} DIRECTORY)
    find_path(${name}_include ${header} HINTS /usr/include /usr/include/eigen3
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    if(NOT EXISTS ${header_only}/${name})
        file(MAKE_DIRECTORY ${header_only})
        file(CREATE_LINK ${${name}_include}/${name} ${header_only}/${name} SYMBOLIC)
    endif()
endforeach()
add_library(tavon_header_only INTERFACE)
target_include_directories(tavon_header_only SYSTEM INTERFACE ${header_only})
