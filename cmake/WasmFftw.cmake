# SPDX-License-Identifier: GPL-3.0-or-later
# FFTW for the WebAssembly build: Debian's source built with Emscripten once into this build
# folder (scripts/build-fftw-wasm.sh) and reused by every build after it, as the target
# tavon_wasm_fftw3.
set(wasm_fftw ${CMAKE_BINARY_DIR}/third-party/fftw)
if(NOT EXISTS ${wasm_fftw}/lib/libfftw3.a)
    message(STATUS "Building FFTW for WebAssembly into ${wasm_fftw}")
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-fftw-wasm.sh ${wasm_fftw}
                    RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
        message(FATAL_ERROR "FFTW for WebAssembly could not be built (scripts/build-fftw-wasm.sh)")
    endif()
endif()
add_library(tavon_wasm_fftw3 STATIC IMPORTED)
set_target_properties(tavon_wasm_fftw3 PROPERTIES IMPORTED_LOCATION ${wasm_fftw}/lib/libfftw3.a
                      INTERFACE_INCLUDE_DIRECTORIES ${wasm_fftw}/include)
