// Relative storage of the bridle lengths, refills, primaries, handle and the mode switch.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "model/control_observer.h"
#include "model/decimal.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

TEST(BridleSetTest, EmptiedLengthIsRefilledAtTheReferenceSize) {
    StartedDesign d;
    d.type(A_length_id(2), "");
    EXPECT_EQ(d.text(A_length_id(2)), "184.68");
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[2], 184.68);

    d.type(FieldId::A, "300");
    EXPECT_EQ(d.text(A_length_id(0)), "354.66");
    EXPECT_EQ(d.text(B_length_id(5)), "248.16");
    EXPECT_EQ(d.text(FieldId::A_pri), "195.66");
    d.type(A_length_id(0), "");
    EXPECT_EQ(d.text(A_length_id(0)), "177.33");
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[0], 88.665);
    d.type(FieldId::A, "150");
    EXPECT_EQ(d.text(A_length_id(0)), "88.67");
}

TEST(BridleSetTest, ResizingThroughATinyKiteKeepsTheRelativeLengths) {
    StartedDesign d;
    d.type(FieldId::A, "1.00");
    EXPECT_EQ(d.text(A_length_id(0)), "1.18");
    d.type(FieldId::A, "150.00");
    EXPECT_EQ(d.text(A_length_id(0)), "177.33");
    EXPECT_EQ(d.text(B_length_id(0)), "176.36");
}

TEST(BridleSetTest, EditedLengthIsStoredRelativeToTheReferenceSize) {
    StartedDesign d;
    d.type(FieldId::A, "300");
    d.type(A_length_id(3), "400.005");
    EXPECT_EQ(d.text(A_length_id(3)), "400.01");
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[3], 200.005);
    d.type(B_length_id(1), "0");
    EXPECT_EQ(d.text(B_length_id(1)), "0.00");
    EXPECT_DOUBLE_EQ(d.design.state().bridles.B_rel[1], 0);
}

TEST(BridleSetTest, PrimaryIsNotStoredAndHandleRefillsTo25) {
    StartedDesign d;
    d.design.select_bridling(1);
    d.type(FieldId::A_pri, "120");
    EXPECT_EQ(d.text(FieldId::A_pri), "120.00");
    d.type(FieldId::A_pri, "");
    EXPECT_EQ(d.text(FieldId::A_pri), "97.83");
    d.type(FieldId::A_pri, "120");
    d.design.select_bridling(0);
    d.type(FieldId::A, "300");
    d.design.select_bridling(1);
    EXPECT_EQ(d.text(FieldId::A_pri), "195.66");

    d.design.select_bridling(0);
    d.type(FieldId::handle0, "");
    EXPECT_EQ(d.text(FieldId::handle0), "25.00");
    d.type(FieldId::handle0, "31.5");
    EXPECT_EQ(d.text(FieldId::handle0), "31.50");
}

TEST(BridleSetTest, ModeSwitchDisablesEditingAndReturnsToTheStandardLengths) {
    StartedDesign d;
    d.type(A_length_id(7), "180.00");
    d.design.validate(A_length_id(7));
    d.design.select_bridling(1);
    d.design.paint();
    const DesignState& s = d.design.state();
    EXPECT_EQ(s.Label3[0].caption, "sec. bridle");
    EXPECT_FALSE(s.planform.A.enabled);
    EXPECT_FALSE(s.bridles.handle[0].enabled);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(s.bridles.A_length[static_cast<size_t>(i)].enabled);
        EXPECT_FALSE(s.bridles.Check_brake_A[static_cast<size_t>(i)].enabled);
    }
    for (int j = 0; j < 6; ++j) {
        EXPECT_FALSE(s.bridles.Check_brake_B[static_cast<size_t>(j)].enabled);
    }
    EXPECT_TRUE(s.bridles.A_pri.visible);
    EXPECT_TRUE(s.A_pri_label.visible);
    // The fields now show secondaries; the standard lengths are kept aside.
    EXPECT_NE(d.text(A_length_id(7)), "180.00");
    EXPECT_DOUBLE_EQ(s.bridles.A_std[7], 180.00);

    d.design.select_bridling(0);
    EXPECT_EQ(s.Label3[1].caption, "bridle length");
    EXPECT_EQ(d.text(A_length_id(7)), "180.00");
    EXPECT_EQ(d.text(B_length_id(0)), "176.36");
    EXPECT_TRUE(s.planform.A.enabled);
    EXPECT_FALSE(s.bridles.Check_brake_A[5].enabled);
    EXPECT_TRUE(s.bridles.Check_brake_A[6].enabled);
    EXPECT_TRUE(s.bridles.Check_brake_B[4].enabled);
    EXPECT_FALSE(s.bridles.A_pri.visible);
    EXPECT_FALSE(s.B_pri_label.visible);
    EXPECT_DOUBLE_EQ(s.bridles.A_rel[7], 180.00);
}

// Records every notification, to see the nesting of the event rule from outside.
class ChangeLog : public ControlObserver {
public:
    explicit ChangeLog(const Design& design) : design_(design) {}
    void field_changed(FieldId id) override {
        outside += depth == 0;
        entries.push_back(std::to_string(static_cast<int>(id)) + "=" +
                          design_.state().field(id).text);
    }
    void check_changed(CheckId id) override {
        outside += depth == 0;
        entries.push_back("check" + std::to_string(static_cast<int>(id)));
    }
    void label_changed(LabelId) override { outside += depth == 0; }
    void option_changed() override { outside += depth == 0; }
    void all_changed() override { outside += depth == 0; }
    void solved() override { outside += depth == 0; }
    void change_begins() override {
        ++begins;
        ++depth;
    }
    void change_ends() override { --depth; }
    std::vector<std::string> entries;
    int begins = 0;
    int depth = 0;
    int outside = 0; // notifications that came outside a bracket

private:
    const Design& design_;
};

TEST(EventRuleTest, ChangeRunsNestedAndIdenticalTextRunsNothing) {
    StartedDesign d;
    ChangeLog log(d.design);
    d.design.set_observer(&log);
    int clears = d.surface.clears;
    d.type(FieldId::handle0, "25.00");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(d.surface.clears, clears);

    // "26" is shown, then its own handling replaces it by "26.00" before the setting returns;
    // the nested pass solves the profiles, and the outer one, finding the design as that
    // solve left it, solves nothing again.
    d.type(FieldId::handle0, "26");
    std::string handle = std::to_string(static_cast<int>(FieldId::handle0));
    ASSERT_GE(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0], handle + "=26");
    EXPECT_EQ(log.entries[1], handle + "=26.00");
    EXPECT_EQ(d.surface.clears, clears + 1);
}

// Each call from outside is one bracket for the observer, however much it runs nested: the
// window shows what the call ends with. Nothing is told outside a bracket.
TEST(EventRuleTest, EachCallFromOutsideIsOneBracketWithEverythingItRunsInside) {
    StartedDesign d;
    const DesignState started = d.design.state();
    ChangeLog log(d.design);
    d.design.set_observer(&log);
    d.type(FieldId::A, "200");                   // the whole design derived, one solve
    d.design.set_check(Check_brake_A_id(11), 0); // a box, which clears others
    d.design.select_bridling(1);                 // the mode switch
    d.type(A_length_id(2), "");                  // an emptied field, refilled
    d.design.validate(A_length_id(2));           // the focus leaving it
    d.design.restore(started);                   // a design put back
    d.design.paint();                            // a repaint
    EXPECT_EQ(log.begins, 7);
    EXPECT_EQ(log.depth, 0);
    EXPECT_EQ(log.outside, 0);
    EXPECT_FALSE(log.entries.empty());
}

// A repaint or a click on the plot of a design that did not change since its last solve
// solves and draws nothing; any change, a put-back design included, is solved again.
TEST(EventRuleTest, ARecomputeOfAnUnchangedDesignIsSkipped) {
    StartedDesign d;
    const DesignState started = d.design.state();
    int clears = d.surface.clears;
    d.design.paint();
    d.design.click_plot();
    EXPECT_EQ(d.surface.clears, clears);
    EXPECT_TRUE(d.design.state() == started);
    // The cut list's allowances change nothing the solver works out.
    CutAllowances allowances = started.cut_allowances;
    allowances.loop_allowance = Decimal::parse_or_fail("2.5", '.');
    d.design.set_cut_allowances(allowances);
    d.design.paint();
    EXPECT_EQ(d.surface.clears, clears);
    d.design.set_cut_allowances(started.cut_allowances);

    d.design.set_check(CheckId::Check_show_B, 1);
    EXPECT_EQ(d.surface.clears, clears + 1);
    d.design.paint();
    EXPECT_EQ(d.surface.clears, clears + 1);
    d.design.restore(started);
    d.design.paint();
    EXPECT_EQ(d.surface.clears, clears + 2);
    EXPECT_TRUE(d.design.state() == started);
}

TEST(EventRuleTest, LengthEditRedrawsOnlyWhenTheFocusLeaves) {
    StartedDesign d;
    int clears = d.surface.clears;
    d.type(A_length_id(11), "100.00");
    EXPECT_EQ(d.surface.clears, clears);
    EXPECT_EQ(d.design.state().bridles.A_length[11].colour, black);
    d.design.validate(A_length_id(11));
    EXPECT_EQ(d.surface.clears, clears + 1);
    EXPECT_EQ(d.design.state().bridles.A_length[11].colour, red);
}

} // namespace
} // namespace dir5

namespace dir5 {
namespace {

TEST(UnfinishedEntryTest, LeavingALoneSeparatorRefillsTheField) {
    testing::StartedDesign d(',');
    d.design.set_text(A_length_id(2), ",");
    EXPECT_EQ(d.text(A_length_id(2)), ",");
    d.design.validate(A_length_id(2));
    EXPECT_EQ(d.text(A_length_id(2)), "184,68");
    d.design.set_text(FieldId::A, ",");
    d.design.set_text(FieldId::A, ",5");
    EXPECT_EQ(d.text(FieldId::A), "0,50");
    d.design.set_text(FieldId::handle0, ",");
    d.design.validate(FieldId::handle0);
    EXPECT_EQ(d.text(FieldId::handle0), "25,00");
}

} // namespace
} // namespace dir5

namespace dir5 {
namespace {

// A line of 999.99 m on a kite of 0.23 cm is a line of 652 km at the reference size, which a
// 99999 cm kite would show with more than the ten integer digits a field holds.
TEST(OutOfRangeSizeTest, ASizeThatCannotBeDerivedLeavesTheDesignAsItWas) {
    for (char separator : {'.', ','}) {
        testing::StartedDesign d(separator);
        d.type(FieldId::A, "0.23");
        d.type(B_length_id(2), "99999");
        const DesignState before = d.design.state();
        const int clears = d.surface.clears;
        EXPECT_FALSE(d.design.set_text(FieldId::A, d.local("99999")));
        EXPECT_TRUE(d.design.state() == before);
        // Drawn again from the design put back, since the primaries had drawn it half derived.
        EXPECT_GT(d.surface.clears, clears);
        // A size the design can be derived at still takes.
        EXPECT_TRUE(d.design.set_text(FieldId::A, d.local("0.24")));
        EXPECT_EQ(d.text(FieldId::F), d.local("0.24"));
        EXPECT_EQ(d.text(FieldId::B_B), d.local("0.04"));
    }
}

} // namespace
} // namespace dir5

namespace dir5 {
namespace {

// On a kite of 0.23 cm a length stands for one 652 times as long at the reference size,
// and that length comes back when the field is emptied (each refill multiplying it again) and
// when A returns to 150. A step that would bring back more digits than a field holds is
// refused and leaves the design as it was, so every length shown can be written and read back.
TEST(ReferenceLengthLimitTest, NoRefillOrSizeBringsBackALengthAFieldCannotHold) {
    struct Step {
        const char* what;
        FieldId field;
        const char* typed; // with "."
        bool taken;
        const char* shown; // the field afterwards
    };
    const Step steps[] = {
        {"a tiny kite", FieldId::A, "0.23", true, "0.23"},
        {"emptied: the length at 150 cm", A_length_id(0), "", true, "177.33"},
        {"emptied again: 115650 stands for 75423913.04", A_length_id(0), "", true, "115650.00"},
        {"emptied a third time: 75423913.04 would stand for 49189508504", A_length_id(0), "", false,
         "115650.00"},
        {"a length of 65 billion cm at 150 cm", B_length_id(3), "100000000", false, "0.24"},
        {"a length of 652 thousand cm at 150 cm", B_length_id(3), "1000", true, "1000.00"},
        {"the reference size", FieldId::A, "150", true, "150.00"},
        {"the long line back at 150 cm", B_length_id(3), nullptr, true, "652173.91"},
        {"the refilled line back at 150 cm", A_length_id(0), nullptr, true, "75423913.04"},
    };
    for (char separator : {'.', ','}) {
        testing::StartedDesign d(separator);
        for (const Step& step : steps) {
            if (step.typed != nullptr) {
                const DesignState before = d.design.state();
                EXPECT_EQ(d.design.set_text(step.field, d.local(step.typed)), step.taken)
                    << step.what;
                if (!step.taken) {
                    EXPECT_TRUE(d.design.state() == before) << step.what;
                }
            }
            EXPECT_EQ(d.text(step.field), d.local(step.shown)) << step.what;
            for (int i = 0; i < 18; ++i) {
                FieldId id = i < 12 ? A_length_id(i) : B_length_id(i - 12);
                std::optional<Decimal> shown = Decimal::parse(d.text(id), separator);
                ASSERT_TRUE(shown) << step.what;
                EXPECT_TRUE(shown->fits_a_field()) << step.what << " " << d.text(id);
            }
        }
    }
}

} // namespace
} // namespace dir5
