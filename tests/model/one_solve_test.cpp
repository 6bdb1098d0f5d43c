// Each step of the user solves the profiles once, draws the plot once and tells the 3-D scene
// once, however many fields the step changes on the way.
#include <gtest/gtest.h>

#include "model/control_observer.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

// Counts what the window would be told.
class Tally : public ControlObserver {
public:
    void field_changed(FieldId) override { ++fields; }
    void check_changed(CheckId) override {}
    void label_changed(LabelId) override {}
    void option_changed() override {}
    void all_changed() override { ++put_back; }
    void solved() override { ++solved_runs; }
    int fields = 0;
    int put_back = 0;
    int solved_runs = 0;
};

// One step, counted: solver runs by the design's own count, the runs the observer was told
// of, the plot drawings by the surface's clears, the scene listener's calls.
struct Counts {
    long solves;
    int told;
    int drawings;
    int scenes;
};

struct Counted {
    explicit Counted(char separator = '.') : d(separator) {
        d.design.set_observer(&tally);
        d.design.set_scene_listener([this] { ++scenes; });
    }
    template <typename Step> Counts count(Step step) {
        const long solves = d.design.solver_runs();
        const int told = tally.solved_runs - tally.put_back;
        const int drawings = d.surface.clears;
        const int scene_calls = scenes;
        step();
        return {d.design.solver_runs() - solves, tally.solved_runs - tally.put_back - told,
                d.surface.clears - drawings, scenes - scene_calls};
    }
    StartedDesign d;
    Tally tally;
    int scenes = 0;
};

void expect_counts(const Counts& c, long solves, int drawings, int scenes, const char* step) {
    EXPECT_EQ(c.solves, solves) << step;
    EXPECT_EQ(c.told, solves == 0 ? 0 : 1) << step;
    EXPECT_EQ(c.drawings, drawings) << step;
    EXPECT_EQ(c.scenes, scenes) << step;
}

TEST(OneSolveTest, AKeyIntoASolvesDrawsAndTellsTheSceneOnce) {
    for (char separator : {'.', ','}) {
        Counted c(separator);
        // The text becomes "1505.00" as a key between "150" and ".00" makes it, then "3".
        expect_counts(c.count([&] { c.d.type(FieldId::A, "1505.00"); }), 1, 1, 1, "1505.00");
        EXPECT_EQ(c.d.text(FieldId::B), c.d.local("752.50"));
        expect_counts(c.count([&] { c.d.type(FieldId::A, "3"); }), 1, 1, 1, "3");
        EXPECT_EQ(c.d.text(FieldId::A), c.d.local("3.00"));
        EXPECT_EQ(c.d.text(A_length_id(0)), c.d.local("3.55"));
        // Emptied: refilled with the reference size, the whole design derived again.
        expect_counts(c.count([&] { c.d.type(FieldId::A, ""); }), 1, 1, 1, "emptied");
        EXPECT_EQ(c.d.text(FieldId::A), c.d.local("150.00"));
        // A key that leaves the shown size as it was ("150.001" shows 150.00) solves nothing.
        expect_counts(c.count([&] { c.d.type(FieldId::A, "150.001"); }), 0, 0, 0, "150.001");
    }
}

TEST(OneSolveTest, EveryOtherStepSolvesOnce) {
    Counted c;
    // Typing into a length solves nothing; leaving the field solves once.
    expect_counts(c.count([&] { c.d.type(A_length_id(3), "190"); }), 0, 0, 0, "length typed");
    expect_counts(c.count([&] { c.d.design.validate(A_length_id(3)); }), 1, 1, 1, "length left");
    expect_counts(c.count([&] { c.d.design.set_check(Check_brake_A_id(7), 1); }), 1, 1, 1,
                  "brake box");
    expect_counts(c.count([&] { c.d.design.set_check(CheckId::Check_show_B, 1); }), 1, 1, 1,
                  "display toggle");
    expect_counts(c.count([&] { c.d.type(FieldId::handle0, "30"); }), 1, 1, 1, "handle");
    expect_counts(c.count([&] { c.d.type(FieldId::handle0, ""); }), 1, 1, 1, "handle emptied");
    expect_counts(c.count([&] { c.d.design.set_bridling(1); }), 1, 1, 1, "to cascade");
    expect_counts(c.count([&] { c.d.type(FieldId::A_pri, "120"); }), 1, 1, 1, "primary");
    expect_counts(c.count([&] { c.d.type(FieldId::A_pri, ""); }), 1, 1, 1, "primary emptied");
    expect_counts(c.count([&] { c.d.design.set_bridling(0); }), 1, 1, 1, "to standard");
    expect_counts(c.count([&] { c.d.design.paint(); }), 0, 0, 0, "repaint");
}

// A size that would overflow a length is put back whole: nothing is solved, the plot of the
// design as it was is drawn once and the scene is told once that the design came back.
TEST(OneSolveTest, ARefusedSizeSolvesNothing) {
    Counted c;
    const DesignState before = c.d.design.state();
    const Counts n =
        c.count([&] { EXPECT_FALSE(c.d.design.set_size(Decimal::from_int(9000000000))); });
    EXPECT_EQ(n.solves, 0);
    EXPECT_EQ(n.drawings, 1);
    EXPECT_EQ(n.scenes, 1);
    EXPECT_TRUE(c.d.design.state() == before);
}

// The last A brake taken off clears the B brakes: the run solves again with them clear, and
// that is all.
TEST(OneSolveTest, ClearingTheBBrakesIsPartOfTheOneRun) {
    Counted c;
    c.d.design.set_check(Check_brake_A_id(10), 0);
    const Counts n = c.count([&] { c.d.design.set_check(Check_brake_A_id(11), 0); });
    EXPECT_EQ(n.solves, 2);
    EXPECT_EQ(n.told, 1);
    EXPECT_EQ(n.drawings, 1);
    EXPECT_EQ(n.scenes, 1);
    EXPECT_EQ(c.d.design.state().bridles.Check_brake_B[4].value, 0);
    EXPECT_EQ(c.d.design.state().bridles.Check_brake_B[5].value, 0);

    // What the run left is what a run of the same design finds again.
    StartedDesign fresh;
    fresh.design.restore(c.d.design.state());
    fresh.design.recompute();
    EXPECT_TRUE(fresh.design.state() == c.d.design.state());
}

TEST(OneSolveTest, TheStartUpSolvesOnce) {
    for (char separator : {'.', ','}) {
        testing::RecordingSurface surface;
        Design design(surface, separator);
        int scenes = 0;
        design.set_scene_listener([&] { ++scenes; });
        design.load();
        EXPECT_EQ(design.solver_runs(), 1) << separator;
        EXPECT_EQ(surface.clears, 1) << separator;
        EXPECT_EQ(scenes, 1) << separator;
    }
}

} // namespace
} // namespace dir5
