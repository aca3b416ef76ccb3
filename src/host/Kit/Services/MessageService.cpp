/*
 * The plug-in calls and the host's own shortcuts are narrowed to one private call, Show, which
 * either runs a modal box or hands over to Log when logging is on. The same small helpers decide
 * the icon, the logged kind and whether a message is a question, so box and log agree. Logging is
 * chosen once, at construction, while the parent window is asked for anew for each box.
 */
#include "host/Kit/Services/MessageService.h"

#include "host/Kit/Services/MainWindowHandle.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>

namespace HostKit {

namespace {

QString Text(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

// The style has to contain all the bits of StyleQuestion, so one that shares only some of them
// does not count. Either question option is enough by itself, whatever the style says.
bool IsQuestion(int style, int option)
{
    return (style & MessageService::StyleQuestion) == MessageService::StyleQuestion ||
           option == MessageService::OptionYesNo ||
           option == MessageService::OptionSaveDiscardCancel;
}

QMessageBox::Icon IconFor(int style, int option)
{
    // Asked first, so that OptionYesNo together with StyleError still gets the question icon.
    if (IsQuestion(style, option))
        return QMessageBox::Question;
    if (style & MessageService::StyleError)
        return QMessageBox::Critical;
    if (style & MessageService::StyleWarning)
        return QMessageBox::Warning;
    return QMessageBox::Information;
}

const char* KindFor(int style, int option)
{
    switch (IconFor(style, option)) {
    case QMessageBox::Question:
        return "question";
    case QMessageBox::Critical:
        return "error";
    case QMessageBox::Warning:
        return "warning";
    default:
        return "information";
    }
}

void WriteLine(const QString& line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
    // The text is written by length and not as a format, so a percent sign in it is plain data.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

MessageService::MessageService(boost::shared_ptr<MainWindowHandle> mainWindow, bool logMessages)
    : mainWindow(std::move(mainWindow)), logMessages(logMessages)
{
}

MessageService::~MessageService() = default;

int MessageService::ShowMessage(const std::wstring& text, int style, int option,
                                const std::wstring& caption, const std::wstring& /*helpTopic*/,
                                const std::wstring& /*checkText*/, bool /*flag*/)
{
    return Show(Text(text), QString(), style, option, Text(caption));
}

int MessageService::ShowDetailedMessage(const std::wstring& text, const std::wstring& details,
                                        int style, int option, const std::wstring& caption,
                                        const std::wstring& /*helpTopic*/,
                                        const std::wstring& /*checkText*/, bool /*flag*/)
{
    return Show(Text(text), Text(details), style, option, Text(caption));
}

boost::shared_ptr<Oru::IMainWindow> MessageService::GetMainWindow()
{
    return mainWindow;
}

void MessageService::ShowError(const QString& text, const QString& details)
{
    Show(text, details, StyleError, details.isEmpty() ? OptionOk : OptionOkWithDetails, QString());
}

void MessageService::ShowNote(const QString& text)
{
    Show(text, QString(), StyleInformation, OptionOk, QString());
}

void MessageService::LogEvent(const QString& text) const
{
    if (logMessages)
        WriteLine(QCoreApplication::applicationName() + QLatin1String(": ") + text);
}

bool MessageService::IsLogging() const
{
    return logMessages;
}

int MessageService::Show(const QString& text, const QString& details, int style, int option,
                         const QString& caption)
{
    // Leaves before any widget is built, so logging needs no main window. The caption is not
    // logged.
    if (logMessages)
        return Log(text, details, style, option);

    QMessageBox box(IconFor(style, option),
                    caption.isEmpty() ? QCoreApplication::applicationName() : caption, text,
                    QMessageBox::NoButton, mainWindow->GetWidget());
    // Messages quote file names and exception texts: never let them turn
    // into markup.
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    // Has to come before the IsQuestion test, which is also true for this option and would offer
    // only Yes and No. Closing the box ends in the default branch and counts as Cancel.
    if (option == OptionSaveDiscardCancel) {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
        case QMessageBox::Save:
            return AnswerSave;
        case QMessageBox::Discard:
            return AnswerDiscard;
        default:
            return AnswerCancel;
        }
    }
    if (IsQuestion(style, option)) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Pressing Enter at once must not confirm, so No is the default, and any result but Yes
        // counts as No.
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? AnswerYes : AnswerNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return AnswerOk;
}

// In an application named myhost, the error "Cannot save" with the details "disk full" becomes
// "myhost: error: Cannot save (disk full)".
int MessageService::Log(const QString& text, const QString& details, int style, int option) const
{
    QString line = QCoreApplication::applicationName() + QLatin1String(": ") +
                   QLatin1String(KindFor(style, option)) + QLatin1String(": ") + text;
    if (!details.isEmpty())
        line += QLatin1String(" (") + details + QLatin1Char(')');
    WriteLine(line);
    // IsQuestion is true for this option too: without this test the caller would get AnswerNo,
    // which is not among the three answers the box gives for it.
    if (option == OptionSaveDiscardCancel)
        return AnswerCancel;
    return IsQuestion(style, option) ? AnswerNo : AnswerOk;
}

} // namespace HostKit
