# Compiles the launcher's resource script into the object a Windows build links, reads the object
# back as a script with the same tool, and checks the icon group and the version record. The host's
# C compiler preprocesses the script, as a MinGW compiler would on Windows.
# cmake -DWINDRES=<windres> -DPREPROCESSOR=<C compiler> -DSCRIPT=<.rc> -DICON=<.ico> -DOBJECT=<.o> -P windowsresources.cmake

if(NOT EXISTS "${WINDRES}")
    message(FATAL_ERROR "x86_64-w64-mingw32-windres is missing: scripts/setup.sh installs it (binutils-mingw-w64-x86-64)")
endif()

execute_process(
    COMMAND ${WINDRES} --preprocessor=${PREPROCESSOR} --preprocessor-arg=-E --preprocessor-arg=-xc
        --preprocessor-arg=-DRC_INVOKED -i ${SCRIPT} -O coff -o ${OBJECT}
    RESULT_VARIABLE compiled ERROR_VARIABLE compile_errors)
if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} does not compile:\n${compile_errors}")
endif()
execute_process(
    COMMAND ${WINDRES} -J coff -O rc -i ${OBJECT}
    RESULT_VARIABLE read_back OUTPUT_VARIABLE resources ERROR_VARIABLE read_errors)
if(NOT read_back EQUAL 0)
    message(FATAL_ERROR "${OBJECT} cannot be read back:\n${read_errors}")
endif()

# One icon group holding one image: the committed icon's only picture, its bytes past the 6-byte
# header and the 16-byte directory entry.
file(SIZE ${ICON} icon_size)
math(EXPR image_size "${icon_size} - 22" OUTPUT_FORMAT HEXADECIMAL)
set(expected
    "RT_ICON"
    "RT_GROUP_ICON"
    "Has 1 elements"
    ", ${image_size}L, 1\t/* Element no 1"
    "FILEVERSION 3, 6, 4, 0"
    "PRODUCTVERSION 3, 6, 4, 0"
    "FILETYPE 0x1\n"
    "VALUE \"CompanyName\", \"\"\n"
    "VALUE \"FileDescription\", \"\"\n"
    "VALUE \"FileVersion\", \"3.6.4.0\"\n"
    "VALUE \"LegalCopyright\", \"\"\n"
    "VALUE \"OriginalFilename\", \"ombrel-launcher.exe\"\n"
    "VALUE \"ProductName\", \"ombrel-launcher\"\n"
    "VALUE \"ProductVersion\", \"3.6.4.0\"\n")
set(missing)
foreach(fragment IN LISTS expected)
    string(FIND "${resources}" "${fragment}" at)
    if(at EQUAL -1)
        list(APPEND missing "${fragment}")
    endif()
endforeach()
string(REGEX MATCHALL "RT_GROUP_ICON" groups "${resources}")
list(LENGTH groups group_count)
if(NOT group_count EQUAL 1)
    list(APPEND missing "exactly one icon group (found ${group_count})")
endif()
if(missing)
    list(JOIN missing "\n  " missing_lines)
    message(FATAL_ERROR "The launcher's resources lack:\n  ${missing_lines}\nRead back:\n${resources}")
endif()
message(STATUS "The launcher's icon group and version record compile and read back")
