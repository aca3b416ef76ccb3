/*
 * Mocks the message service, so that no dialog opens and a test can match the texts and styles
 * passed.
 */
#pragma once

#include "host/Application/IMainWindow.h"
#include "host/Application/IMessageService.h"

#include <gmock/gmock.h>

namespace TestSupport {

class MockMessageService : public Oru::IMessageService
{
public:
    MockMessageService();
    ~MockMessageService() override;

    // Both message methods return 0 unless a test sets an answer, so a test that depends on the
    // user's choice must state it.
    MOCK_METHOD(int, ShowMessage,
                (const std::wstring& text, int style, int option, const std::wstring& caption,
                 const std::wstring& helpTopic, const std::wstring& checkText, bool flag),
                (override));
    MOCK_METHOD(int, ShowDetailedMessage,
                (const std::wstring& text, const std::wstring& details, int style, int option,
                 const std::wstring& caption, const std::wstring& helpTopic,
                 const std::wstring& checkText, bool flag),
                (override));
    MOCK_METHOD(boost::shared_ptr<Oru::IMainWindow>, GetMainWindow, (), (override));
};

} // namespace TestSupport
