# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DRULES=<layers.txt> -DSOURCE_DIR=<tree> -P CheckLayers.cmake
# Fails when a file of a folder includes "other/..." of a project folder that the folder's
# targets do not link: an include that runs back up the floors, or sideways.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${RULES} rules)
set(folders)
foreach(rule IN LISTS rules)
    string(REGEX MATCH "^([^:]+): ?(.*)$" _ "${rule}")
    set(folder ${CMAKE_MATCH_1})
    string(REPLACE " " ";" allowed_${folder} "${CMAKE_MATCH_2}")
    list(APPEND folders ${folder})
endforeach()

set(failures 0)
set(files_read 0)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        math(EXPR files_read "${files_read} + 1")
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
        foreach(line IN LISTS includes)
            string(REGEX MATCH "\"([^\"/]+)/" _ "${line}")
            set(target_folder ${CMAKE_MATCH_1})
            if(target_folder IN_LIST folders AND NOT target_folder STREQUAL folder AND
               NOT target_folder IN_LIST allowed_${folder})
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
                message(SEND_ERROR "${shown}: ${line}: ${folder}/ does not link ${target_folder}/ "
                                   "(it may include: ${allowed_${folder}})")
                math(EXPR failures "${failures} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()
if(files_read EQUAL 0)
    message(FATAL_ERROR "no source files found under ${SOURCE_DIR}")
endif()
message(STATUS "${files_read} files read, ${failures} includes against the link graph")
