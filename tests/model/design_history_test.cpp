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

} // namespace
} // namespace dir5
