# Build-time half of ombrel_unity_build (OmbrelUnity.cmake): reads the moc outputs that AUTOMOC
# lists in mocs_compilation.cpp and writes, for each unity chunk, the include file of the outputs
# whose header belongs to it. Files are rewritten only when their content changes, so a chunk is
# recompiled only when its own moc outputs come or go.
#   -DMOCS=<mocs_compilation.cpp> -DMAP=<header|chunk lines> -DOUT_DIR=<dir> -DLAST_GROUP=<n>

file(STRINGS ${MAP} map_lines)
foreach(line IN LISTS map_lines)
    string(FIND "${line}" "|" bar REVERSE)
    string(SUBSTRING "${line}" 0 ${bar} header)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${line}" ${after} -1 group)
    set("group_of_${header}" ${group})
endforeach()

foreach(group RANGE ${LAST_GROUP})
    set(text_${group} "// Generated: the moc output of this unity chunk's headers.\n")
endforeach()

get_filename_component(autogen_dir ${MOCS} DIRECTORY)
file(STRINGS ${MOCS} includes REGEX "^#include \"")
foreach(include IN LISTS includes)
    string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" moc_file "${include}")
    get_filename_component(moc_file ${moc_file} ABSOLUTE BASE_DIR ${autogen_dir})
    # The moc output includes its header first, by a path relative to itself.
    file(STRINGS ${moc_file} header_include REGEX "^#include \"" LIMIT_COUNT 1)
    string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" header "${header_include}")
    get_filename_component(moc_dir ${moc_file} DIRECTORY)
    get_filename_component(header ${header} ABSOLUTE BASE_DIR ${moc_dir})
    file(REAL_PATH ${header} header)
    if(DEFINED "group_of_${header}")
        set(group ${group_of_${header}})
    else()
        set(group ${LAST_GROUP}) # a header the configuration has not seen yet
    endif()
    string(APPEND text_${group} "#include \"${moc_file}\"\n")
endforeach()

foreach(group RANGE ${LAST_GROUP})
    set(file ${OUT_DIR}/mocs_${group}.cpp)
    set(old "")
    if(EXISTS ${file})
        file(READ ${file} old)
    endif()
    if(NOT old STREQUAL text_${group})
        file(WRITE ${file} "${text_${group}}")
    endif()
endforeach()
