# Each library shows its consumers the headers of its own source folder, as "folder/Name.h",
# and nothing else of the source tree: a file that includes a header of a layer it does not
# link fails to compile, instead of relying on discipline. The build tree holds, per folder,
# an include root with one link to that folder.
function(tavon_public_headers target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${folder})
    if(NOT EXISTS ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
