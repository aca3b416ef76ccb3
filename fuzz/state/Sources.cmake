# The harness of the state fuzzer, which the regression tests build too.
set(RECENTOR_STATE_FUZZ_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StateFuzzHarness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../common/FuzzInput.cpp
)
