# SPDX-License-Identifier: GPL-3.0-or-later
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
    tavon_layer(${target} ${folder})
endfunction()

# Records that target is built from folder, for the include check below. Libraries record
# themselves through tavon_public_headers; programs call this.
function(tavon_layer target folder)
    set_property(GLOBAL APPEND PROPERTY TAVON_LAYER_TARGETS ${target})
    set_property(GLOBAL PROPERTY TAVON_LAYER_FOLDER_${target} ${folder})
endfunction()

# The compiler sees only what a source file includes; a header included by no file of its own
# library could still name a folder above it. So the link graph is written out, folder by
# folder (a folder may include the folders of everything its targets link, directly or
# not), and the test Layers.EveryIncludePointsDownTheLinkGraph reads every file against it.
function(tavon_write_layer_rules file)
    get_property(targets GLOBAL PROPERTY TAVON_LAYER_TARGETS)
    set(folders)
    foreach(target IN LISTS targets)
        get_property(folder GLOBAL PROPERTY TAVON_LAYER_FOLDER_${target})
        list(APPEND folders ${folder})
        # The registered targets this one reaches through its links.
        set(pending ${target})
        set(seen)
        while(pending)
            list(POP_FRONT pending current)
            foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
                get_target_property(links ${current} ${property})
                foreach(link IN LISTS links)
                    if(link IN_LIST targets AND NOT link IN_LIST seen)
                        list(APPEND seen ${link})
                        list(APPEND pending ${link})
                    endif()
                endforeach()
            endforeach()
        endwhile()
        foreach(link IN LISTS seen)
            get_property(below GLOBAL PROPERTY TAVON_LAYER_FOLDER_${link})
            if(NOT below STREQUAL folder)
                list(APPEND allowed_${folder} ${below})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    list(SORT folders)
    set(lines)
    foreach(folder IN LISTS folders)
        set(allowed ${allowed_${folder}})
        if(allowed)
            list(REMOVE_DUPLICATES allowed)
            list(SORT allowed)
        endif()
        list(JOIN allowed " " allowed_text)
        string(APPEND lines "${folder}: ${allowed_text}\n")
    endforeach()
    file(WRITE ${file} "${lines}")
endfunction()
