// The line types: how much a line stretches in flight, what that takes off its cut length, and
// what the builder may type for a type.
#include <gtest/gtest.h>

#include "model/line_types.h"

namespace dir5 {
namespace {

// Checks how a line type turns a load into a cut-length correction, which types come as defaults,
// and which typed names, texts and numbers are refused. Inputs go through dec() as decimal text,
// so a figure such as 184.44 reaches the model without binary rounding. The stretch cases run a
// LineType and a load through flight_elongation(), feed its result to stretch_correction(), and
// compare the text shown at two decimals. The remaining tests call the lookup and the parsers
// directly and share no state.
Decimal dec(const char* text) {
    return Decimal::parse_or_fail(text, '.');
}

// The initialiser is positional and its three decimals have one type, so swapping elongation,
// stated load or tension would still compile and change the results.
LineType type_of(const char* elongation, const char* stated_load, const char* tension) {
    return LineType{"test", "", dec(elongation), dec(stated_load), dec(tension), ""};
}

struct StretchCase {
    // Ends up in the GoogleTest case name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    const char* design; // cm
    const char* elongation;
    const char* stated_load;
    // The tension, in daN, at which the line is measured; 0 means it is measured slack.
    const char* tension;
    const char* load;       // the line's share in flight, daN
    const char* correction; // cm, two decimals
};

class StretchTest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchTest, TheCutLengthIsTheDesignLengthOverOnePlusTheFlightElongation) {
    const StretchCase& c = GetParam();
    const Decimal e =
        flight_elongation(type_of(c.elongation, c.stated_load, c.tension), dec(c.load));
    // The correction is cut length minus design length: positive means cut longer, negative cut
    // shorter.
    const Decimal correction = stretch_correction(dec(c.design), e);
    EXPECT_EQ(correction.format(DecimalFormat::two_decimals, '.'), c.correction);
}

// Elongation grows in proportion to load. For the primary, 4 % at 50 daN is 0.4 % at the measuring
// 5 daN and 0.8 % at 10 daN, so 97.83 x 1.004 / 1.008 = 97.4417..., a correction of -0.39. The
// largest entries stretch the line about 999900-fold, leaving 0.01 cm of 9999.99.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StretchTest,
    ::testing::Values(
        // Polyester 4 % at 50 daN, measured at 5 daN, flying at 3 daN: it flies shorter than it
        // was measured, so it is cut longer: 200 x 1.004 / 1.0024 = 200.3192...
        StretchCase{"polyester_below_the_measuring_tension", "200.00", "4", "50", "5", "3", "0.32"},
        // Dyneema 1 % at 50 daN at 20 daN: 184.44 x 1.001 / 1.004 = 183.8888...
        StretchCase{"dyneema_above_it", "184.44", "1", "50", "5", "20", "-0.55"},
        StretchCase{"a_primary_with_two_shares", "97.83", "4", "50", "5", "10", "-0.39"},
        StretchCase{"no_elongation", "177.33", "0", "10", "5", "7", "0.00"},
        StretchCase{"flying_at_the_measuring_tension", "161.33", "4", "50", "5", "5", "0.00"},
        // Measured slack: 100 / 1.1 = 90.9090...
        StretchCase{"ten_percent_measured_slack", "100", "10", "10", "0", "10", "-9.09"},
        StretchCase{"half_a_share_of_a_double_size", "354.66", "1", "50", "5", "2.5", "0.18"},
        // -0.000008 cm rounds to nothing, and is shown without a sign.
        StretchCase{"too_little_to_show", "1.00", "4", "50", "0", "0.01", "0.00"},
        StretchCase{"the_largest_entries", "9999.99", "99.99", "0.01", "0", "9999.99", "-9999.98"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineTypesTest, TheDefaultsAreNoneDyneemaAndPolyester) {
    const std::vector<LineType> types = default_line_types();
    // Fatal on a mismatch, because the lines below index the vector.
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].name, "none");
    EXPECT_EQ(types[0].elongation.format(DecimalFormat::two_decimals, '.'), "0.00");
    EXPECT_EQ(types[1].name, "Dyneema 1.5 mm");
    EXPECT_EQ(types[1].elongation.format(DecimalFormat::two_decimals, '.'), "1.00");
    EXPECT_EQ(types[1].stated_load.format(DecimalFormat::two_decimals, '.'), "50.00");
    EXPECT_EQ(types[1].measuring_tension.format(DecimalFormat::two_decimals, '.'), "5.00");
    EXPECT_EQ(types[1].colour, "yellow");
    EXPECT_EQ(types[2].name, "polyester 2 mm");
    EXPECT_EQ(types[2].elongation.format(DecimalFormat::two_decimals, '.'), "4.00");
    EXPECT_EQ(types[2].colour, "white");
    // Comparing addresses shows that the result points into the vector passed in, so it must not
    // outlive it. The lookup is case-sensitive and gives nullptr for an unknown name.
    EXPECT_EQ(find_line_type(types, "polyester 2 mm"), &types[2]);
    EXPECT_EQ(find_line_type(types, "Polyester 2 mm"), nullptr);
}

TEST(LineTypesTest, ANameIsPrintableWithoutCommaOrEqualsAndNotNone) {
    for (const char* good : {"Dyneema 1.5 mm", "PE 2", "Liros DC 120 \u00d8 1.2", "n"}) {
        EXPECT_FALSE(line_type_name_refusal(good)) << good;
    }
    // Outer blanks, control characters and the name of the first default type are refused; the
    // last entry is 41 characters long.
    for (const char* bad : {"", " leading", "trailing ", "A=B", "a,b", "none", "tab\there",
                            "12345678901234567890123456789012345678901"}) {
        EXPECT_TRUE(line_type_name_refusal(bad)) << bad;
    }
    EXPECT_FALSE(line_type_text_refusal(""));
    EXPECT_TRUE(line_type_text_refusal("line\nbreak"));
}

// Zero passes as a load or an elongation but not as a stated load, which the elongation is divided
// by. A third decimal is refused rather than rounded, while a comma and outer blanks are accepted.
TEST(LineTypesTest, LoadsAndElongationsTakeTwoDecimalsBelowTheirLimits) {
    struct Case {
        const char* text;
        const char* load;       // parse_load, nullptr: refused
        const char* stated;     // parse_stated_load
        const char* elongation; // parse_elongation
    };
    for (const Case& c :
         {Case{"5", "5", "5", "5"}, Case{" 1,25 ", "1.25", "1.25", "1.25"},
          Case{"0", "0", nullptr, "0"}, Case{"99.99", "99.99", "99.99", "99.99"},
          Case{"100", "100", "100", nullptr}, Case{"9999.99", "9999.99", "9999.99", nullptr},
          Case{"10000", nullptr, nullptr, nullptr}, Case{"0.125", nullptr, nullptr, nullptr},
          Case{"-1", nullptr, nullptr, nullptr}, Case{"", nullptr, nullptr, nullptr},
          Case{"2 daN", nullptr, nullptr, nullptr}}) {
        auto check = [&](const std::optional<Decimal>& got, const char* expected) {
            if (expected == nullptr) {
                EXPECT_FALSE(got) << c.text;
            } else {
                // ASSERT_TRUE leaves just this lambda, before the empty optional is dereferenced;
                // the other parsers are still checked for the same text.
                ASSERT_TRUE(got) << c.text;
                EXPECT_EQ(*got, dec(expected)) << c.text;
            }
        };
        check(parse_load(c.text), c.load);
        check(parse_stated_load(c.text), c.stated);
        check(parse_elongation(c.text), c.elongation);
    }
}

} // namespace
} // namespace dir5
