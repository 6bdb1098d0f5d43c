// The whole kite's ranges worked out on threads beside the window's: the bounds a builder
// reads in the tooltips and on the sheet, and work dropped before it is taken ends cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/solver.h"
#include "tests/model/design_fixture.h"
#include "ui/window/kite_range_work.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

std::unique_ptr<KiteRangeWork> work_for(const StartedDesign& d) {
    const SolverInput in = d.design.solver_input();
    return std::make_unique<KiteRangeWork>(in, solve_design(in, d.design.state().solution));
}

TEST(KiteRangeWork, GivesTheWholeKitesRangeOfEveryLine) {
    StartedDesign d;
    const LineRanges kite = work_for(d)->take();
    // A1 of the start-up design fits on its own from 1.77 up, the whole kite from 166.88 to
    // 190.77; A7 on its own from 171.91 to 196.90, the whole kite from 171.97 to 195.93.
    EXPECT_TRUE(kite.A[0].exists);
    EXPECT_DOUBLE_EQ(kite.A[0].from, 166.88);
    EXPECT_DOUBLE_EQ(kite.A[0].to, 190.77);
    EXPECT_TRUE(kite.A[6].exists);
    EXPECT_DOUBLE_EQ(kite.A[6].from, 171.97);
    EXPECT_DOUBLE_EQ(kite.A[6].to, 195.93);
    // Every line of the kite as it stands fits, so each has a range around its length.
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_TRUE(kite.A[k].contains(d.design.state().bridles.A_std[k])) << "A" << k + 1;
    }
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_TRUE(kite.B[k].contains(d.design.state().bridles.B_std[k])) << "B" << k + 1;
    }
}

// A key typed while the ranges of the last are under way drops that work: its threads end
// with the line each is on, and the next work gives the ranges all the same.
TEST(KiteRangeWork, DroppedWorkEndsAndTheNextGivesTheRanges) {
    StartedDesign d;
    std::vector<std::unique_ptr<KiteRangeWork>> dropped;
    for (int k = 0; k < 8; ++k) {
        dropped.push_back(work_for(d));
    }
    dropped.clear();
    const LineRanges kite = work_for(d)->take();
    EXPECT_DOUBLE_EQ(kite.A[6].from, 171.97);
    EXPECT_DOUBLE_EQ(kite.A[6].to, 195.93);
}

// The helpers stay between keys and serve each new work as it comes, whether the last was
// taken, dropped while they were on it, or never reached by them.
TEST(KiteRangeWork, TheSameHelpersServeWorkAfterWork) {
    StartedDesign d;
    for (int k = 0; k < 30; ++k) {
        std::unique_ptr<KiteRangeWork> dropped = work_for(d);
        std::unique_ptr<KiteRangeWork> work = work_for(d);
        dropped.reset();
        const LineRanges kite = work->take();
        ASSERT_DOUBLE_EQ(kite.A[0].from, 166.88) << "work " << k;
        ASSERT_DOUBLE_EQ(kite.A[0].to, 190.77) << "work " << k;
        ASSERT_DOUBLE_EQ(kite.A[6].from, 171.97) << "work " << k;
        ASSERT_DOUBLE_EQ(kite.A[6].to, 195.93) << "work " << k;
        for (size_t line = 0; line < 6; ++line) {
            ASSERT_TRUE(kite.B[line].contains(d.design.state().bridles.B_std[line]))
                << "work " << k << ", B" << line + 1;
        }
    }
}

} // namespace
} // namespace dir5
