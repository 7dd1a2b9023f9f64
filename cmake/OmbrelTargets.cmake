# Helpers shared by tests/, bench/ and tools/.

set(OMBREL_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "QT_QUICK_BACKEND=software"
    "LC_ALL=C.UTF-8"
    "QT_LOGGING_RULES=qt.qpa.*=false")

# _ombrel_add_xvfb_test(<name> <timeout> <env list> <command...>)
# Runs the command under a virtual X server with the OpenGL back end, for pixel checks.
function(_ombrel_add_xvfb_test name timeout env)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${ARGN})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=xcb;${env}" TIMEOUT ${timeout}
        RESOURCE_LOCK xvfb LABELS xvfb) # parallel `xvfb-run -a` runs race for the same display
endfunction()

# ombrel_test_compile_settings(<target>): a target compiled from tests' sources reuses the test
# support's precompiled <QtTest>. AUTOMOC's unit of a test program holds nothing but what no source
# included itself (usually nothing): it is compiled without the precompiled header, whose loading
# alone costs more than such a unit.
function(ombrel_test_compile_settings target)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ombrel-test-support)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        PROPERTIES GENERATED ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# _ombrel_add_function_tests(<name> <program> <timeout> <env> <args> <functions...>)
# One CTest test per test function of a program, <name>_<function> (a Quick Test's "Case::function"
# named <name>_function), so that CTest runs the functions of a long program side by side, and
# <name>_functions, which fails when the program has a function the list leaves out.
function(_ombrel_add_function_tests name program timeout env args)
    set(_shorts)
    foreach(function IN LISTS ARGN)
        string(REGEX REPLACE "^.*::" "" _short ${function})
        list(APPEND _shorts ${_short})
        add_test(NAME ${name}_${_short} COMMAND ${program} ${args} ${function})
        set_tests_properties(${name}_${_short} PROPERTIES
            ENVIRONMENT "${OMBREL_TEST_ENVIRONMENT};${env}"
            TIMEOUT ${timeout})
    endforeach()
    add_test(NAME ${name}_functions COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} "-DARGS=${args}"
        "-DFUNCTIONS=${ARGN}" -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OmbrelCheckTestFunctions.cmake)
    set_tests_properties(${name}_functions PROPERTIES ENVIRONMENT "${OMBREL_TEST_ENVIRONMENT};${env}")
    set_property(TARGET ${name} PROPERTY OMBREL_TEST_FUNCTIONS ${_shorts})
endfunction()

# ombrel_add_test(NAME <name> SOURCES <files...> [LIBS <libs...>] [ENV <VAR=value...>] [TIMEOUT <s>] [XVFB]
#                 [FUNCTIONS <test functions...>])
# One Qt Test executable registered with CTest, linked with the library and the test support code.
# XVFB runs it under a virtual X server (see above) instead of the headless platform. FUNCTIONS
# registers one CTest test per test function instead, <name>_<function>, so that CTest runs the
# functions of a long program side by side, and <name>_functions, which fails when the program has
# a function the list leaves out.
function(ombrel_add_test)
    cmake_parse_arguments(T "XVFB" "NAME;TIMEOUT" "SOURCES;LIBS;ENV;ARGS;FUNCTIONS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ombrel ombrel-test-support Qt5::Test ${T_LIBS})
    ombrel_test_compile_settings(${T_NAME})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    if(T_XVFB)
        _ombrel_add_xvfb_test(${T_NAME} ${T_TIMEOUT} "${T_ENV}" $<TARGET_FILE:${T_NAME}> ${T_ARGS})
    elseif(T_FUNCTIONS)
        _ombrel_add_function_tests(${T_NAME} $<TARGET_FILE:${T_NAME}> ${T_TIMEOUT} "${T_ENV}" "${T_ARGS}" ${T_FUNCTIONS})
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
        set_tests_properties(${T_NAME} PROPERTIES
            ENVIRONMENT "${OMBREL_TEST_ENVIRONMENT};${T_ENV}"
            TIMEOUT ${T_TIMEOUT})
    endif()
endfunction()

# ombrel_add_quick_test(NAME <name> SOURCES <runner.cpp...> QML_DIR <dir> [ENV ...] [XVFB]
#                       [FUNCTIONS <Case::test_function...>])
# A Qt Quick Test runner (QUICK_TEST_MAIN_WITH_SETUP) over the tst_*.qml files of QML_DIR.
# XVFB runs it under a virtual X server, FUNCTIONS one CTest test per function, as for ombrel_add_test.
# Runners made of the same sources (one per folder of QML tests run in several ways) compile them
# once, as an object library that each runner links.
function(ombrel_add_quick_test)
    cmake_parse_arguments(T "XVFB" "NAME;QML_DIR;TIMEOUT" "SOURCES;LIBS;ENV;FUNCTIONS" ${ARGN})
    string(MD5 _key "${T_SOURCES};${T_LIBS}")
    string(SUBSTRING ${_key} 0 12 _key)
    set(_runner ombrel-quick-runner-${_key})
    if(NOT TARGET ${_runner})
        add_library(${_runner} OBJECT ${T_SOURCES})
        target_link_libraries(${_runner} PUBLIC ombrel ombrel-test-support Qt5::QuickTest Qt5::Test ${T_LIBS})
        ombrel_test_compile_settings(${_runner})
    endif()
    add_executable(${T_NAME} $<TARGET_OBJECTS:${_runner}>)
    target_link_libraries(${T_NAME} PRIVATE ${_runner})
    # The runner picks up every tst_*.qml under QML_DIR, subfolders included.
    get_filename_component(_qml_dir ${T_QML_DIR} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY OMBREL_QUICK_TEST_DIRS ${_qml_dir})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    if(T_XVFB)
        _ombrel_add_xvfb_test(${T_NAME} ${T_TIMEOUT} "${T_ENV}" $<TARGET_FILE:${T_NAME}> -input ${T_QML_DIR})
    elseif(T_FUNCTIONS)
        _ombrel_add_function_tests(${T_NAME} $<TARGET_FILE:${T_NAME}> ${T_TIMEOUT} "${T_ENV}" "-input;${T_QML_DIR}" ${T_FUNCTIONS})
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} -input ${T_QML_DIR})
        set_tests_properties(${T_NAME} PROPERTIES
            ENVIRONMENT "${OMBREL_TEST_ENVIRONMENT};${T_ENV}" TIMEOUT ${T_TIMEOUT})
    endif()
endfunction()

# ombrel_add_bench(NAME <name> SOURCES <files...>): built by default, never registered as a test.
function(ombrel_add_bench)
    cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${B_NAME} ${B_SOURCES})
    target_link_libraries(${B_NAME} PRIVATE ombrel Qt5::Test ${B_LIBS})
endfunction()
