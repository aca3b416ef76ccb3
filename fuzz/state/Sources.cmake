# The harness behind the state fuzzer; the regression tests build it too,
# to replay found inputs through the normal builds.
set(RECENTOR_STATE_FUZZ_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FakeActionState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeApplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeExceptionReporter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeHelpService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeLocationService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeMainWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeMessageService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakePluginManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakePreferencesManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeStateData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateFuzzHarness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../common/FuzzInput.cpp
)
