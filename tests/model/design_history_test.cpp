// Undo and redo, and the modified design, against the cut list's allowances: the builder's
// settings kept beside the design, never written to its file.
#include <gtest/gtest.h>

#include "model/design_history.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

TEST(DesignHistoryTest, AnAllowanceIsNoStepAndLeavesTheDesignUnmodified) {
    StartedDesign d;
    DesignHistory history(d.design);
    CutAllowances loops_3 = d.design.state().cut_allowances;
    loops_3.loop_allowance = Decimal::from_int(3);
    d.design.set_cut_allowances(loops_3);
    EXPECT_FALSE(history.open());
    EXPECT_FALSE(history.record("loop allowance"));
    EXPECT_FALSE(history.modified());

    // A step of the design, then another allowance: the undo puts the design back and keeps
    // the allowance the builder gave last.
    d.type(FieldId::A, "200");
    ASSERT_TRUE(history.record("A"));
    EXPECT_TRUE(history.modified());
    CutAllowances loops_4 = d.design.state().cut_allowances;
    loops_4.loop_allowance = Decimal::from_int(4);
    d.design.set_cut_allowances(loops_4);
    history.undo();
    EXPECT_EQ(d.text(FieldId::A), "150.00");
    EXPECT_TRUE(d.design.state().cut_allowances.loop_allowance == Decimal::from_int(4));
    EXPECT_FALSE(history.modified());
}

// The display toggle of the lines, clicked and taken as the step `name`.
void toggle_lines(StartedDesign& d, DesignHistory& history, const std::string& name) {
    d.design.set_check(CheckId::show_lines, 1 - d.design.state().show_lines.value);
    ASSERT_TRUE(history.record(name));
}

TEST(DesignHistoryTest, KeepsTheNewestThousandSteps) {
    StartedDesign d;
    DesignHistory history(d.design);
    for (int k = 0; k < 1005; ++k) {
        toggle_lines(d, history, "step " + std::to_string(k));
    }
    EXPECT_EQ(history.steps(), 1000u);
    EXPECT_EQ(history.undo_name(), "step 1004");
    for (int k = 0; k < 999; ++k) {
        history.undo();
    }
    EXPECT_EQ(history.undo_name(), "step 5");
    history.undo();
    // Steps 0 to 4 were dropped: the design stays as step 4 left it, the lines toggled five
    // times from shown.
    EXPECT_FALSE(history.can_undo());
    EXPECT_EQ(d.design.state().show_lines.value, 0);
    EXPECT_EQ(history.steps(), 1000u);
    EXPECT_EQ(history.redo_name(), "step 5");

    // Redoing them all comes back to the last step, the lines hidden by an odd number of
    // toggles, still a thousand of them; one redo short shows them.
    for (int k = 0; k < 999; ++k) {
        history.redo();
    }
    EXPECT_EQ(d.design.state().show_lines.value, 1);
    history.redo();
    EXPECT_FALSE(history.can_redo());
    EXPECT_EQ(history.undo_name(), "step 1004");
    EXPECT_EQ(d.design.state().show_lines.value, 0);
    EXPECT_EQ(history.steps(), 1000u);
}

TEST(DesignHistoryTest, KeepsAtMostSixteenMegabytesOfSteps) {
    StartedDesign d;
    DesignHistory history(d.design);
    // Steps of a megabyte each (their names): fifteen fit in 16 MB with their designs,
    // sixteen do not.
    for (int k = 0; k < 20; ++k) {
        toggle_lines(d, history, std::string(std::size_t{1} << 20, static_cast<char>('a' + k)));
    }
    EXPECT_EQ(history.steps(), 15u);
    EXPECT_LE(history.bytes(), std::size_t{16} << 20);
    EXPECT_GT(history.bytes(), std::size_t{15} << 20);
    EXPECT_EQ(history.undo_name().front(), 't');
    for (int k = 0; k < 15; ++k) {
        history.undo();
    }
    EXPECT_FALSE(history.can_undo());
    EXPECT_EQ(history.redo_name().front(), 'f');
    EXPECT_EQ(history.steps(), 15u);
    EXPECT_LE(history.bytes(), std::size_t{16} << 20);

    // A new step drops what could be redone, and its memory with it.
    toggle_lines(d, history, "small");
    EXPECT_EQ(history.steps(), 1u);
    EXPECT_LT(history.bytes(), std::size_t{1} << 20);

    // A fresh start forgets every step.
    history.start();
    EXPECT_EQ(history.steps(), 0u);
    EXPECT_EQ(history.bytes(), 0u);
}

} // namespace
} // namespace dir5
