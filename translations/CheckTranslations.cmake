# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a text in the code has no English translation, or when tavon_en.ts translates a
# text that the code no longer has: runs lupdate on a copy of the translation file and looks
# for what it marks unfinished, vanished or obsolete. The translation file itself is left as
# it is. Usage:
#   cmake -DLUPDATE=<lupdate> -DTS_FILE=<tavon_en.ts> -DSOURCE_LIST=<file of sources>
#         -DOPTIONS=<lupdate options> -DWORK_DIR=<scratch folder> -P CheckTranslations.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(ts_name ${TS_FILE} NAME)
set(copy ${WORK_DIR}/${ts_name})
file(COPY_FILE ${TS_FILE} ${copy})
execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${SOURCE_LIST} -ts ${copy}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
if(output MATCHES "[Ww]arning|[Ee]rror")
    message(FATAL_ERROR "lupdate reports:\n${output}")
endif()

file(READ ${copy} ts)
set(problems "")
string(REGEX MATCHALL "<message>[^<]*<source>[^<]*</source>[^<]*<translation type=\"(unfinished|vanished|obsolete)\""
       messages "${ts}")
foreach(message IN LISTS messages)
    string(REGEX REPLACE ".*<source>([^<]*)</source>.*type=\"([a-z]+)\"" "  \\2: \\1" line "${message}")
    string(APPEND problems "${line}\n")
endforeach()
if(problems)
    message(FATAL_ERROR "${ts_name} is not up to date with the code (unfinished: a text without "
            "an English translation; vanished or obsolete: a translated text the code no longer "
            "has). Run 'cmake --build <build folder> --target update_translations', translate "
            "in Qt Linguist or in the file, and drop what vanished:\n${problems}")
endif()
message(STATUS "${ts_name}: every text in the code is translated")
