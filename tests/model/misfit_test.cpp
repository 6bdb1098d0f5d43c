// Lines that do not fit, as the cut list carries them: a red length of a standard bridle, a
// pair of a cascade that cannot be tied, and the rounding of the cascade's check.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/cut_list.h"
#include "model/fit_report.h"
#include "tests/model/cut_list_fixture.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::ask_for_secondaries_of_500;
using testing::make_A12_and_B3_red;
using testing::StartedDesign;

const CutRow& row_named(const CutList& list, const std::string& line) {
    for (const CutRow& row : list.rows) {
        if (row.line == line) {
            return row;
        }
    }
    throw std::runtime_error("no row " + line);
}

class MisfitTest : public ::testing::TestWithParam<char> {};

// A12 at 100.00 and B3 at 200.00, red in the window: the list names both, by how much, and
// every other line fits.
TEST_P(MisfitTest, RedLinesAreMarkedInTheList) {
    StartedDesign d(GetParam());
    make_A12_and_B3_red(d);
    ASSERT_EQ(d.design.state().bridles.A_length[11].colour, red);
    ASSERT_EQ(d.design.state().bridles.B_length[2].colour, red);

    const CutList list = cut_list(d.design.state());
    const char sep = d.design.separator();
    for (const CutRow& row : list.rows) {
        EXPECT_EQ(row.fits(), row.line != "A12" && row.line != "B3") << row.line;
    }
    const CutRow& A12 = row_named(list, "A12");
    ASSERT_TRUE(A12.misfit && A12.misfit->by);
    EXPECT_DOUBLE_EQ(*A12.misfit->by, -56.58);
    EXPECT_EQ(misfit_note(A12, sep), d.local("does not fit: 56.58 cm too short"));
    EXPECT_EQ(misfit_note(row_named(list, "B3"), sep), d.local("does not fit: 2.43 cm too long"));
    EXPECT_EQ(misfit_note(row_named(list, "A11"), sep), "");
    EXPECT_EQ(misfit_banner(list, sep),
              d.local("2 lines do not fit: A12 56.58 cm too short; B3 2.43 cm too long"));
}

// A primary of 170.00 puts the junction of A11+A12 beyond the canopy: the pair's primary is
// red and too long by what separates it from the longest primary of its row, its secondaries
// are red and say why, and the lines of the other pairs fit.
TEST_P(MisfitTest, APairThatCannotBeTiedIsMarkedWithItsPrimaryAndBothSecondaries) {
    StartedDesign d(GetParam());
    d.design.select_bridling(1);
    d.design.paint();
    d.type(FieldId::A_pri, "170.00");
    const DesignState& state = d.design.state();
    EXPECT_EQ(state.bridles.A_pri.colour, red);
    EXPECT_EQ(state.bridles.B_pri.colour, black);
    EXPECT_EQ(state.bridles.A_length[9].colour, black);
    EXPECT_EQ(state.bridles.A_length[10].colour, red);
    EXPECT_EQ(state.bridles.A_length[11].colour, red);

    const CutList list = cut_list(state);
    const char sep = d.design.separator();
    EXPECT_EQ(misfit_banner(list, sep),
              d.local("3 lines do not fit: A11+A12 10.16 cm too long; A11 its junction lies "
                      "beyond the canopy; A12 its junction lies beyond the canopy"));
}

// The check compares the secondaries as they are shown: at the longest primary the row's
// tooltip gives, every secondary shows at least the shortest one and everything fits; a
// hundredth longer the primary is red, 0.01 cm too long, and the secondary it names shows less
// than the shortest.
TEST_P(MisfitTest, TheShortestSecondaryIsComparedAsShown) {
    StartedDesign d(GetParam());
    d.design.select_bridling(1);
    d.design.paint();
    d.type(FieldId::A_pri, "159.84");
    FitReport report = fit_report(d.design.state(), d.design.solver_input());
    EXPECT_EQ(report.status, "every line fits");
    EXPECT_EQ(report.A_primary, d.local("fits from 0.00 to 159.84 cm"));
    EXPECT_EQ(d.design.state().bridles.A_pri.colour, black);
    EXPECT_EQ(d.text(A_length_id(11)), d.local("5.00"));
    EXPECT_EQ(d.design.state().bridles.A_length[11].colour, black);

    d.type(FieldId::A_pri, "159.85");
    report = fit_report(d.design.state(), d.design.solver_input());
    EXPECT_EQ(report.A_primary,
              d.local("fits from 0.00 to 159.84 cm\n0.01 cm too long\nA11+A12: secondary A12 4.99 "
                      "cm is shorter than 5.00 cm"));
    EXPECT_EQ(report.status, d.local("A11+A12: secondary A12 4.99 cm is shorter than 5.00 cm; A "
                                     "primary fits from 0.00 to 159.84 cm (0.01 cm too long)"));
    EXPECT_EQ(d.text(A_length_id(11)), d.local("4.99"));
    EXPECT_EQ(d.design.state().bridles.A_pri.colour, red);
    EXPECT_EQ(d.design.state().bridles.A_length[11].colour, red);
    const CutList list = cut_list(d.design.state());
    EXPECT_EQ(misfit_note(row_named(list, "A12"), d.design.separator()),
              d.local("does not fit: 0.01 cm too short"));

    // A shortest secondary of 4.99 takes it: the pair turns black again without another key.
    CutAllowances allowances = d.design.state().cut_allowances;
    allowances.shortest_secondary = Decimal::parse_or_fail("4.99", '.');
    d.design.set_cut_allowances(allowances);
    EXPECT_EQ(d.design.state().bridles.A_pri.colour, black);
    EXPECT_EQ(d.design.state().bridles.A_length[11].colour, black);
}

// A shortest secondary longer than any secondary can be: no primary helps, so the primaries
// say so and give no amount, and every secondary names its own shortfall.
TEST_P(MisfitTest, WhereNoPrimaryHelpsThePrimaryRowSaysSoWithoutAnAmount) {
    StartedDesign d(GetParam());
    ask_for_secondaries_of_500(d);
    EXPECT_EQ(d.design.state().bridles.A_pri.colour, red);
    EXPECT_EQ(d.design.state().bridles.B_pri.colour, red);
    const CutList list = cut_list(d.design.state());
    const CutRow& primary = row_named(list, "B1+B2");
    EXPECT_EQ(misfit_note(primary, GetParam()),
              "does not fit: no primary leaves every secondary long enough");
    EXPECT_EQ(misfit_note(row_named(list, "B1"), GetParam()),
              d.local("does not fit: 420.92 cm too short"));
    for (const CutRow& row : list.rows) {
        EXPECT_FALSE(row.fits()) << row.line;
    }
}

// The words of a misfit, in both notations.
TEST(MisfitWordsTest, SayWhichWayAndHowFar) {
    EXPECT_EQ(misfit_words(Misfit{-56.58, ""}, '.'), "56.58 cm too short");
    EXPECT_EQ(misfit_words(Misfit{0.01, ""}, ','), "0,01 cm too long");
    EXPECT_EQ(misfit_words(Misfit{-0.29, "standard length"}, '.'),
              "standard length 0.29 cm too short");
    EXPECT_EQ(misfit_words(Misfit{std::nullopt, "no length of it fits"}, '.'),
              "no length of it fits");
    EXPECT_EQ(primary_misfit(PrimaryRange{159.8449, true, true}, 159.85).by, 0.01);
    EXPECT_EQ(primary_misfit(PrimaryRange{0, false, true}, 10).reason,
              "no primary leaves every secondary long enough");
}

INSTANTIATE_TEST_SUITE_P(Separators, MisfitTest, ::testing::Values('.', ','), [](const auto& info) {
    return std::string(info.param == '.' ? "point" : "comma");
});

} // namespace
} // namespace dir5
