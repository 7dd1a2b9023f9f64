# How the library and the programs are linked. Every start of every program pays for what the
# dynamic loader does with them: the symbols it looks up and the pointers it relocates (each
# relocated page of data is copied on write), and the libraries it loads.
include(CheckLinkerFlag)

set(_ombrel_library_exports ${CMAKE_CURRENT_LIST_DIR}/ombrel-library.map)

set(_ombrel_elf_linker OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(_ombrel_elf_linker ON)
    # Optimised symbol hash tables; no dependency on a library that nothing uses.
    add_link_options(LINKER:-O1 LINKER:--as-needed)
    # Relative relocations packed into a compact table (DT_RELR: binutils 2.38 and glibc 2.36 on).
    check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" OMBREL_LINKER_PACKS_RELATIVE_RELOCS)
    if(OMBREL_LINKER_PACKS_RELATIVE_RELOCS)
        add_link_options(LINKER:-z,pack-relative-relocs)
    endif()
endif()

# ombrel_shared_library_linking(<target>): a shared library whose references to its own functions
# and data (calls, vtables, type infos, meta-objects) are bound inside it at link time instead of
# by the loader at every start. Sound because every user is position-independent (Qt requires
# -fPIC of them), so no program holds a copy-relocated duplicate of the library's data; where a
# program compiles its own copy of vague-linkage data from a header (a template's vtable, a cached
# value in an inline function), the two copies are equal and nothing compares their addresses
# (type infos compare by name). Every symbol stays exported but the compiler's copies of constant
# data listed in ombrel-library.map, which only cost look-ups at start. Inline member functions
# are not hidden (-fvisibility-inlines-hidden): gcc's speculative devirtualization in a user of a
# class template whose vtable only the library instantiates (ObjectListModel<T>::rowCount reached
# through ObjectListModelBase::length()) refers to the library's copy, which must then be visible.
function(ombrel_shared_library_linking target)
    if(_ombrel_elf_linker)
        target_link_options(${target} PRIVATE LINKER:-Bsymbolic
                            LINKER:--version-script=${_ombrel_library_exports})
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_ombrel_library_exports})
        # A symbol the library uses but defines nowhere (a template defined in one source and
        # used by another, which a unity chunk happened to hold together) fails here, not at the
        # link of every program. Sanitizer runtimes are linked into the programs only.
        if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize" AND NOT OMBREL_FUZZ)
            target_link_options(${target} PRIVATE LINKER:--no-undefined)
        endif()
    endif()
endfunction()

# ombrel_directory_links_with_gold(): the programs of the calling folder (and of its subfolders
# added after the call) link with gold where the toolchain has it, about three times faster than
# the default linker: for the many test programs, which nobody ships. Gold does not pack relative
# relocations, which only matter to how fast a shipped program starts.
function(ombrel_directory_links_with_gold)
    check_linker_flag(CXX "-fuse-ld=gold" OMBREL_LINKER_GOLD)
    if(NOT OMBREL_LINKER_GOLD)
        return()
    endif()
    get_property(_link_options DIRECTORY PROPERTY LINK_OPTIONS)
    list(REMOVE_ITEM _link_options "LINKER:-z,pack-relative-relocs")
    list(APPEND _link_options -fuse-ld=gold)
    set_property(DIRECTORY PROPERTY LINK_OPTIONS ${_link_options})
endfunction()
