// The design set from outside the window: size, primaries, handle, mode and allowances.
#include <gtest/gtest.h>

#include "model/decimal.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

Decimal dec(const char* dotted) {
    return Decimal::parse_or_fail(dotted, '.');
}

class NamedOperationsTest : public ::testing::TestWithParam<char> {};

INSTANTIATE_TEST_SUITE_P(Separators, NamedOperationsTest, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(info.param == '.' ? "point" : "comma");
                         });

// A size given as a number derives the same design as the same number typed into A.
TEST_P(NamedOperationsTest, ASizeDerivesTheDesignAsTypingItDoes) {
    StartedDesign set(GetParam());
    StartedDesign typed(GetParam());
    EXPECT_TRUE(set.design.set_size(dec("300")));
    typed.type(FieldId::A, "300");
    EXPECT_EQ(set.text(FieldId::A), set.local("300.00"));
    EXPECT_EQ(set.text(FieldId::B), set.local("150.00"));
    EXPECT_EQ(set.text(FieldId::G), set.local("229.62"));
    EXPECT_EQ(set.text(FieldId::surface), set.local("10.86"));
    EXPECT_EQ(set.text(A_length_id(0)), set.local("354.66"));
    EXPECT_EQ(set.text(B_length_id(5)), set.local("248.16"));
    EXPECT_EQ(set.text(FieldId::A_pri), set.local("195.66"));
    EXPECT_TRUE(set.design.state() == typed.design.state());

    // More decimals than a field shows are rounded as the field rounds them; 0 is no size
    // and brings the reference size back.
    EXPECT_TRUE(set.design.set_size(dec("75.004")));
    EXPECT_EQ(set.text(FieldId::A), set.local("75.00"));
    EXPECT_EQ(set.text(FieldId::E), set.local("21.97"));
    EXPECT_TRUE(set.design.set_size(dec("0")));
    EXPECT_EQ(set.text(FieldId::A), set.local("150.00"));
    EXPECT_EQ(set.text(A_length_id(0)), set.local("177.33"));
}

// A size at which a scaled length would no longer fit a field is refused as a whole.
TEST_P(NamedOperationsTest, ASizeThatOverflowsALengthIsRefusedAndChangesNothing) {
    StartedDesign d(GetParam());
    const DesignState before = d.design.state();
    EXPECT_FALSE(d.design.set_size(dec("9999999999.99")));
    EXPECT_EQ(d.text(FieldId::A), d.local("150.00"));
    EXPECT_EQ(d.text(A_length_id(0)), d.local("177.33"));
    EXPECT_TRUE(d.design.state() == before);
}

// A size whose planform would show a dimension of 0.00 could not be read back from its file:
// it is refused, and the refusal names the dimension.
TEST_P(NamedOperationsTest, ASizeThatShowsADimensionOfZeroIsRefusedNamingIt) {
    StartedDesign d(GetParam());
    const DesignState before = d.design.state();
    EXPECT_FALSE(d.design.set_size(dec("0.22")));
    EXPECT_EQ(d.design.refusal(),
              "K would be 0.00 at this size, and a dimension file holds no dimension of 0");
    EXPECT_TRUE(d.design.state() == before);
    // Typed, the same: the field shows the size it had.
    EXPECT_FALSE(d.design.set_text(FieldId::A, d.local("0.1")));
    EXPECT_EQ(d.design.refusal(),
              "T would be 0.00 at this size, and a dimension file holds no dimension of 0");
    EXPECT_EQ(d.text(FieldId::A), d.local("150.00"));
    EXPECT_TRUE(d.design.set_size(dec("0.23")));
    EXPECT_EQ(d.design.refusal(), "");
    EXPECT_EQ(d.text(FieldId::K), d.local("0.01"));
    // A short line that a smaller kite would show as 0.00 is named too.
    EXPECT_TRUE(d.design.set_size(dec("150")));
    d.type(A_length_id(8), "0.49");
    EXPECT_FALSE(d.design.set_size(dec("1.5")));
    EXPECT_EQ(d.design.refusal(),
              "A9 would be 0.00 at this size, and a dimension file holds no length of 0");
    EXPECT_EQ(d.text(A_length_id(8)), d.local("0.49"));
    EXPECT_TRUE(d.design.set_size(dec("15")));
    EXPECT_EQ(d.text(A_length_id(8)), d.local("0.05"));
    // An overflow is refused without a dimension to name.
    EXPECT_FALSE(d.design.set_size(dec("9999999999")));
    EXPECT_EQ(d.design.refusal(), "");
}

TEST_P(NamedOperationsTest, PrimariesAndHandleShowTheirValueAndSolve) {
    StartedDesign d(GetParam());
    d.design.set_bridling(1);
    const int clears = d.surface.clears;
    EXPECT_TRUE(d.design.set_A_primary(dec("120")));
    EXPECT_TRUE(d.design.set_B_primary(dec("110.005")));
    EXPECT_TRUE(d.design.set_handle(dec("30.5")));
    EXPECT_EQ(d.text(FieldId::A_pri), d.local("120.00"));
    EXPECT_EQ(d.text(FieldId::B_pri), d.local("110.01"));
    EXPECT_EQ(d.text(FieldId::handle0), d.local("30.50"));
    EXPECT_GT(d.surface.clears, clears);

    StartedDesign typed(GetParam());
    typed.design.select_bridling(1);
    typed.design.paint();
    typed.type(FieldId::A_pri, "120");
    typed.type(FieldId::B_pri, "110.005");
    typed.type(FieldId::handle0, "30.5");
    EXPECT_TRUE(d.design.state() == typed.design.state());
}

// The mode switch solves at once: the length fields show the cascade's secondaries.
TEST_P(NamedOperationsTest, TheModeSwitchSolvesWithoutARepaint) {
    StartedDesign d(GetParam());
    StartedDesign clicked(GetParam());
    const int clears = d.surface.clears;
    d.design.set_bridling(1);
    EXPECT_EQ(d.surface.clears, clears + 1);
    EXPECT_EQ(d.design.state().Label3[0].caption, "sec. bridle");
    EXPECT_FALSE(d.design.state().field(A_length_id(0)).enabled);
    EXPECT_TRUE(d.design.state().field(FieldId::A_pri).visible);
    EXPECT_NE(d.text(A_length_id(0)), d.local("177.33"));
    clicked.design.select_bridling(1);
    clicked.design.paint();
    EXPECT_TRUE(d.design.state() == clicked.design.state());

    d.design.set_bridling(0);
    EXPECT_EQ(d.text(A_length_id(0)), d.local("177.33"));
    EXPECT_EQ(d.design.state().Label3[1].caption, "bridle length");
}

TEST_P(NamedOperationsTest, AllowancesAreKeptWithoutASolve) {
    StartedDesign d(GetParam());
    const DesignState before = d.design.state();
    const int clears = d.surface.clears;
    CutAllowances allowances;
    allowances.loop_allowance = dec("2.5");
    allowances.sleeve_allowance = dec("1.25");
    allowances.tolerance = dec("0.3");
    allowances.loops = 3;
    d.design.set_cut_allowances(allowances);
    EXPECT_TRUE(d.design.state().cut_allowances == allowances);
    EXPECT_TRUE(d.design.state().cut_allowances.loop_allowance == dec("2.5"));
    EXPECT_EQ(d.surface.clears, clears);
    EXPECT_TRUE(same_design(d.design.state(), before));
}

} // namespace
} // namespace dir5
