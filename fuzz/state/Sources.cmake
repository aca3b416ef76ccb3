# A host made of plain fakes (no GoogleMock: it would dominate a fuzzer's or a
# benchmark's time), and the harness of the state fuzzer. The regression
# tests and the module benchmarks build them too.
set(RECENTOR_FAKE_HOST_SOURCES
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
)
set(RECENTOR_STATE_FUZZ_SOURCES
    ${RECENTOR_FAKE_HOST_SOURCES}
    ${CMAKE_CURRENT_LIST_DIR}/StateFuzzHarness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../common/FuzzInput.cpp
)
