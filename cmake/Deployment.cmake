# Deployment values live here and only here; they reach the code through one generated header.
set(OMBREL_ORG_NAME "Ombrel" CACHE STRING "Organisation name")
set(OMBREL_ORG_DOMAIN "ombrel.example" CACHE STRING "Organisation domain")
set(OMBREL_APP_ID "example.ombrel" CACHE STRING "Reverse-domain identifier naming the data directory under the home directory")
set(OMBREL_DEFAULT_SERVER_HOST "localhost" CACHE STRING "Built-in default server host")
set(OMBREL_TEST_SERVER_HOST "localhost" CACHE STRING "Built-in test server host")
set(OMBREL_SCRAMBLER_TABLE "${CMAKE_SOURCE_DIR}/cmake/scrambler-table.txt" CACHE FILEPATH
    "256 hexadecimal bytes: the scrambling permutation shared with the server")

file(READ "${OMBREL_SCRAMBLER_TABLE}" _table_text)
string(REGEX REPLACE "#[^\n]*" "" _table_text "${_table_text}")
string(REGEX MATCHALL "[0-9A-Fa-f][0-9A-Fa-f]" _table_bytes "${_table_text}")
list(LENGTH _table_bytes _table_length)
if(NOT _table_length EQUAL 256)
    message(FATAL_ERROR "${OMBREL_SCRAMBLER_TABLE}: expected 256 bytes, found ${_table_length}")
endif()
list(TRANSFORM _table_bytes PREPEND "0x")
list(JOIN _table_bytes ", " OMBREL_SCRAMBLER_BYTES)

set(OMBREL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(OMBREL_DEPLOYMENT_HEADER ${OMBREL_GENERATED_DIR}/ombrel_deployment.h)
configure_file(${CMAKE_SOURCE_DIR}/cmake/ombrel_deployment.h.in ${OMBREL_DEPLOYMENT_HEADER} @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OMBREL_SCRAMBLER_TABLE})
