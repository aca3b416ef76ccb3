/*
 * Sends each standard key sequence to a bare main window and expects the matching action to fire
 * once, then compares the File menu with a fixed list of object names. The key test takes its rows
 * from a table that pairs a key with the accessor of its action. Both tests build their own
 * window, so no state passes between them.
 */
#include "ReferenceHost/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <ostream>
#include <string>

namespace {

using ReferenceHost::MainWindow;

// The window alone, without the session that acts on its commands.
struct KeyRow
{
    const char* name;
    QKeySequence::StandardKey key;
    // The accessor and not the action itself: the rows are built before any window exists, so the
    // test calls this on its own window.
    QAction* (MainWindow::*action)() const;
};

void PrintTo(const KeyRow& row, std::ostream* out)
{
    *out << row.name;
}

class StandardKeyTest : public ::testing::TestWithParam<KeyRow>
{
};

TEST_P(StandardKeyTest, triggersItsCommandInTheWindow)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(GetParam().key);
    if (bindings.isEmpty())
        GTEST_SKIP() << "this desktop binds no key to " << GetParam().name;
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Qt matches window shortcuts only in the active window, so without this the key would reach
    // the window and trigger nothing.
    QApplication::setActiveWindow(&window);
    QSignalSpy triggered((window.*GetParam().action)(), &QAction::triggered);

    QTest::keySequence(&window, bindings.front());

    // Zero also results when two actions claim the same key, since Qt then reports an ambiguous
    // shortcut and triggers neither.
    EXPECT_EQ(triggered.count(), 1) << bindings.front().toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StandardKeyTest,
    ::testing::Values(KeyRow{"open", QKeySequence::Open, &MainWindow::OpenAction},
                      KeyRow{"save", QKeySequence::Save, &MainWindow::SaveAction},
                      KeyRow{"saveAs", QKeySequence::SaveAs, &MainWindow::SaveAsAction},
                      KeyRow{"preferences", QKeySequence::Preferences,
                             &MainWindow::PreferencesAction},
                      KeyRow{"quit", QKeySequence::Quit, &MainWindow::QuitAction},
                      KeyRow{"help", QKeySequence::HelpContents, &MainWindow::HelpAction}),
    [](const auto& info) { return std::string(info.param.name); });

// Separators keep the document commands, the recent entries, the history
// and preference commands and Quit apart.
TEST(MainWindowTest, theFileMenuGroupsItsCommands)
{
    MainWindow window;
    QStringList shown;
    for (const QAction* action : window.FileMenu()->actions())
        shown << (action->isSeparator() ? QStringLiteral("|") : action->objectName());

    QStringList expected{QStringLiteral("openAction"), QStringLiteral("saveAction"),
                         QStringLiteral("saveAsAction"), QStringLiteral("closeAction"),
                         QStringLiteral("|")};
    // Hidden actions are listed by actions() too, so all ten entries are expected although no
    // document was opened.
    for (int position = 0; position < 10; ++position)
        expected << QStringLiteral("recentAction%1").arg(position);
    expected << QStringLiteral("noRecentAction") << QStringLiteral("|")
             << QStringLiteral("historyPropertiesAction") << QStringLiteral("preferencesAction")
             << QStringLiteral("|") << QStringLiteral("quitAction");
    EXPECT_EQ(shown, expected);
}

} // namespace
