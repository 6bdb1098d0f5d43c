// Designs at the ends of the range: every field still shows a well-formed number.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/design_fixture.h"
#include "tests/model/extreme_designs.h"

namespace dir5::testing {
namespace {

class ExtremeDesignTest : public ::testing::TestWithParam<ExtremeCase> {};

INSTANTIATE_TEST_SUITE_P(Designs, ExtremeDesignTest, ::testing::ValuesIn(extreme_cases()),
                         extreme_case_name);

TEST_P(ExtremeDesignTest, EveryFieldShowsAWellFormedNumber) {
    StartedDesign d(GetParam().separator);
    GetParam().design.make(d.design);
    d.design.recompute();
    const DesignState& s = d.design.state();
    for (int k = 0; k < field_count; ++k) {
        const FieldId id = static_cast<FieldId>(k);
        const bool length = id >= FieldId::A_length0 && id <= FieldId::B_length5;
        EXPECT_TRUE(
            well_formed(s.field(id).text, s.decimal_separator, length && !s.bridles.standard()))
            << k << " shows " << s.field(id).text;
    }
    // The solution holds numbers, not the leftovers of a failed division.
    for (float v : s.solution.A.x) {
        EXPECT_FALSE(std::isnan(v));
    }
    for (float v : s.solution.A.y) {
        EXPECT_FALSE(std::isnan(v));
    }
}

} // namespace
} // namespace dir5::testing
