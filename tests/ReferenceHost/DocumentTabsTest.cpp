/*
 * Drives a shown DocumentTabs widget holding two documents, to check that a dragged tab takes its
 * path, title and text along and that the editor reaches the edges of the tab area. The fixture
 * waits until the window is exposed, since tab positions and editor sizes mean little before that.
 * Mouse events are built by hand and sent straight to the widget, so no real pointer takes part.
 */
#include "ReferenceHost/DocumentTabs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

namespace {

using ReferenceHost::DocumentTabs;

class DocumentTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tabs.resize(600, 300);
        tabs.AddDocument(QStringLiteral("/docs/first.txt"), QStringLiteral("first\n"));
        tabs.AddDocument(QStringLiteral("/docs/second.txt"), QStringLiteral("second\n"));
        tabs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    }

    QPlainTextEdit* Editor(int index) const
    {
        return qobject_cast<QPlainTextEdit*>(tabs.widget(index));
    }

    // A press, a drag in steps and a release, as a hand on the mouse gives them.
    void Drag(QWidget* widget, QPoint from, QPoint to) const
    {
        Send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
        const int steps = 10;
        // Over a distance of 100 pixels the moves land at 10, 20 and so on up to 100, so the last
        // one is at the point of release.
        for (int step = 1; step <= steps; ++step)
            Send(widget, QEvent::MouseMove, from + (to - from) * step / steps, Qt::LeftButton);
        Send(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    static void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // In Qt a move names no button as its cause and lists the held ones separately; a release
        // names its button but no longer counts it as held.
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    DocumentTabs tabs;
};

TEST_F(DocumentTabsTest, aTabDraggedAlongTheBarTakesItsDocumentAlong)
{
    QTabBar* bar = tabs.tabBar();
    const QPoint from = bar->tabRect(0).center();
    // A quarter of a tab past the second one's centre, so the dragged tab is well beyond the
    // middle of its neighbour.
    const QPoint to = bar->tabRect(1).center() + QPoint(bar->tabRect(1).width() / 4, 0);
    Drag(bar, from, to);

    // The tabs may settle after the release, so the new order is polled for up to five seconds.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tabs.PathAt(1) == QStringLiteral("/docs/first.txt"); }, 5000))
        << tabs.PathAt(0).toStdString();
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("first.txt"));
    EXPECT_EQ(tabs.TextAt(1), QStringLiteral("first\n"));
    EXPECT_EQ(tabs.PathAt(0), QStringLiteral("/docs/second.txt"));
}

// Like other editors' tabs: the text reaches the window's edges, with no
// frame drawn around it.
TEST_F(DocumentTabsTest, theTextFillsTheTabAreaEdgeToEdge)
{
    QPlainTextEdit* editor = Editor(tabs.currentIndex());
    EXPECT_EQ(editor->width(), tabs.width());
    EXPECT_EQ(editor->mapTo(&tabs, QPoint(0, editor->height())).y(), tabs.height());
}

} // namespace
