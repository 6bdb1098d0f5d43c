// The planform derived from A, its start-up and its reset, under both decimal separators.
#include <gtest/gtest.h>

#include "tests/model/design_fixture.h"
#include "tests/model/size_table.h"

namespace dir5 {
namespace {

using testing::size_rows;
using testing::SizeRow;
using testing::StartedDesign;

// The parameter is the decimal separator, so every TEST_P here runs once with a point and once
// with a comma. Expected texts are written with a point and go through d.local before they are
// compared.
class PlanformTest : public ::testing::TestWithParam<char> {};

// Typed into A, each size of the table shows its values in the fields, the size itself as
// its field shows it.
TEST_P(PlanformTest, SizesGiveTheListedDimensions) {
    // Paired by index with the letters of a SizeRow: a field moved here must move in the table
    // too. A is left out because its text has its own column, shown_A.
    const FieldId letters[16] = {FieldId::B, FieldId::C,   FieldId::D,   FieldId::E,
                                 FieldId::F, FieldId::G,   FieldId::H,   FieldId::I,
                                 FieldId::K, FieldId::L,   FieldId::M,   FieldId::N,
                                 FieldId::T, FieldId::A_A, FieldId::B_B, FieldId::surface};
    for (const SizeRow& c : size_rows) {
        // Names the table row in the failures of the checks below that carry no message of their
        // own.
        SCOPED_TRACE(c.name);
        // A fresh design for each row, so that no size is reached by way of the one before.
        StartedDesign d(GetParam());
        d.type(FieldId::A, c.A);
        EXPECT_EQ(d.text(FieldId::A), d.local(c.shown_A));
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(d.text(letters[k]), d.local(c.letters[k]))
                << "A = " << c.A << ", field " << static_cast<int>(letters[k]);
        }
        EXPECT_EQ(d.text(A_length_id(0)), d.local(c.A1));
        EXPECT_EQ(d.text(B_length_id(5)), d.local(c.B6));
        EXPECT_EQ(d.text(FieldId::A_pri), d.local(c.primary));
        EXPECT_EQ(d.text(FieldId::B_pri), d.local(c.primary));
    }
}

TEST_P(PlanformTest, StartUpDetectsTheSeparatorFromH) {
    StartedDesign d(GetParam());
    EXPECT_EQ(d.design.separator(), GetParam());
    EXPECT_EQ(d.text(FieldId::H), d.local("13.05"));
    EXPECT_EQ(d.text(FieldId::handle0), d.local("25.00"));
    EXPECT_EQ(d.text(FieldId::A_pri), d.local("97.83"));
    EXPECT_EQ(d.text(A_length_id(0)), d.local("177.33"));
    EXPECT_EQ(d.text(B_length_id(5)), d.local("124.08"));
    // A_rel holds the length at the reference size of 150, not the one shown: it stays 177.33 when
    // A becomes 300 and the field shows 177.33 * 300 / 150 = 354.66.
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[0], 177.33);
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_std[11], 161.33);
}

// A plain TEST, since it needs both separators side by side.
TEST(PlanformStartUpTest, EndsInTheSameStateUnderBothSeparators) {
    StartedDesign point('.');
    StartedDesign comma(',');
    // Under "," the start-up changes every editable field and runs its handling while it is
    // still under way; the design it ends with is the same.
    DesignState translated = comma.design.state();
    // The separator is part of the compared state, so it has to be translated along with the
    // texts.
    translated.decimal_separator = '.';
    for (int id = 0; id < field_count; ++id) {
        std::string& text = translated.field(static_cast<FieldId>(id)).text;
        for (char& c : text) {
            c = c == ',' ? '.' : c;
        }
    }
    EXPECT_EQ(translated, point.design.state());
}

TEST_P(PlanformTest, EmptyOrZeroAGoesBackToTheReferenceSize) {
    for (const char* reset : {"", "0", "0.00", "000"}) {
        StartedDesign d(GetParam());
        // Leaves the reference size first; at 150.00 the checks below would hold even if the reset
        // did nothing.
        d.type(FieldId::A, "300");
        ASSERT_EQ(d.text(FieldId::B), d.local("150.00"));
        d.type(FieldId::A, reset);
        EXPECT_EQ(d.text(FieldId::A), d.local("150.00")) << '"' << reset << '"';
        EXPECT_EQ(d.text(FieldId::B), d.local("75.00"));
        EXPECT_EQ(d.text(FieldId::surface), d.local("2.72"));
        EXPECT_EQ(d.text(A_length_id(0)), d.local("177.33"));
    }
}

TEST_P(PlanformTest, TypingDigitByDigitKeepsTheBridle) {
    StartedDesign d(GetParam());
    // The field shows "150.00"; the user selects it all and types 3, 0, 0.
    d.type(FieldId::A, "3");
    d.type(FieldId::A, "3.000");
    d.type(FieldId::A, "30.00");
    d.type(FieldId::A, "30.000");
    d.type(FieldId::A, "300.00");
    EXPECT_EQ(d.text(A_length_id(0)), d.local("354.66"));
    EXPECT_EQ(d.text(B_length_id(5)), d.local("248.16"));
    EXPECT_EQ(d.text(FieldId::A_pri), d.local("195.66"));
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[0], 177.33);
}

TEST_P(PlanformTest, FFollowsAAndBBIsASixth) {
    StartedDesign d(GetParam());
    // One design takes all the sizes in turn. 0.23 is just above 0.22, which is refused because K
    // would show 0.00.
    for (const char* size : {"123.45", "99999.99", "0.23", "7"}) {
        d.type(FieldId::A, size);
        EXPECT_EQ(d.text(FieldId::F), d.text(FieldId::A));
        Decimal f = d.design.value(FieldId::F);
        // The sixth is taken from F as a Decimal and rounded by the design's own format: 7 / 6 =
        // 1.1666... shows as 1.17.
        EXPECT_EQ(d.text(FieldId::B_B), d.design.format(f / Decimal::from_int(6)));
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, PlanformTest, ::testing::Values('.', ','),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so the separators are spelled out.
                             return std::string(info.param == '.' ? "point" : "comma");
                         });

} // namespace
} // namespace dir5
