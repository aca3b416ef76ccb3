# A host made of plain fakes (no GoogleMock: it would dominate a fuzzer's or a
# benchmark's time), built once as RecentorFakeHost for every target that
# includes this file, and the harness of the state fuzzer, which the
# regression tests build too.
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
if(NOT TARGET RecentorFakeHost)
    add_library(RecentorFakeHost STATIC ${RECENTOR_FAKE_HOST_SOURCES})
    target_include_directories(RecentorFakeHost PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
    target_link_libraries(RecentorFakeHost PUBLIC
        Recentor::Framework
        Recentor::HostCore
        Recentor::HostPersistence
        Recentor::HostServices
        Recentor::OtdPluginInterfaces
    )
endif()
set(RECENTOR_STATE_FUZZ_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StateFuzzHarness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../common/FuzzInput.cpp
)
