/*
 * Checks a dialog base that takes its name, parent, window hints and help button choice at
 * construction, and that remembers its size under its name. The memory outlives the single dialog:
 * one instance is shown and closed, and a later one with the same name opens at that size. It is
 * shared by the whole process, so the fixture empties it around each test. Showing matters in the
 * size tests, because the remembered size is applied then and replaces what was set before.
 */
#include "host/CommonWidgets/CommonDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHideEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace {

// Leaves out the help button hint, so that its presence depends on the constructor's last argument
// alone.
const Qt::WindowFlags TitleAndMenu = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

class CommonDialogTest : public testing::Test
{
protected:
    // Cleared before and after, so sizes neither reach a test from earlier ones nor leak from it
    // into others that use the same names.
    CommonDialogTest() { CommonWidgets::CommonDialog::ForgetGeometries(); }
    ~CommonDialogTest() override { CommonWidgets::CommonDialog::ForgetGeometries(); }

    // Outlives the dialogs that tests create as locals; they are destroyed first and detach
    // themselves, so the parent does not delete them a second time.
    QWidget parent;
};

TEST_F(CommonDialogTest, nameBecomesTheObjectName)
{
    CommonWidgets::CommonDialog dialog(QStringLiteral("SomeDialog"), &parent, TitleAndMenu, false);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("SomeDialog"));
    EXPECT_EQ(dialog.GetName(), QStringLiteral("SomeDialog"));
}

TEST_F(CommonDialogTest, isADialogWindowWithTheGivenHints)
{
    CommonWidgets::CommonDialog dialog(QStringLiteral("SomeDialog"), &parent, TitleAndMenu, false);
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    // Checked explicitly because Qt versions differ in whether dialogs get this hint by default.
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(dialog.HasHelpButton());
}

TEST_F(CommonDialogTest, helpButtonOnlyWhenAskedFor)
{
    CommonWidgets::CommonDialog dialog(QStringLiteral("SomeDialog"), &parent, TitleAndMenu, true);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(dialog.HasHelpButton());
}

TEST_F(CommonDialogTest, diesWithItsParent)
{
    auto owner = std::make_unique<QWidget>();
    // Allocated with new because the parent deletes it; a local would be destroyed twice. The
    // QPointer turns null when that happens, so the check does not touch a dead object.
    QPointer<CommonWidgets::CommonDialog> dialog = new CommonWidgets::CommonDialog(
        QStringLiteral("SomeDialog"), owner.get(), TitleAndMenu, false);
    EXPECT_EQ(dialog->parentWidget(), owner.get());
    owner.reset();
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(CommonDialogTest, escapeRejectsAndFinishes)
{
    CommonWidgets::CommonDialog dialog(QStringLiteral("SomeDialog"), &parent, TitleAndMenu, false);
    // The spy has to be connected before the key press, or the signal would be missed.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // An ASSERT, since the next line reads the first recorded signal and there must be one.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

TEST_F(CommonDialogTest, closingTheWindowFinishesAsRejected)
{
    CommonWidgets::CommonDialog dialog(QStringLiteral("SomeDialog"), &parent, TitleAndMenu, false);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // Closing through the window takes a different route from Escape but has to end with one
    // finished signal too, so that callers waiting for it are not left hanging.
    dialog.close();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

// Hosts build a fresh dialog each time; the user's size must not be lost.
TEST_F(CommonDialogTest, newDialogOfTheSameNameOpensWithTheLastSize)
{
    {
        CommonWidgets::CommonDialog first(QStringLiteral("Remembered"), &parent, TitleAndMenu,
                                          false);
        first.resize(300, 333);
        first.show();
        // The dialog is accepted here, while other tests reject theirs; the size must be
        // remembered either way.
        first.accept();
    }
    CommonWidgets::CommonDialog second(QStringLiteral("Remembered"), &parent, TitleAndMenu, false);
    // Deliberately a different size, so the test can pass only if showing replaces it with the
    // remembered one.
    second.resize(100, 100);
    second.show();
    EXPECT_EQ(second.size(), QSize(300, 333));
}

TEST_F(CommonDialogTest, otherNamesKeepTheirOwnSize)
{
    {
        CommonWidgets::CommonDialog first(QStringLiteral("Remembered"), &parent, TitleAndMenu,
                                          false);
        first.resize(300, 333);
        first.show();
        first.reject();
    }
    CommonWidgets::CommonDialog other(QStringLiteral("Another"), &parent, TitleAndMenu, false);
    // The size set here must survive the show, as nothing is remembered under this name.
    other.resize(210, 120);
    other.show();
    EXPECT_EQ(other.size(), QSize(210, 120));
}

TEST_F(CommonDialogTest, reshownDialogKeepsItsCurrentSize)
{
    {
        CommonWidgets::CommonDialog first(QStringLiteral("Remembered"), &parent, TitleAndMenu,
                                          false);
        first.resize(300, 333);
        first.show();
        first.reject();
    }
    CommonWidgets::CommonDialog dialog(QStringLiteral("Remembered"), &parent, TitleAndMenu, false);
    // This first show applies the remembered 300 by 333. The second must not do so again, or the
    // resize made in between would be undone.
    dialog.show();
    dialog.hide();
    dialog.resize(250, 260);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(250, 260));
}

// Minimising hides a dialog the window system's way; the user has not left
// it, so the place remembered for its name stays, even if the dialog is
// destroyed while minimised.
TEST_F(CommonDialogTest, aHideByTheWindowSystemIsNotRemembered)
{
    {
        CommonWidgets::CommonDialog first(QStringLiteral("Remembered"), &parent, TitleAndMenu,
                                          false);
        first.resize(300, 333);
        first.show();
        first.accept();
    }
    {
        CommonWidgets::CommonDialog minimised(QStringLiteral("Remembered"), &parent, TitleAndMenu,
                                              false);
        minimised.show();
        // A size unlike the remembered one, so that storing it by mistake would show up in the
        // next dialog.
        minimised.resize(250, 260);
        QHideEvent hide;
        // Marks the event as coming from the window system. Qt keeps that flag out of public
        // reach, and this helper from its test library sets it.
        QSpontaneKeyEvent::setSpontaneous(&hide);
        // Not sendEvent, which would mark the event as the program's own.
        QCoreApplication::instance()->notify(&minimised, &hide);
    }
    CommonWidgets::CommonDialog next(QStringLiteral("Remembered"), &parent, TitleAndMenu, false);
    // Again a size that must be overridden: 300 by 333 proves that neither 250 by 260 nor this one
    // was used.
    next.resize(100, 100);
    next.show();
    EXPECT_EQ(next.size(), QSize(300, 333));
}

} // namespace
