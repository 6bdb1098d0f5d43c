// The planform derived from A, its start-up and its reset, under both decimal separators.
#include <gtest/gtest.h>

#include <map>

#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

// Types sizes into A and checks the dimensions, surface and bridle lengths that the design derives
// from it. The test parameter is the decimal separator; expected texts are written with a point
// and pass through local() before they are compared with a field. A table covers fixed sizes, and
// further tests cover start-up, the return to the reference size of 150.00, and a size typed key
// by key. One test stands outside the parameter because it needs a design under both separators at
// once.
class PlanformTest : public ::testing::TestWithParam<char> {};

struct SizeCase {
    // Written with two decimals, since the test also expects field A to show this same text.
    const char* A;
    std::map<FieldId, const char*> shown;
};

// Lengths scale with A, the surface with its square. At 300 the surface is 10.86, not 4 x 2.72 =
// 10.88, so it cannot be derived from the rounded text of the smaller size. At 75, H is 13.05 / 2
// = 6.525 and must show 6.53.
const SizeCase size_cases[] = {
    {"150.00",
     {{FieldId::B, "75.00"},
      {FieldId::C, "106.07"},
      {FieldId::D, "106.07"},
      {FieldId::E, "43.93"},
      {FieldId::F, "150.00"},
      {FieldId::G, "114.81"},
      {FieldId::H, "13.05"},
      {FieldId::I, "93.02"},
      {FieldId::K, "3.30"},
      {FieldId::L, "15.00"},
      {FieldId::M, "12.45"},
      {FieldId::N, "5.40"},
      {FieldId::T, "6.00"},
      {FieldId::A_A, "12.50"},
      {FieldId::B_B, "25.00"},
      {FieldId::surface, "2.72"}}},
    {"300.00",
     {{FieldId::B, "150.00"},
      {FieldId::C, "212.14"},
      {FieldId::D, "212.14"},
      {FieldId::E, "87.86"},
      {FieldId::F, "300.00"},
      {FieldId::G, "229.62"},
      {FieldId::H, "26.10"},
      {FieldId::I, "186.04"},
      {FieldId::K, "6.60"},
      {FieldId::L, "30.00"},
      {FieldId::M, "24.90"},
      {FieldId::N, "10.80"},
      {FieldId::T, "12.00"},
      {FieldId::A_A, "25.00"},
      {FieldId::B_B, "50.00"},
      {FieldId::surface, "10.86"}}},
    // Several letters land exactly on half a hundredth: only decimal arithmetic rounds them up.
    {"75.00",
     {{FieldId::E, "21.97"},
      {FieldId::H, "6.53"},
      {FieldId::M, "6.23"},
      {FieldId::C, "53.04"},
      {FieldId::D, "53.04"},
      {FieldId::G, "57.41"},
      {FieldId::I, "46.51"},
      {FieldId::K, "1.65"},
      {FieldId::N, "2.70"},
      {FieldId::A_A, "6.25"},
      {FieldId::B_B, "12.50"},
      {FieldId::surface, "0.68"},
      {FieldId::F, "75.00"}}},
    {"1.00", {{FieldId::surface, "0.00"}, {FieldId::F, "1.00"}}},
};

TEST_P(PlanformTest, SizesGiveTheListedDimensions) {
    for (const SizeCase& c : size_cases) {
        // A fresh design for each size keeps one case from influencing the next.
        StartedDesign d(GetParam());
        d.type(FieldId::A, c.A);
        EXPECT_EQ(d.text(FieldId::A), d.local(c.A));
        for (const auto& [id, expected] : c.shown) {
            EXPECT_EQ(d.text(id), d.local(expected))
                << "A = " << c.A << ", field " << static_cast<int>(id);
        }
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
    // The bridle arrays hold numbers, not field texts, so no separator is involved.
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[0], 177.33);
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_std[11], 161.33);
}

TEST(PlanformStartUpTest, EndsInTheSameStateUnderBothSeparators) {
    StartedDesign point('.');
    StartedDesign comma(',');
    // Under "," the start-up changes every editable field and runs its handling while it is
    // still under way; the design it ends with is the same.
    DesignState translated = comma.design.state();
    // The separator setting and the field texts are the only differences allowed; the rest of the
    // state must match as it stands.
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
        // Leaves the reference size first, otherwise a reset that did nothing would pass.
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
    // A zero typed at the end of "3.00" leaves the size at 3; one typed before the separator makes
    // it 30.
    d.type(FieldId::A, "3.000");
    d.type(FieldId::A, "30.00");
    d.type(FieldId::A, "30.000");
    d.type(FieldId::A, "300.00");
    // At size 3 this length shows 3.55. Scaling that rounded text up to 300 would give 355.00;
    // 354.66 is 177.33 x 2, taken from the reference length.
    EXPECT_EQ(d.text(A_length_id(0)), d.local("354.66"));
    EXPECT_EQ(d.text(B_length_id(5)), d.local("248.16"));
    EXPECT_EQ(d.text(FieldId::A_pri), d.local("195.66"));
    // A_rel keeps the length at the reference size, whatever A is now.
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[0], 177.33);
}

TEST_P(PlanformTest, FFollowsAAndBBIsASixth) {
    StartedDesign d(GetParam());
    // 123.45 / 6 = 20.575 and 99999.99 / 6 = 16666.665 fall on half a hundredth. 0.23 is close to
    // the lower limit: K is still 0.00506, shown as 0.01. The design is reused, so each size
    // follows another.
    for (const char* size : {"123.45", "99999.99", "0.23", "7"}) {
        d.type(FieldId::A, size);
        EXPECT_EQ(d.text(FieldId::F), d.text(FieldId::A));
        Decimal f = d.design.value(FieldId::F);
        EXPECT_EQ(d.text(FieldId::B_B), d.design.format(f / Decimal::from_int(6)));
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, PlanformTest, ::testing::Values('.', ','),
                         [](const auto& info) {
                             // GoogleTest names cannot contain '.' or ',', hence the words.
                             return std::string(info.param == '.' ? "point" : "comma");
                         });

} // namespace
} // namespace dir5
