// One key typed into A derives the whole kite anew, yet the user sees one result: the design is
// solved once, the plot drawn once and painted once, and the 3-D scene told once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "tests/ui/key_counts.h"
#include "tests/ui/window_fixture.h"

namespace dir5 {
namespace {

struct OneKey {
    const char* name;
    bool select_all;          // the key goes over the whole text, else after its end
    const char* typed_before; // keys typed first, not counted
    Qt::Key key;              // the key counted
    const char* A;            // what A then shows
    const char* A_A;          // and the spacing of the A points derived from it
};

void PrintTo(const OneKey& c, std::ostream* out) {
    *out << c.name;
}

class OneKeyIntoA : public ::testing::TestWithParam<OneKey> {};

// Every number in the window is derived from A: the letters, the spacings, the surface, the
// primaries and the eighteen lengths. A key that rounds A anew ("150.005" shown as 150.01)
// and a key whose text is already as shown take different ways through the change of A; both
// end in one solve.
const OneKey one_key_cases[] = {
    {"digit_after_the_end_rounds_up", false, "", Qt::Key_5, "150.01", "12.50"},
    {"backspace_rounds_back", false, "5", Qt::Key_Backspace, "150.00", "12.50"},
    {"first_digit_over_the_selection", true, "", Qt::Key_3, "3.00", "0.25"},
    {"second_digit", true, "3", Qt::Key_0, "30.00", "2.50"},
    {"third_digit", true, "30", Qt::Key_0, "300.00", "25.00"},
};

TEST_P(OneKeyIntoA, SolvesDrawsPaintsAndTellsTheSceneOnce) {
    const OneKey& c = GetParam();
    testing::ShownWindow w;
    QLineEdit* a = w.field("A");
    ASSERT_NE(a, nullptr);
    if (c.select_all) {
        w.select_all(a);
    } else {
        a->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(a, Qt::Key_End);
    }
    QTest::keyClicks(a, QString::fromLatin1(c.typed_before));
    QTest::qWait(50);

    testing::KeyCounts counts(*w.window);
    QTest::keyClick(a, c.key);
    // Everything the key asked for: the paints and whatever else it left queued.
    QTest::qWait(50);

    EXPECT_EQ(w.text("A"), c.A);
    EXPECT_EQ(w.text("A_A"), c.A_A);
    EXPECT_EQ(counts.solves, 1) << counts.field_notices << " field notices";
    EXPECT_EQ(counts.drawings(), 1);
    EXPECT_EQ(counts.plot_paints, 1);
    EXPECT_EQ(counts.scene_calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, OneKeyIntoA, ::testing::ValuesIn(one_key_cases),
                         [](const ::testing::TestParamInfo<OneKey>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace dir5
