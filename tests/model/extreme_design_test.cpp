// Designs at the ends of the range: every field still shows a well-formed number.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/design_fixture.h"
#include "tests/model/extreme_designs.h"

namespace dir5::testing {
namespace {

struct Case {
    ExtremeDesign design;
    char separator;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (char separator : {'.', ','}) {
        for (const ExtremeDesign& d : extreme_designs()) {
            all.push_back({d, separator});
        }
    }
    return all;
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.design.name + (info.param.separator == '.' ? "_point" : "_comma");
}

class ExtremeDesignTest : public ::testing::TestWithParam<Case> {};

INSTANTIATE_TEST_SUITE_P(Designs, ExtremeDesignTest, ::testing::ValuesIn(cases()), case_name);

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
    for (float v : s.solution.A_x) {
        EXPECT_FALSE(std::isnan(v));
    }
    for (float v : s.solution.A_y) {
        EXPECT_FALSE(std::isnan(v));
    }
}

} // namespace
} // namespace dir5::testing
