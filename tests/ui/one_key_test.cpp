// One key typed into A derives the whole kite anew, yet the user sees one result: the design is
// solved once, the plot drawn once and painted once, the 3-D scene told once, and only the
// fields whose texts changed are painted again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

// Counts the paints one widget receives.
class PaintsOf : public QObject {
public:
    explicit PaintsOf(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A key into A repaints the fields whose texts it changed, each once, and leaves the others
// as they are: at 150.01 the lengths, B and I round to new hundredths, while H, T, K, the
// spacings and the handle round to the texts they had.
TEST(OneKeyIntoA, RepaintsOnlyTheFieldsWhoseTextsChanged) {
    testing::ShownWindow w;
    QLineEdit* a = w.field("A");
    a->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(a, Qt::Key_End);
    QTest::qWait(50);
    const char* changed[] = {"A", "A_length_0", "A_length_11", "B_length_0", "B_length_5",
                             "B", "I"};
    const char* kept[] = {"H", "T", "K", "A_A", "B_B", "handle_0"};
    std::vector<std::unique_ptr<PaintsOf>> changed_paints, kept_paints;
    for (const char* name : changed) {
        ASSERT_FALSE(w.field(name)->visibleRegion().isEmpty()) << name << " is out of view";
        changed_paints.push_back(std::make_unique<PaintsOf>(w.field(name)));
    }
    for (const char* name : kept) {
        ASSERT_FALSE(w.field(name)->visibleRegion().isEmpty()) << name << " is out of view";
        kept_paints.push_back(std::make_unique<PaintsOf>(w.field(name)));
    }
    const std::vector<std::string> kept_before = {"13.05", "6.00",  "3.30",
                                                  "12.50", "25.00", "25.00"};
    QTest::keyClick(a, Qt::Key_5);
    QTest::qWait(50);

    EXPECT_EQ(w.text("A"), "150.01");
    EXPECT_EQ(w.text("A_length_0"), "177.34");
    EXPECT_EQ(w.text("B"), "75.01");
    for (size_t k = 0; k < std::size(changed); ++k) {
        EXPECT_EQ(changed_paints[k]->paints, 1) << changed[k];
    }
    for (size_t k = 0; k < std::size(kept); ++k) {
        EXPECT_EQ(w.text(kept[k]), kept_before[k]) << kept[k];
        EXPECT_EQ(kept_paints[k]->paints, 0) << kept[k];
    }
}

} // namespace
} // namespace dir5
