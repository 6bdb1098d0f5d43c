// Either separator key types the design's separator into a number field, and a line's
// tooltip gains the whole kite's range once the key that changed the design is handled.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "model/design.h"
#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

struct SeparatorKeyCase {
    const char* name;
    char locale;       // the locale's separator, and the design's
    Qt::Key key;       // the separator key the user presses
    const char* shown; // what A shows after 184, the key and 5
};

class SeparatorKeys : public ::testing::TestWithParam<SeparatorKeyCase> {};

TEST_P(SeparatorKeys, EitherKeyTypesTheLocalesSeparator) {
    const SeparatorKeyCase& c = GetParam();
    ShownWindow w(c.locale);
    QLineEdit* a = w.field("A");
    w.select_all(a);
    QTest::keyClicks(a, QStringLiteral("184"));
    QTest::keyClick(a, c.key, Qt::NoModifier);
    QTest::keyClick(a, Qt::Key_5);
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(w.text("A"), c.shown);
    EXPECT_EQ(w.desktop.beeps, 0);
    EXPECT_EQ(w.window->design().state().planform.A.text, c.shown);
}

TEST_P(SeparatorKeys, TheKeypadsDecimalKeyIsASeparatorToo) {
    const SeparatorKeyCase& c = GetParam();
    ShownWindow w(c.locale);
    QLineEdit* a6 = w.field("A_length_5");
    w.select_all(a6);
    QTest::keyClicks(a6, QStringLiteral("184"));
    // The keypad's decimal key types "." or "," by the keyboard's layout.
    const char typed = c.key == Qt::Key_Period ? '.' : ',';
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::KeypadModifier, QString(QChar::fromLatin1(typed)));
    QApplication::sendEvent(a6, &press);
    QTest::keyClick(a6, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(a6, Qt::Key_Tab);
    EXPECT_EQ(w.text("A_length_5"), c.shown);
    EXPECT_EQ(w.desktop.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SeparatorKeys,
    ::testing::Values(SeparatorKeyCase{"point_key_point_locale", '.', Qt::Key_Period, "184.50"},
                      SeparatorKeyCase{"comma_key_point_locale", '.', Qt::Key_Comma, "184.50"},
                      SeparatorKeyCase{"point_key_comma_locale", ',', Qt::Key_Period, "184,50"},
                      SeparatorKeyCase{"comma_key_comma_locale", ',', Qt::Key_Comma, "184,50"}),
    [](const ::testing::TestParamInfo<SeparatorKeyCase>& info) {
        return std::string(info.param.name);
    });

// A's tooltip holds the line's own range at once and the whole kite's after the key.
TEST(KiteRangeTooltip, FollowsTheKey) {
    ShownWindow w(',');
    QApplication::processEvents();
    EXPECT_NE(w.field("A_length_6")
                  ->toolTip()
                  .toStdString()
                  .find("\nA7 fits from 171,91 to 196,90; the whole kite fits from 171,97 to "
                        "195,93 cm"),
              std::string::npos)
        << w.field("A_length_6")->toolTip().toStdString();
    w.type_over("A_length_11", "100");
    QTest::keyClick(w.field("A_length_11"), Qt::Key_Tab);
    // Handled, the key has left the line's own range; the kite's follows.
    EXPECT_EQ(w.field("A_length_6")->toolTip().toStdString().find("whole kite"), std::string::npos);
    QApplication::processEvents();
    EXPECT_NE(w.field("A_length_6")
                  ->toolTip()
                  .toStdString()
                  .find("\nA7 fits from 171,91 to 196,90 cm; the whole kite does not fit as it "
                        "stands"),
              std::string::npos)
        << w.field("A_length_6")->toolTip().toStdString();
}

} // namespace
} // namespace dir5::testing
