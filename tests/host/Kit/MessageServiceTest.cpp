/*
 * Checks a message service in both its modes with one table: showing a modal box to a user, and
 * logging, where a line goes to standard error and an answer comes back without asking. Show makes
 * the same call in either mode. With a box, that call blocks until the box is closed, so
 * AnswerNextBox is started beforehand; its timer fires inside the box's event loop, notes what the
 * box looks like and clicks. The rows fix how style and option together decide icon, buttons and
 * answer.
 */
#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Services/MainWindowHandle.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>

namespace {

using HostKit::MessageService;

// What a message box looked like when it came up.
struct SeenBox
{
    // Stays false if no box came up, which tells that case from a box that happens to have the
    // default values below.
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::TextFormat format = Qt::AutoText;
    QString title;
    QString details;
};

// Notes the next message box once it is up and clicks `answer` in it; a
// hang guard gives up after a few seconds.
void AnswerNextBox(QMessageBox::StandardButton answer, const std::shared_ptr<SeenBox>& seen)
{
    // Has no parent and removes itself when done. It uses deleteLater because that is decided
    // inside its own timeout signal, where deleting it at once would destroy the sender.
    auto* poll = new QTimer;
    // Shared, because the lambda outlives this function and could not change a count it had
    // captured by value.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, seen, tries] {
        // Null when no modal widget is up or when it is not a message box; either way this counts
        // as one more try.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            seen->shown = true;
            seen->icon = box->icon();
            // The button that unfolds the details is not a standard one, so the row with details
            // still expects Ok alone.
            seen->buttons = box->standardButtons();
            // Turns the button back into its enumeration value. Without a default button this
            // gives NoButton, as the rows with a single Ok expect.
            seen->defaultButton = box->standardButton(box->defaultButton());
            seen->format = box->textFormat();
            seen->title = box->windowTitle();
            seen->details = box->detailedText();
            // A box without the wanted button is rejected, so that the blocked call returns and
            // the expectations can report the difference.
            if (box->button(answer) != nullptr)
                box->button(answer)->click();
            else
                box->reject();
        }
        // One box ends the polling. Without any, the 501st try gives up, which at 10 ms each is
        // after about 5 seconds.
        if (box != nullptr || ++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

// One message as a plug-in or the host asks for it, how a user sees it and
// answers it, and how a logging host writes it down and answers it.
struct MessageCase
{
    const char* name;
    // Style and option are weighed together. StyleQuestion with OptionOk still gets Yes and No,
    // while OptionYesNo with StyleInformation and OptionSaveDiscardCancel with StyleWarning both
    // become questions.
    int style;
    int option;
    const char* details;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    // The button in Qt's terms; answer below is the service's own value for it, so a row also
    // checks the translation between the two.
    QMessageBox::StandardButton clicked;
    int answer;
    // The line without the application name in front and the newline at its end.
    const char* logged;
    // Does not depend on clicked: Ok where that is the only button, No for Yes and No, Cancel for
    // Save, Discard and Cancel. The three save rows therefore share one value.
    int loggedAnswer;
};

void PrintTo(const MessageCase& row, std::ostream* out)
{
    *out << row.name;
}

class MessageServiceTest : public ::testing::TestWithParam<MessageCase>
{
protected:
    // Both tests ask through this one call, so their results differ by the service's mode alone.
    // The text holds a tag and an ampersand because either would be altered if it were taken for
    // markup.
    int Show(MessageService& messages) const
    {
        const MessageCase& row = GetParam();
        return messages.ShowDetailedMessage(L"<b>a.txt</b> & more",
                                            QString(row.details).toStdWString(), row.style,
                                            row.option, L"", L"", L"", true);
    }

    // No window is put into the handle, so the service has to manage without a main window.
    const boost::shared_ptr<HostKit::MainWindowHandle> window =
        boost::make_shared<HostKit::MainWindowHandle>();
};

TEST_P(MessageServiceTest, aBoxShowsTheKindAndButtonsAndItsTextLiterally)
{
    MessageService messages(window, false);
    const auto seen = std::make_shared<SeenBox>();
    // Has to precede Show, which does not return before the box is closed.
    AnswerNextBox(GetParam().clicked, seen);

    const int answer = Show(messages);

    // Stops here if no box came up, since the fields compared below would then merely hold their
    // defaults.
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(answer, GetParam().answer);
    EXPECT_EQ(seen->icon, GetParam().icon);
    EXPECT_EQ(seen->buttons, GetParam().buttons);
    EXPECT_EQ(seen->defaultButton, GetParam().defaultButton);
    EXPECT_EQ(seen->format, Qt::PlainText);
    EXPECT_EQ(seen->title, QCoreApplication::applicationName());
    EXPECT_EQ(seen->details, QString::fromLatin1(GetParam().details));
}

TEST_P(MessageServiceTest, aLoggingHostWritesOneLineAndAnswersWithoutAsking)
{
    MessageService messages(window, true);
    ::testing::internal::CaptureStderr();
    // Nothing is set up to click here: a box that came up by mistake would block this call.
    const int answer = Show(messages);
    const std::string written = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(answer, GetParam().loggedAnswer);
    EXPECT_EQ(written,
              QCoreApplication::applicationName().toStdString() + ": " + GetParam().logged + "\n");
}

constexpr auto Ok = QMessageBox::Ok;
constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;
constexpr auto Save = QMessageBox::Save;
constexpr auto Discard = QMessageBox::Discard;
constexpr auto Cancel = QMessageBox::Cancel;
// Combining two buttons gives a set of flags and not a single button, hence the type that differs
// from the names above.
const QMessageBox::StandardButtons YesNo = Yes | No;
const QMessageBox::StandardButtons SaveDiscardCancel = Save | Discard | Cancel;

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageServiceTest,
    ::testing::Values(
        MessageCase{"information", MessageService::StyleInformation, MessageService::OptionOk, "",
                    QMessageBox::Information, Ok, QMessageBox::NoButton, Ok,
                    MessageService::AnswerOk, "information: <b>a.txt</b> & more",
                    MessageService::AnswerOk},
        MessageCase{"warning", MessageService::StyleWarning, MessageService::OptionOk, "",
                    QMessageBox::Warning, Ok, QMessageBox::NoButton, Ok, MessageService::AnswerOk,
                    "warning: <b>a.txt</b> & more", MessageService::AnswerOk},
        MessageCase{"errorWithDetails", MessageService::StyleError,
                    MessageService::OptionOkWithDetails, "line 3", QMessageBox::Critical, Ok,
                    QMessageBox::NoButton, Ok, MessageService::AnswerOk,
                    "error: <b>a.txt</b> & more (line 3)", MessageService::AnswerOk},
        MessageCase{"questionYes", MessageService::StyleQuestion, MessageService::OptionYesNo, "",
                    QMessageBox::Question, YesNo, No, Yes, MessageService::AnswerYes,
                    "question: <b>a.txt</b> & more", MessageService::AnswerNo},
        MessageCase{"questionNo", MessageService::StyleQuestion, MessageService::OptionYesNo, "",
                    QMessageBox::Question, YesNo, No, No, MessageService::AnswerNo,
                    "question: <b>a.txt</b> & more", MessageService::AnswerNo},
        MessageCase{"questionStyleWithOk", MessageService::StyleQuestion, MessageService::OptionOk,
                    "", QMessageBox::Question, YesNo, No, Yes, MessageService::AnswerYes,
                    "question: <b>a.txt</b> & more", MessageService::AnswerNo},
        MessageCase{"yesNoOptionWithInformationStyle", MessageService::StyleInformation,
                    MessageService::OptionYesNo, "", QMessageBox::Question, YesNo, No, Yes,
                    MessageService::AnswerYes, "question: <b>a.txt</b> & more",
                    MessageService::AnswerNo},
        MessageCase{"save", MessageService::StyleWarning, MessageService::OptionSaveDiscardCancel,
                    "", QMessageBox::Question, SaveDiscardCancel, Save, Save,
                    MessageService::AnswerSave, "question: <b>a.txt</b> & more",
                    MessageService::AnswerCancel},
        MessageCase{"discard", MessageService::StyleWarning,
                    MessageService::OptionSaveDiscardCancel, "", QMessageBox::Question,
                    SaveDiscardCancel, Save, Discard, MessageService::AnswerDiscard,
                    "question: <b>a.txt</b> & more", MessageService::AnswerCancel},
        MessageCase{"cancel", MessageService::StyleWarning, MessageService::OptionSaveDiscardCancel,
                    "", QMessageBox::Question, SaveDiscardCancel, Save, Cancel,
                    MessageService::AnswerCancel, "question: <b>a.txt</b> & more",
                    MessageService::AnswerCancel}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

} // namespace
