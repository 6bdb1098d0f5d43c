// The windows the main window opens beside itself: each is made on its first use, and the
// next use brings the same window back to the front as it was left, filled again from the
// design.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

struct KeptCase {
    const char* name;   // of the case
    const char* action; // the menu item's object name
    const char* window; // the window's object name
};

const KeptCase kept_cases[] = {
    {.name = "cut list", .action = "cut_list", .window = "cut_list"},
    {.name = "size family", .action = "size_family_menu", .window = "size_family"},
    {.name = "sail pattern", .action = "sail_pattern", .window = "sail_pattern"},
    {.name = "trim session", .action = "trim_session", .window = "trim_session"},
};

int windows_named(const ShownWindow& w, const char* name) {
    return static_cast<int>(w.window->findChildren<QWidget*>(QString::fromLatin1(name)).size());
}

void activate_main(const ShownWindow& w) {
    w.window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w.window.get());
}

// The window the keyboard is in now: a window over the main one counts as its own, not as the
// main window's.
bool is_active(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
}

TEST(KeptWindows, EachIsMadeOnceAndEachUseBringsItToTheFront) {
    ShownWindow w;
    for (const KeptCase& c : kept_cases) {
        SCOPED_TRACE(c.name);
        QAction* action = w.window->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(windows_named(w, c.window), 0);
        action->trigger();
        const QPointer<QWidget> made = w.window->findChild<QWidget*>(QString::fromLatin1(c.window));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isVisible());
        EXPECT_TRUE(made->isWindow());
        EXPECT_TRUE(is_active(made));

        // Still open behind the main window, then closed: the same window comes back each time.
        activate_main(w);
        action->trigger();
        EXPECT_TRUE(is_active(made));
        made->close();
        EXPECT_FALSE(made->isVisible());
        activate_main(w);
        action->trigger();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(windows_named(w, c.window), 1);
        EXPECT_TRUE(made->isVisible());
        EXPECT_TRUE(is_active(made));
        made->close();
    }
}

// The guide's window goes when it is closed: the next Help makes a new one, never a second.
TEST(KeptWindows, TheGuideClosedIsMadeAgain) {
    ShownWindow w;
    w.window->show_help();
    QPointer<QWidget> first = w.window->findChild<QWidget*>(QStringLiteral("help_window"));
    ASSERT_NE(first, nullptr);
    w.window->show_help();
    EXPECT_EQ(w.window->findChild<QWidget*>(QStringLiteral("help_window")), first.data());
    first->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr);
    w.window->show_help();
    EXPECT_EQ(windows_named(w, "help_window"), 1);
    QWidget* second = w.window->findChild<QWidget*>(QStringLiteral("help_window"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    second->close();
}

// A comparison with a second file takes the place of the first in the one window.
TEST(KeptWindows, ASecondComparisonReplacesTheFirstInItsWindow) {
    ShownWindow w;
    const DesignState other = w.window->design().state();
    w.window->compare_with(other, QStringLiteral("/kites/first.DIR5.txt"));
    ComparisonWindow* first = w.window->comparison_window();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->file_name(), QStringLiteral("first.DIR5.txt"));
    first->close();
    w.window->compare_with(other, QStringLiteral("/kites/second.DIR5.txt"));
    EXPECT_EQ(w.window->comparison_window(), first);
    EXPECT_EQ(windows_named(w, "comparison"), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->file_name(), QStringLiteral("second.DIR5.txt"));
    first->close();
}

// Each opening fills the cut list's fields from the design: a refused entry left in a field
// is gone when the window comes back, and so is its message.
TEST(KeptWindows, TheCutListComesBackWithTheDesignsAllowances) {
    ShownWindow w;
    w.window->show_cut_list();
    CutListWindow* cut_list = w.window->cut_list_window();
    ASSERT_NE(cut_list, nullptr);
    auto* loops = cut_list->findChild<QLineEdit*>(QStringLiteral("loops"));
    auto* message = cut_list->findChild<QLabel*>(QStringLiteral("cut_list_message"));
    ASSERT_NE(loops, nullptr);
    ASSERT_NE(message, nullptr);
    loops->setFocus(Qt::MouseFocusReason);
    loops->selectAll();
    QTest::keyClicks(loops, QStringLiteral("x"));
    EXPECT_EQ(loops->text(), QStringLiteral("x"));
    EXPECT_EQ(
        message->text(),
        QStringLiteral("Loops per line: type a whole number from 0 to 20; the cut list keeps 2."));
    cut_list->close();
    w.window->show_cut_list();
    EXPECT_EQ(w.window->cut_list_window(), cut_list);
    EXPECT_EQ(loops->text(), QStringLiteral("2"));
    EXPECT_EQ(message->text(), QString());
    cut_list->close();
}

} // namespace
} // namespace dir5::testing
