# Unity build of a large target whose moc output is compiled with its classes' own sources.
#
# AUTOMOC gathers the moc output of every header into one compilation unit (mocs_compilation.cpp),
# the longest single step of the library's build, compiled alone at its end. Here that unit is not
# compiled: the sources are grouped into unity chunks of about the same cost, and each header's
# moc output joins the chunk of the source of the same name in the same folder (else the first
# source of its folder), where its header is already parsed. AUTOMOC still decides what needs moc,
# runs it and tracks its dependencies; a small script (OmbrelMocGroups.cmake) reads the list that
# AUTOMOC writes and gives each chunk an include file of its moc outputs, so a class that gains or
# loses Q_OBJECT needs no new configuration.
#
# ombrel_unity_build(<target> [CHUNK_COST <bytes>])
#   CHUNK_COST: the estimated cost of one chunk, in bytes of source (see _ombrel_unity_cost).

set(_OMBREL_MOC_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OmbrelMocGroups.cmake)

# The compile cost of a source, in bytes: its own size, plus an estimate of the moc output of the
# header of the same name, which costs far less per byte than hand-written code (roughly
# 1/40) but is large for families declared by macros (one class per line).
function(_ombrel_unity_cost source out_var)
    file(SIZE ${source} cost)
    get_filename_component(dir ${source} DIRECTORY)
    get_filename_component(base ${source} NAME_WE)
    if(EXISTS ${dir}/${base}.h)
        math(EXPR cost "${cost} + ${_ombrel_header_cost_${dir}/${base}.h}")
    endif()
    set(${out_var} ${cost} PARENT_SCOPE)
endfunction()

function(_ombrel_header_cost header out_var)
    file(SIZE ${header} size)
    file(STRINGS ${header} classes REGEX "^[ \t]*Q_(OBJECT|GADGET)")
    list(LENGTH classes count)
    # moc writes about 2.5 kB per class and three bytes per header byte; 1/40 of that.
    math(EXPR cost "${count} * 64 + ${size} / 13")
    if(count EQUAL 0)
        set(cost 0)
    endif()
    set(${out_var} ${cost} PARENT_SCOPE)
endfunction()

function(ombrel_unity_build target)
    cmake_parse_arguments(U "" "CHUNK_COST" "" ${ARGN})
    if(NOT U_CHUNK_COST)
        set(U_CHUNK_COST 40000)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
    if(NOT autogen_dir)
        set(autogen_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen)
    endif()

    set(cpp_sources)
    set(headers)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.cpp$")
            list(APPEND cpp_sources ${source})
        elseif(source MATCHES "\\.h$")
            list(APPEND headers ${source})
            _ombrel_header_cost(${source} cost)
            set(_ombrel_header_cost_${source} ${cost})
        endif()
    endforeach()

    # Chunks in source order (a folder's sources together share most of their includes), cut
    # where the running cost passes the next multiple of an even share.
    set(total 0)
    foreach(source IN LISTS cpp_sources)
        _ombrel_unity_cost(${source} cost)
        set(_cost_${source} ${cost})
        math(EXPR total "${total} + ${cost}")
    endforeach()
    math(EXPR chunks "(${total} + ${U_CHUNK_COST} - 1) / ${U_CHUNK_COST}")
    if(chunks LESS 1)
        set(chunks 1)
    endif()
    math(EXPR last_group "${chunks} - 1")
    set(running 0)
    set(group 0)
    foreach(source IN LISTS cpp_sources)
        # A chunk starts once the sources before it reach its share of the total.
        math(EXPR next_start "${total} * (${group} + 1) / ${chunks}")
        if(running GREATER_EQUAL next_start AND group LESS last_group)
            math(EXPR group "${group} + 1")
        endif()
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}_${group})
        set(_group_of_${source} ${group})
        get_filename_component(dir ${source} DIRECTORY)
        if(NOT DEFINED _first_group_of_${dir})
            set(_first_group_of_${dir} ${group})
        endif()
        math(EXPR running "${running} + ${_cost_${source}}")
    endforeach()

    # Every header's chunk, whether or not it needs moc today.
    set(map_text "")
    foreach(header IN LISTS headers)
        get_filename_component(dir ${header} DIRECTORY)
        get_filename_component(base ${header} NAME_WE)
        if(DEFINED _group_of_${dir}/${base}.cpp)
            set(group ${_group_of_${dir}/${base}.cpp})
        elseif(DEFINED _first_group_of_${dir})
            set(group ${_first_group_of_${dir}})
        else()
            set(group ${last_group})
        endif()
        file(REAL_PATH ${header} real_header)
        string(APPEND map_text "${real_header}|${group}\n")
    endforeach()
    set(groups_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_mocgroups)
    file(CONFIGURE OUTPUT ${groups_dir}/headers.txt CONTENT "${map_text}" @ONLY)

    set(group_files)
    foreach(group RANGE ${last_group})
        set(file ${groups_dir}/mocs_${group}.cpp)
        list(APPEND group_files ${file})
        set_source_files_properties(${file} PROPERTIES GENERATED ON SKIP_AUTOGEN ON UNITY_GROUP ${target}_${group})
    endforeach()
    add_custom_command(OUTPUT ${group_files}
        COMMAND ${CMAKE_COMMAND} -DMOCS=${autogen_dir}/mocs_compilation.cpp -DMAP=${groups_dir}/headers.txt
                -DOUT_DIR=${groups_dir} -DLAST_GROUP=${last_group} -P ${_OMBREL_MOC_GROUPS_SCRIPT}
        DEPENDS ${autogen_dir}/mocs_compilation.cpp ${groups_dir}/headers.txt ${_OMBREL_MOC_GROUPS_SCRIPT}
        COMMENT "Sharing the moc output of ${target} among its unity chunks"
        VERBATIM)
    target_sources(${target} PRIVATE ${group_files})
    set_source_files_properties(${autogen_dir}/mocs_compilation.cpp PROPERTIES HEADER_FILE_ONLY ON)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
