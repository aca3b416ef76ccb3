#pragma once

#include "host/Application/IMessageService.h"
#include "host/Kit/HostKitExport.h"

#include <QString>

class QWidget;

namespace HostKit {

class MainWindowHandle;

// Message boxes for the host and its plug-ins. Style and option pick the
// icon and buttons; the answer is one of the Answer values. With logging on
// (tests, scripted runs) every message goes to standard error instead and a
// question is answered "no" (or "cancel"), so nothing waits for a user and
// nothing is lost.
class HOST_KIT_EXPORT MessageService : public Oru::IMessageService
{
public:
    // The host's own question before quitting with unsaved edits.
    static constexpr int OptionSaveDiscardCancel = 3;
    static constexpr int AnswerSave = 7;
    static constexpr int AnswerDiscard = 8;
    static constexpr int AnswerCancel = 9;

    MessageService(boost::shared_ptr<MainWindowHandle> mainWindow, bool logMessages);
    ~MessageService() override;

    int ShowMessage(const std::wstring& text, int style, int option, const std::wstring& caption,
                    const std::wstring& helpTopic, const std::wstring& checkText,
                    bool flag) override;
    int ShowDetailedMessage(const std::wstring& text, const std::wstring& details, int style,
                            int option, const std::wstring& caption, const std::wstring& helpTopic,
                            const std::wstring& checkText, bool flag) override;
    boost::shared_ptr<Oru::IMainWindow> GetMainWindow() override;

    // Host-side conveniences: an error or an information with OK, a plain
    // note to the log.
    void ShowError(const QString& text, const QString& details = QString());
    void ShowNote(const QString& text);
    void LogEvent(const QString& text) const;
    bool IsLogging() const;

private:
    int Show(const QString& text, const QString& details, int style, int option,
             const QString& caption);
    int Log(const QString& text, const QString& details, int style, int option) const;

    boost::shared_ptr<MainWindowHandle> mainWindow;
    bool logMessages;
};

} // namespace HostKit
