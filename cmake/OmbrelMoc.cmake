# AUTOMOC hands moc every include folder of a target, the compiler's own ones too (the C++
# standard library, /usr/include). moc then opens and preprocesses the whole standard library
# behind every Qt header, about a fifth of its time, though nothing there declares a Q_OBJECT
# class or changes what moc writes: its output is the same without them. moc is run through a
# small generated wrapper that drops those folders from its command line.
if(NOT CMAKE_HOST_UNIX OR NOT TARGET Qt5::moc)
    return()
endif()
get_target_property(OMBREL_REAL_MOC Qt5::moc IMPORTED_LOCATION)
set(_patterns)
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND _patterns "-I${dir}")
endforeach()
if(NOT OMBREL_REAL_MOC OR NOT _patterns)
    return()
endif()
list(JOIN _patterns "|" OMBREL_MOC_DROPPED_PATTERNS)
set(_wrapper ${CMAKE_BINARY_DIR}/moc-without-system-includes.sh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-without-system-includes.sh.in ${_wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set_target_properties(Qt5::moc PROPERTIES IMPORTED_LOCATION ${_wrapper})
