/*
 * Declares a message service whose counter and widget are open to the test: it reads the first and
 * may set the second before the code under test asks for a window.
 */
#pragma once

#include "host/Application/IMessageService.h"

class QWidget;

namespace TestFakes {

// Counts messages instead of showing them; answers OK.
class FakeMessageService : public Oru::IMessageService
{
public:
    int ShowMessage(const std::wstring& text, int style, int option, const std::wstring& caption,
                    const std::wstring& helpTopic, const std::wstring& checkText,
                    bool flag) override;
    int ShowDetailedMessage(const std::wstring& text, const std::wstring& details, int style,
                            int option, const std::wstring& caption, const std::wstring& helpTopic,
                            const std::wstring& checkText, bool flag) override;
    boost::shared_ptr<Oru::IMainWindow> GetMainWindow() override;

    int messagesShown = 0;
    // Not owned. While null, the windows handed out have no widget.
    QWidget* mainWidget = nullptr;
};

} // namespace TestFakes
