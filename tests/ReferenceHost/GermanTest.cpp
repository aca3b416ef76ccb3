/*
 * Compares the texts a user sees under a German locale with their expected wording: menus,
 * dialogs, messages, window titles, the help page and the command-line help. The fixture first
 * makes sure that the system locale is German, then starts a host session in a temporary folder,
 * and the tests reach the windows through that session. Widgets inside dialogs are found by object
 * name, so renaming one breaks a test even if its text is right. The last test needs no session
 * and reads the output of a separate host process.
 */
#include "ReferenceHost/HostSession.h"
#include "ReferenceHost/MainWindow.h"
#include "ReferenceHost/TextDocumentDispatcher.h"
#include "host/Kit/Preferences/HostPreferencesDialog.h"
#include "host/Kit/Preferences/PreferencesService.h"
#include "host/Kit/Preferences/TypedNumbers.h"
#include "host/Kit/Services/HelpService.h"
#include "host/Kit/Services/HostApplication.h"
#include "host/Kit/Session/FailureGuard.h"

#include "host/Common/Exception.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace {

// Run with a German locale in the environment (see CMakeLists.txt): the
// host picks the translations for QLocale::system(), as it does for users.
class GermanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so a wrong locale gives
        // this one message instead of a mismatch for each text.
        ASSERT_EQ(QLocale::system().language(), QLocale::German)
            << "the test needs LANG=de_DE.UTF-8";
        // The excluded folder is created before the session starts, and the exclusion test later
        // writes its document into it.
        QDir(dir.path()).mkdir(QStringLiteral("excluded"));
        ReferenceHost::HostOptions options;
        options.modulePath = QStringLiteral(RECENTOR_MODULE_PATH);
        options.stateFile = dir.path() + QStringLiteral("/state.json");
        options.excludedLocation = dir.path() + QStringLiteral("/excluded");
        session = std::make_unique<ReferenceHost::HostSession>(options);
        session->Start();
    }

    QString Create(const QString& name)
    {
        // The name may contain a subfolder, as in "excluded/notiz.txt", but that folder has to
        // exist already. The file is closed when the function returns, so the caller can open the
        // path at once.
        QString path = dir.path() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("Text\n");
        return path;
    }

    static QString Plain(const QString& richText)
    {
        // Some labels hold HTML. Rendering it to plain text leaves the words a user reads, so
        // markup does not enter the comparison.
        QTextDocument document;
        document.setHtml(richText);
        return document.toPlainText();
    }

    template <typename Widget> static QString TextOf(const QWidget* parent, const char* name)
    {
        const auto* widget = parent->findChild<Widget*>(QLatin1String(name));
        // A missing widget gives a text such as "<no label_2>", so the comparison fails with the
        // name in its output instead of following a null pointer.
        return widget ? widget->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }

    QTemporaryDir dir;
    // Declared after dir, so the session ends before the folder with its state file is removed.
    std::unique_ptr<ReferenceHost::HostSession> session;
};

TEST_F(GermanTest, theMenuSpeaksGerman)
{
    ReferenceHost::MainWindow* window = session->GetWindow();
    // The menu is never popped up here, so the signal is sent by hand to run whatever the window
    // does just before showing it.
    Q_EMIT window->FileMenu()->aboutToShow();
    EXPECT_EQ(window->FileMenu()->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(window->NoRecentAction()->text(),
              QStringLiteral("Keine zuletzt verwendeten Dokumente"));
    EXPECT_EQ(window->HistoryPropertiesAction()->text(),
              QStringLiteral("&Verlaufseigenschaften \u2026"));
    EXPECT_EQ(window->PreferencesAction()->text(), QStringLiteral("&Einstellungen \u2026"));
    // The ampersand marks the access key and belongs to the compared text: here it stands before
    // the c, so the key is C.
    EXPECT_EQ(window->CloseAction()->text(), QStringLiteral("S&chlie\u00dfen"));
    // The shortcut is compared as a key combination, which does not depend on the language. Its
    // written form does, and is checked next.
    EXPECT_TRUE(window->CloseAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_W).toString(QKeySequence::NativeText),
              QStringLiteral("Strg+W"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Recentor-Referenzanwendung"));
}

TEST_F(GermanTest, thePreferencesDialogAndTheModulePageSpeakGerman)
{
    HostKit::HostApplication& application = session->GetApplication();
    // The guard is declared before the dialog that receives it, so it outlives the dialog.
    HostKit::FailureGuard guard(application.Messages(), application.Reporter());
    HostKit::HostPreferencesDialog dialog(application.Preferences()->GetPages(), guard, nullptr,
                                          session->GetWindow());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Einstellungen"));
    const auto* pages = dialog.findChild<QListWidget*>(QStringLiteral("pageList"));
    // An assertion and not an expectation, because the next lines use the pointer.
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->item(0)->text(), QStringLiteral("Verlauf"));
    EXPECT_EQ(TextOf<QAbstractButton>(&dialog, "clearMRUListButton"),
              QStringLiteral("Liste zuletzt verwendeter &Dateien leeren"));
    // The two labels go through Plain as their texts may carry markup, while the button text is
    // compared as it is.
    EXPECT_EQ(Plain(TextOf<QLabel>(&dialog, "label")),
              QStringLiteral("Die Liste zuletzt verwendeter Dateien enth\u00e4lt:"));
    EXPECT_EQ(Plain(TextOf<QLabel>(&dialog, "label_2")), QStringLiteral("Eintr\u00e4ge"));
    // The same term and key as in History Properties; an action, not a noun.
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Apply)->text(), QStringLiteral("&\u00dcbernehmen"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::RestoreDefaults)->text(),
              QStringLiteral("&Standardwerte wiederherstellen"));
    EXPECT_EQ(HostKit::AllowedRangeText(1, 10),
              QStringLiteral("Geben Sie eine Zahl von 1 bis 10 ein."));
}

TEST_F(GermanTest, historyPropertiesAndTheModulesQuestionSpeakGerman)
{
    // A document is opened first, so the history has been given an entry before its properties are
    // asked for.
    session->GetDispatcher()->OpenPath(Create(QStringLiteral("brief.txt")));
    ReferenceHost::MainWindow* window = session->GetWindow();
    Q_EMIT window->FileMenu()->aboutToShow();
    window->HistoryPropertiesAction()->trigger();
    // The action returns with the dialog still open, so it can be looked up among the window's
    // direct children.
    auto* dialog = window->findChild<QDialog*>(QStringLiteral("RecentorPluginPreferencesDialog"),
                                               Qt::FindDirectChildrenOnly);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Verlaufseigenschaften"));
    const auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Allgemein"));
    EXPECT_EQ(TextOf<QPushButton>(dialog, "cancelButton"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(TextOf<QPushButton>(dialog, "applyButton"), QStringLiteral("&\u00dcbernehmen"));

    // The module's own message (string table 183), asked in a real box.
    QString question;
    // The click further down blocks while the question is open, so the answer is queued beforehand
    // and runs in the box's own event loop. It notes the text and answers No, which lets the click
    // return. If the active modal widget is no message box, `question` stays empty and the
    // comparison fails.
    QTimer::singleShot(0, [&question] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            question = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    dialog->findChild<QPushButton*>(QStringLiteral("clearMRUListButton"))->click();
    EXPECT_EQ(question, QStringLiteral("M\u00f6chten Sie Ihren Verlauf wirklich l\u00f6schen?"));
    dialog->reject();
}

TEST_F(GermanTest, theExclusionNoticeSpeaksGerman)
{
    // The document lies in the folder the session was told to exclude, so opening it brings up the
    // notice. Only the beginning is compared; what follows is left open.
    session->GetDispatcher()->OpenPath(Create(QStringLiteral("excluded/notiz.txt")));
    EXPECT_TRUE(session->GetWindow()->statusBar()->currentMessage().startsWith(
        QStringLiteral("Nicht zu den zuletzt verwendeten Dokumenten hinzugef\u00fcgt")));
}

TEST_F(GermanTest, theHostsMessagesSpeakGerman)
{
    try {
        session->GetDispatcher()->OpenPath(dir.path() + QStringLiteral("/fehlt.txt"));
        // Reached only if OpenPath returns without throwing, which would mean that the missing
        // file was accepted.
        FAIL() << "a missing document opened";
    } catch (const Common::Exception& failure) {
        const QString message = QString::fromWCharArray(failure.GetExceptionMessage());
        // The opening words and the later phrase are checked separately, which leaves the
        // document's name between them free.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Das Dokument \u201e")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("konnte nicht ge\u00f6ffnet werden")))
            << message.toStdString();
    }
}

// Room on both sides of each button's text, as wide as two characters.
void ExpectRoomyButtons(const QWidget& dialog)
{
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        // The ampersand is removed before measuring because it is not drawn as a character.
        const int text =
            metrics.horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
        // Two characters on each side make four in all. With an average width of 7 pixels, a text
        // of 60 pixels needs a button at least 88 pixels wide.
        EXPECT_GE(button->width() - text, 4 * metrics.averageCharWidth())
            << button->text().toStdString();
    }
}

TEST_F(GermanTest, theDialogsButtonsHaveRoomForTheirGermanTexts)
{
    ReferenceHost::MainWindow* window = session->GetWindow();
    Q_EMIT window->FileMenu()->aboutToShow();
    window->HistoryPropertiesAction()->trigger();
    auto* properties = window->findChild<QDialog*>(
        QStringLiteral("RecentorPluginPreferencesDialog"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(properties, nullptr);
    // Widths are settled by the layout when a dialog is shown, so measuring a hidden one would
    // prove nothing.
    ASSERT_TRUE(properties->isVisible());
    ExpectRoomyButtons(*properties);
    properties->reject();

    HostKit::HostApplication& application = session->GetApplication();
    HostKit::FailureGuard guard(application.Messages(), application.Reporter());
    HostKit::HostPreferencesDialog preferences(application.Preferences()->GetPages(), guard,
                                               nullptr, window);
    // Shown before measuring for the same reason. Just the button box is passed on, so buttons on
    // the pages are not measured.
    preferences.show();
    ExpectRoomyButtons(*preferences.findChild<QDialogButtonBox*>(QStringLiteral("buttons")));
}

TEST_F(GermanTest, theHelpPageSpeaksGerman)
{
    HostKit::HelpService& help = *session->GetApplication().Help();
    help.ShowHelpTopic(L"Client/dl_preferences_history.html");
    // The help window has to exist after the call, since the text and title are read from it.
    ASSERT_NE(help.GetWindow(), nullptr);
    const QString text = help.GetWindow()->toPlainText();
    EXPECT_EQ(help.GetWindow()->windowTitle(), QStringLiteral("Einstellungen des Verlaufs"));
    // These are the names the help page has to use for the menu path and the buttons; most of them
    // also appear as widget texts in the other tests.
    for (const char* german : {"Datei > Einstellungen", "Verlaufseigenschaften", "Übernehmen",
                               "Standardwerte wiederherstellen", "Abbrechen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(german))) << german;
    // The space after "the" matters: without it, a German word that merely contains those letters,
    // such as Apotheke, would count as English.
    for (const char* english : {"History", "Preferences", "Apply", "Restore", "Cancel", "the "})
        EXPECT_FALSE(text.contains(QLatin1String(english))) << english;
}

// Qt adds the display name to every window title that does not end with it.
TEST_F(GermanTest, windowTitlesNameTheApplicationInGermanOnly)
{
    EXPECT_EQ(QGuiApplication::applicationDisplayName(),
              QStringLiteral("Recentor-Referenzanwendung"));
    session->GetDispatcher()->OpenPath(Create(QStringLiteral("notiz.txt")));
    // The [*] is Qt's placeholder for the modified mark, and windowTitle returns it unreplaced. As
    // the title already ends with the display name, Qt does not append it a second time.
    EXPECT_EQ(session->GetWindow()->windowTitle(),
              QStringLiteral("notiz.txt[*] \u2014 Recentor-Referenzanwendung"));
}

TEST_F(GermanTest, thePreferencesButtonsSpeakGerman)
{
    HostKit::HostApplication& application = session->GetApplication();
    HostKit::FailureGuard guard(application.Messages(), application.Reporter());
    HostKit::HostPreferencesDialog dialog(application.Preferences()->GetPages(), guard, nullptr,
                                          session->GetWindow());
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    ASSERT_NE(buttons, nullptr);
    // OK is the same in both languages, so the other two buttons are the ones that show whether
    // the standard texts are translated.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Help)->text(), QStringLiteral("Hilfe"));
}

// No fixture is used: the host runs as its own process and takes the German locale from the
// inherited environment.
TEST(GermanOptions, helpSpeaksGerman)
{
    QProcess process;
    process.start(QStringLiteral(RECENTOR_HOST_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Headings, option descriptions and the value name in "<Pfad>" are checked, so a part that was
    // left untranslated shows up by itself.
    for (const char* german : {"Aufruf:", "[Optionen]", "Optionen:", "Argumente:",
                               "--module <Pfad>", "Zeigt die Hilfe", "Zu öffnende Textdokumente"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(german))) << german << "\n"
                                                              << text.toStdString();
    // The English words are chosen so that the German text does not contain them: "Options", for
    // example, is not part of "Optionen".
    for (const char* english :
         {"Usage", "Options", "Arguments", "Displays", "<path>", "Load ", "documents"})
        EXPECT_FALSE(text.contains(QLatin1String(english))) << english;
}

} // namespace
