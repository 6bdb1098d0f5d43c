// The window under a flood of keys, and under sizes the design cannot be derived at.
#include <random>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"
#include "tests/ui/window_invariants.h"

namespace dir5::testing {
namespace {

// A long burst of digits, separators of both kinds, letters and Backspaces.
QString burst(unsigned seed, int size) {
    std::mt19937 random(seed);
    static const char keys[] = "01234567890123456789.,\b\b\b\bx-";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof keys) - 2);
    QString text;
    for (int k = 0; k < size; ++k) {
        text += QChar::fromLatin1(keys[pick(random)]);
    }
    return text;
}

// The event loop answers at once.
void expect_answer() {
    bool answered = false;
    QTimer::singleShot(0, QApplication::instance(), [&answered] { answered = true; });
    QApplication::processEvents();
    EXPECT_TRUE(answered);
}

// A click on a display toggle draws the B profile.
void expect_drawing(ShownWindow& w) {
    const QImage before = w.plot_image();
    QTest::mouseClick(w.find<QCheckBox>(QStringLiteral("Check_show_B")), Qt::LeftButton, {},
                      QPoint(2, 2));
    EXPECT_FALSE(w.plot_image() == before);
}

struct FloodCase {
    const char* field;
    char separator;
};

class WindowFlood : public ::testing::TestWithParam<FloodCase> {};

INSTANTIATE_TEST_SUITE_P(
    Fields, WindowFlood,
    ::testing::Values(FloodCase{"A", '.'}, FloodCase{"A", ','}, FloodCase{"A_length_4", '.'},
                      FloodCase{"B_length_1", ','}, FloodCase{"handle_0", '.'}),
    [](const auto& info) {
        return std::string(info.param.field) + (info.param.separator == '.' ? "_point" : "_comma");
    });

TEST_P(WindowFlood, KeysAsFastAsTheyComeLeaveTheWindowResponsiveAndTrue) {
    ShownWindow w(GetParam().separator);
    QLineEdit* f = w.field(GetParam().field);
    w.select_all(f);
    // Delivered one after the other without a pause.
    QTest::keyClicks(f, burst(6, 3000));
    check_window(w, std::string("after the keys delivered directly"));
    // And queued all at once, as a backed-up keyboard hands them over.
    for (QChar c : burst(7, 3000)) {
        const int key = c == u'\b' ? static_cast<int>(Qt::Key_Backspace) : c.toUpper().unicode();
        const QString text = c == u'\b' ? QString() : QString(c);
        QCoreApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, key, {}, text));
        QCoreApplication::postEvent(f, new QKeyEvent(QEvent::KeyRelease, key, {}, text));
    }
    QApplication::processEvents();
    check_window(w, "after the queued keys");
    QTest::keyClick(f, Qt::Key_Tab);
    check_window(w, "after leaving the field");
    expect_answer();

    // Typing 150 over the size brings back the start-up lengths of every line not typed into:
    // the sizes passed on the way store nothing.
    w.type_over("A", "150");
    EXPECT_EQ(w.text("A"), w.local("150.00"));
    if (std::string(GetParam().field) != "A_length_4") {
        EXPECT_EQ(w.text("A_length_4"), w.local("184.44"));
    }
    EXPECT_EQ(w.text("B_length_5"), w.local("124.08"));
    check_window(w, "after typing 150 into A");
    // The flooded field emptied takes its refill, and the window draws as it did.
    w.select_all(f);
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClick(f, Qt::Key_Tab);
    expect_drawing(w);
    check_window(w, "after the B profile was shown");
}

// A long line on a tiny kite is a huge line at the reference size; a size that would scale it
// past the ten integer digits a field holds is refused like a wrong key, and the window keeps
// the whole design it showed before.
TEST(WindowOutOfRangeSize, IsRefusedWithABeepAndLeavesTheDesignWhole) {
    for (char separator : {'.', ','}) {
        ShownWindow w(separator);
        QLineEdit* a = w.field("A");
        w.select_all(a);
        QGuiApplication::clipboard()->setText(QString::fromStdString(w.local("0.23")));
        QTest::keyClick(a, Qt::Key_Insert, Qt::ShiftModifier);
        ASSERT_EQ(w.text("A"), w.local("0.23"));
        w.type_over("B_length_2", "99999");
        const DesignState before = w.window->design().state();
        const int beeps = w.desktop.beeps;
        w.type_over("A", "99999");
        // The first sizes derive; the last digit would not.
        EXPECT_EQ(w.desktop.beeps, beeps + 1);
        EXPECT_EQ(w.text("A"), w.local("9999.00"));
        check_window(w, "after the refused size");
        EXPECT_FALSE(w.window->design().state() == before);
    }
}

// A size at which a dimension of the planform would show 0.00 could not be read back from its
// file: it is refused with a beep, and a tip beside the field names the dimension.
TEST(WindowTinySize, IsRefusedNamingTheDimensionThatWouldShowZero) {
    for (char separator : {'.', ','}) {
        ShownWindow w(separator);
        QLineEdit* a = w.field("A");
        w.select_all(a);
        QGuiApplication::clipboard()->setText(QString::fromStdString(w.local("0.2")));
        const int beeps = w.desktop.beeps;
        QTest::keyClick(a, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(w.desktop.beeps, beeps + 1);
        EXPECT_EQ(w.text("A"), w.local("150.00"));
        EXPECT_EQ(w.text("K"), w.local("3.30"));
        EXPECT_EQ(QToolTip::text().toStdString(),
                  "K would be 0.00 at this size, and a dimension file holds no dimension of 0");
        QToolTip::hideText();
        check_window(w, "after the refused tiny size");
    }
}

} // namespace
} // namespace dir5::testing
