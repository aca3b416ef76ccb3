# Fails unless the module's dynamic symbol table defines exactly the
# functions Initialize and CreatePlugin.
execute_process(COMMAND ${NM} -D --defined-only ${MODULE}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(functions)
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]* [Tt] (.+)$")
        list(APPEND functions ${CMAKE_MATCH_1})
    endif()
endforeach()
list(SORT functions)
if(NOT functions STREQUAL "CreatePlugin;Initialize")
    message(FATAL_ERROR "The module defines these functions: ${functions}\n"
                        "expected exactly CreatePlugin and Initialize.\n${symbols}")
endif()
message(STATUS "Defined functions: ${functions}")
