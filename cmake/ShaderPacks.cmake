# ombrel_add_shader_packs(<target> PREFIX <resource folder> SOURCES <version 440 sources...>)
# Bakes each source at build time into the Qt 5.15 shader pack Qt Quick loads under its rendering
# hardware interface (tools/shader-pack, over glslangValidator and spirv-cross), and compiles the
# packs into <target>'s resources as <PREFIX>/<the source's file name>. The packs and their
# collection live in the build folder only.

find_program(OMBREL_GLSLANG_VALIDATOR glslangValidator)
find_program(OMBREL_SPIRV_CROSS spirv-cross)

function(ombrel_add_shader_packs target)
    cmake_parse_arguments(P "" "PREFIX" "SOURCES" ${ARGN})
    if(NOT OMBREL_GLSLANG_VALIDATOR OR NOT OMBREL_SPIRV_CROSS)
        message(FATAL_ERROR "The shader packs need glslangValidator (package glslang-tools) and "
                            "spirv-cross (package spirv-cross): run scripts/setup.sh")
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/shaderpacks)
    set(entries "")
    foreach(source IN LISTS P_SOURCES)
        get_filename_component(name ${source} NAME)
        add_custom_command(OUTPUT ${dir}/${name}
            COMMAND shader-pack --glslang ${OMBREL_GLSLANG_VALIDATOR} --spirv-cross ${OMBREL_SPIRV_CROSS}
                    --output ${dir}/${name} ${source}
            DEPENDS ${source} shader-pack
            COMMENT "Baking the shader pack ${P_PREFIX}/${name}"
            VERBATIM)
        string(APPEND entries "        <file>${name}</file>\n")
    endforeach()
    # Written when it changes only, so that a configure run does not rebuild the bundle.
    file(CONFIGURE OUTPUT ${dir}/shaderpacks.qrc @ONLY CONTENT
        "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/${P_PREFIX}\">\n${entries}    </qresource>\n</RCC>\n")
    # The collection names the packs, so rcc depends on them and runs once they are baked.
    qt5_add_resources(compiled ${dir}/shaderpacks.qrc)
    # rcc's output is plain data with file-local initialisers: alone, and without the headers.
    set_source_files_properties(${compiled} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
    target_sources(${target} PRIVATE ${compiled})
endfunction()
