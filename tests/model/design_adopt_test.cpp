// A design adopting the values of a dimension file: what it takes, what it keeps where the file
// gives nothing, what it refuses, and that it solves and draws once for it.
#include <gtest/gtest.h>

#include "model/design.h"
#include "model/dimension_values.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

Decimal number(const char* dotted) {
    return Decimal::parse_or_fail(dotted, '.');
}

// The values of the start-up design's own file, written out.
DimensionValues start_up_values() {
    DimensionValues values;
    const char* planform[14] = {"150",   "75",    "106.07", "106.07", "43.93", "150", "114.81",
                                "13.05", "93.02", "3.3",    "15",     "12.45", "5.4", "6"};
    for (std::size_t k = 0; k < 14; ++k) {
        values.planform[k] = number(planform[k]);
    }
    values.A_A = number("12.5");
    values.B_B = number("25");
    const char* A_lengths[12] = {"177.33", "184.83", "184.68", "184.53", "184.44", "184.40",
                                 "184.38", "183.53", "181.23", "178.23", "169.08", "161.33"};
    for (std::size_t k = 0; k < 12; ++k) {
        values.A_lines[k] = {number(A_lengths[k]), k >= 10 ? 1 : 0};
    }
    const char* B_lengths[6] = {"176.36", "172.58", "166.83", "158.36", "143.58", "124.08"};
    for (std::size_t k = 0; k < 6; ++k) {
        values.B_lines[k] = {number(B_lengths[k]), k >= 4 ? 1 : 0};
    }
    return values;
}

// Counts the solver's runs and the moments the 3-D scene may change.
class SolveCount : public ControlObserver {
public:
    void field_changed(FieldId) override {}
    void check_changed(CheckId) override {}
    void label_changed(LabelId) override {}
    void option_changed() override {}
    void all_changed() override {}
    void solved() override { ++solves; }
    int solves = 0;
};

struct CountedDesign : StartedDesign {
    CountedDesign() {
        design.set_observer(&count);
        design.set_scene_listener([this] { ++scenes; });
    }
    SolveCount count;
    int scenes = 0;
};

TEST(AdoptTest, AFileSolvesAndDrawsOnce) {
    CountedDesign d;
    DimensionValues values = start_up_values();
    values.planform[1] = number("80"); // B
    values.A_lines[3].length = number("190");
    values.A_lines[6].brake = 1;
    values.B_lines[4].brake = 0;
    const int clears = d.surface.clears;
    EXPECT_EQ(d.design.adopt(values), std::nullopt);
    EXPECT_EQ(d.count.solves, 1);
    EXPECT_EQ(d.surface.clears, clears + 1);
    EXPECT_EQ(d.scenes, 1);
    EXPECT_EQ(d.text(FieldId::B), "80.00");
    EXPECT_EQ(d.text(FieldId::surface), "2.79"); // (80 + 106.07) x 150 / 10000
    EXPECT_EQ(d.text(A_length_id(3)), "190.00");
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_std[3], 190);
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[3], 190);
    EXPECT_EQ(d.design.state().bridles.Check_brake_A[6].value, 1);
    EXPECT_EQ(d.design.state().bridles.Check_brake_B[4].value, 0);
}

// A file of another size derives the design at that size, and still solves once.
TEST(AdoptTest, AFileOfAnotherSizeSolvesAndDrawsOnce) {
    CountedDesign d;
    DimensionValues values = start_up_values();
    values.planform[0] = number("300");
    values.planform[1] = number("150");
    values.A_lines[0] = {}; // passed over: its length is derived at the file's size
    const int clears = d.surface.clears;
    EXPECT_EQ(d.design.adopt(values), std::nullopt);
    EXPECT_EQ(d.count.solves, 1);
    EXPECT_EQ(d.surface.clears, clears + 1);
    EXPECT_EQ(d.scenes, 1);
    EXPECT_EQ(d.text(FieldId::A), "300.00");
    EXPECT_EQ(d.text(FieldId::B), "150.00");
    EXPECT_EQ(d.text(FieldId::surface), "7.68"); // (150 + 106.07) x 300 / 10000
    // The start-up primaries at the file's size; the reference size is the file's A, at which
    // the relative length of A1 stands as it was.
    EXPECT_EQ(d.text(FieldId::A_pri), "195.66");
    EXPECT_EQ(d.text(A_length_id(0)), "177.33");
    EXPECT_EQ(d.text(A_length_id(1)), "184.83");
    EXPECT_DOUBLE_EQ(d.design.state().planform.ref_A, 300);
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_pri_ref, 195.66);
}

// Where the file gives nothing the design keeps what is in force: a planform or spacing field
// shows its reference value as it is held, a line its length and brake.
TEST(AdoptTest, AValueTheFileDoesNotGiveKeepsTheOneInForce) {
    StartedDesign d(',');
    d.type(A_length_id(2), "190.00");
    DimensionValues values = start_up_values();
    values.planform[2] = std::nullopt; // C
    values.planform[9] = std::nullopt; // K
    values.A_A = std::nullopt;
    values.A_lines[2] = {};
    values.A_lines[11].brake = std::nullopt;
    values.A_lines[10].brake = 0;
    EXPECT_EQ(d.design.adopt(values), std::nullopt);
    EXPECT_EQ(d.text(FieldId::C), "106,07");
    EXPECT_EQ(d.text(FieldId::K), "3,3");
    EXPECT_EQ(d.text(FieldId::A_A), "0");
    EXPECT_EQ(d.text(FieldId::B_B), "25,00");
    EXPECT_EQ(d.text(A_length_id(2)), "190,00");
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[2], 190);
    EXPECT_EQ(d.design.state().bridles.Check_brake_A[10].value, 0);
    EXPECT_EQ(d.design.state().bridles.Check_brake_A[11].value, 1);
}

// A size whose derivation holds a dimension longer than a field, or a line whose length at the
// reference size would be, is not taken: the design stays as it was, its plot drawn again.
TEST(AdoptTest, AValueTheDesignCannotTakeLeavesItAsItWas) {
    struct Case {
        const char* name;
        void (*change)(DimensionValues&);
        UntakenValue untaken;
    };
    const Case cases[] = {
        // At a shown A of 0.01 for 0.005 every reference value doubles, 9999999999.99 too.
        {"Size", [](DimensionValues& v) { v.planform[0] = number("0.005"); },
         UntakenValue{UntakenValue::Kind::size, 0}},
        // 0.0149 shows as 0.01: the longest length at the reference size is 1.49 times longer.
        {"ALine",
         [](DimensionValues& v) {
             v.planform[0] = number("0.0149");
             v.planform[1] = number("75");
             v.A_lines[4].length = number("9999999999.99");
         },
         UntakenValue{UntakenValue::Kind::A_line, 4}},
        {"BLine",
         [](DimensionValues& v) {
             v.planform[0] = number("0.0149");
             v.planform[1] = number("75");
             v.B_lines[5].length = number("9999999999.99");
         },
         UntakenValue{UntakenValue::Kind::B_line, 5}},
    };
    for (const Case& c : cases) {
        StartedDesign d;
        DimensionValues wide = start_up_values();
        wide.planform[1] = number("9999999999.99");
        ASSERT_EQ(d.design.adopt(wide), std::nullopt);
        const DesignState before = d.design.state();
        const std::vector<testing::RecordedLine> drawn = d.surface.lines;
        const int clears = d.surface.clears;
        DimensionValues values = start_up_values();
        values.planform[1] = std::nullopt;
        c.change(values);
        EXPECT_EQ(d.design.adopt(values), c.untaken) << c.name;
        EXPECT_EQ(d.design.state(), before) << c.name;
        EXPECT_EQ(d.surface.lines, drawn) << c.name;
        EXPECT_GT(d.surface.clears, clears) << c.name;
    }
}

// A file that stopped is not adopted, whatever it gave before the stop.
TEST(AdoptTest, AFileThatStoppedIsNotAdopted) {
    for (DimensionValues::Extent extent :
         {DimensionValues::Extent::none, DimensionValues::Extent::partial}) {
        StartedDesign d;
        d.type(FieldId::A, "200.00");
        const DesignState before = d.design.state();
        DimensionValues values = start_up_values();
        values.planform[0] = number("300");
        values.A_lines[0].brake = 1;
        values.extent = extent;
        EXPECT_EQ(d.design.adopt(values), std::nullopt);
        EXPECT_EQ(d.design.state(), before);
    }
}

} // namespace
} // namespace dir5
