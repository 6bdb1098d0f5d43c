// Decimal numbers: parsing field texts, display formats and conversions from doubles.
#include "model/decimal.h"

#include <gtest/gtest.h>

#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

struct FormatCase {
    const char* name;
    const char* text;
    DecimalFormat format;
    const char* point;
    const char* comma;
};

class DecimalFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DecimalFormatTest, FormatsUnderBothSeparators) {
    const FormatCase& c = GetParam();
    Decimal value = *Decimal::parse(c.text, '.');
    EXPECT_EQ(value.format(c.format, '.'), c.point);
    EXPECT_EQ(value.format(c.format, ','), c.comma);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DecimalFormatTest,
    ::testing::Values(
        FormatCase{"whole", "150", DecimalFormat::two_decimals, "150.00", "150,00"},
        FormatCase{"half_up", "21.965", DecimalFormat::two_decimals, "21.97", "21,97"},
        FormatCase{"half_up_odd", "6.525", DecimalFormat::two_decimals, "6.53", "6,53"},
        FormatCase{"half_down_neg", "-0.005", DecimalFormat::two_decimals, "-0.01", "-0,01"},
        FormatCase{"no_negative_zero", "-0.004", DecimalFormat::two_decimals, "0.00", "0,00"},
        FormatCase{"leading_zero", ".5", DecimalFormat::two_decimals, "0.50", "0,50"},
        FormatCase{"no_grouping", "1234567.891", DecimalFormat::two_decimals, "1234567.89",
                   "1234567,89"},
        FormatCase{"surface", "2.71605", DecimalFormat::surface, "2.72", "2,72"},
        FormatCase{"one_decimal", "25", DecimalFormat::one_decimal, "25.0", "25,0"},
        FormatCase{"three_decimals", "150.005", DecimalFormat::two_decimals, "150.01", "150,01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalTest, ParsesOnlyDigitsWithOneSeparatorOfTheLocale) {
    EXPECT_TRUE(Decimal::parse("184.40", '.'));
    EXPECT_TRUE(Decimal::parse("184,40", ','));
    EXPECT_TRUE(Decimal::parse("-5.25", '.'));
    for (const char* bad :
         {"", ".", "-", "184,40", "1.2.3", "1e5", " 12", "12 ", "+3", "abc", "1,000.00", "Text1"}) {
        EXPECT_FALSE(Decimal::parse(bad, '.')) << bad;
    }
    EXPECT_FALSE(Decimal::parse("184.40", ','));
    EXPECT_THROW(Decimal::parse_or_fail("x", '.'), ArithmeticFailure);
}

TEST(DecimalTest, DoublesEnterAsTheDecimalTheyStandFor) {
    EXPECT_EQ(Decimal::from_double(43.93).plain('.'), "43.93");
    EXPECT_EQ(Decimal::from_double(88.665).format(DecimalFormat::two_decimals, '.'), "88.67");
    EXPECT_EQ(Decimal::from_double(85.6149999999999991).format(DecimalFormat::two_decimals, '.'),
              "85.62");
    EXPECT_EQ(Decimal::from_double(150.0).plain('.'), "150");
    EXPECT_EQ(Decimal::from_double(106.07).plain(','), "106,07");
    EXPECT_DOUBLE_EQ(Decimal::parse_or_fail("177.33", '.').to_double(), 177.33);
}

TEST(DecimalTest, ArithmeticIsExactDecimalAndFailuresRaise) {
    Decimal a = *Decimal::parse("75", '.');
    Decimal ref = *Decimal::parse("150", '.');
    EXPECT_EQ((a / ref * Decimal::from_double(43.93)).plain('.'), "21.965");
    EXPECT_THROW(a / Decimal(), ArithmeticFailure);
    Decimal huge = *Decimal::parse("9999999999999999999999999999", '.');
    EXPECT_THROW(huge * huge, ArithmeticFailure);
    EXPECT_THROW(huge.format(DecimalFormat::two_decimals, '.'), ArithmeticFailure);
    EXPECT_FALSE(Decimal::parse("99999999999999999999999999999", '.'));
}

} // namespace
} // namespace dir5
