# cmake -DPROGRAM=<test program> [-DARGS=<a1;a2;...>] -DFUNCTIONS=<f1;f2;...> -P OmbrelCheckTestFunctions.cmake
# Fails when the program has a test function that none of the CTest tests of its functions runs
# (see ombrel_add_test's FUNCTIONS): a function added to the program and not to the list would
# never run.
cmake_minimum_required(VERSION 3.21)
# A Quick Test runner lists its functions on the error stream.
execute_process(COMMAND ${PROGRAM} ${ARGS} -functions OUTPUT_VARIABLE _listed ERROR_VARIABLE _listed RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -functions failed: ${_result}")
endif()
# A Qt Test program lists "function()", a Quick Test runner "Case::function()".
string(REGEX MATCHALL "([A-Za-z_][A-Za-z0-9_]*::)?[A-Za-z_][A-Za-z0-9_]*\\(\\)" _found "${_listed}")
set(_missing)
foreach(entry IN LISTS _found)
    string(REPLACE "()" "" _name "${entry}")
    if(NOT _name IN_LIST FUNCTIONS)
        list(APPEND _missing ${_name})
    endif()
endforeach()
if(_missing)
    message(FATAL_ERROR "Test functions no CTest test runs: ${_missing}")
endif()
