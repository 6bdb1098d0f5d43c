// Decimal numbers: parsing field texts, display formats and conversions from doubles.
#include "model/decimal.h"

#include <gtest/gtest.h>

#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

// The text is read once with "." and the same value is then written under both separators, so a
// row fails if the separator changes anything but that one character. The name ends up in the
// test's name, so it must be unique among the rows and hold only letters, digits and underscores.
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
    // The result is dereferenced unchecked, so a row's text must be one that parse() takes with
    // ".".
    Decimal value = *Decimal::parse(c.text, '.');
    EXPECT_EQ(value.format(c.format, '.'), c.point);
    EXPECT_EQ(value.format(c.format, ','), c.comma);
}

// The ties pin the rounding mode: half to even would turn 21.965 into 21.96 and 6.525 into 6.52,
// while the rows expect 21.97 and 6.53. Ties go away from zero, so -0.005 gives -0.01, and a
// negative value that rounds to zero loses its minus.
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
    // The form of parse() that takes only a separator allows a minus, unlike a NumberGrammar that
    // names only its separator.
    EXPECT_TRUE(Decimal::parse("-5.25", '.'));
    // A text is taken whole or not at all: "1e5" and "12 " give nothing, not the 1 or 12 they
    // begin with.
    for (const char* bad :
         {"", ".", "-", "184,40", "1.2.3", "1e5", " 12", "12 ", "+3", "abc", "1,000.00", "Text1"}) {
        EXPECT_FALSE(Decimal::parse(bad, '.')) << bad;
    }
    EXPECT_FALSE(Decimal::parse("184.40", ','));
    // What parse() reports as an empty optional, parse_or_fail() raises as an exception.
    EXPECT_THROW(Decimal::parse_or_fail("x", '.'), ArithmeticFailure);
}

// One grammar, its forms chosen by where the number comes from.
struct GrammarCase {
    const char* name;
    NumberGrammar grammar;
    const char* text;
    // Kept apart from the value because a text may have the right form and still give no number:
    // 29 nines fit the grammar but exceed what a Decimal holds, so accepts() is true and parse()
    // comes back empty.
    bool accepted;
    const char* value; // as plain() writes it with ".", nullptr when the text gives none
};

class NumberGrammarTest : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(NumberGrammarTest, AcceptsItsFormAndReadsTheValue) {
    const GrammarCase& c = GetParam();
    EXPECT_EQ(c.grammar.accepts(c.text), c.accepted);
    const std::optional<Decimal> value = Decimal::parse(c.text, c.grammar);
    // This must stop the test on a mismatch: going on with a value where none was expected would
    // compare a string with a null pointer.
    ASSERT_EQ(value.has_value(), c.value != nullptr);
    if (value) {
        // plain() drops trailing zeros, so "184.40" is expected as "184.4" and "5." as "5".
        EXPECT_EQ(value->plain('.'), c.value);
    }
}

constexpr NumberGrammar point{.separator = '.'};
constexpr NumberGrammar comma{.separator = ','};
constexpr NumberGrammar signed_point{.separator = '.', .minus = true};
// Either character may be the separator, but only one may occur in a text: "12,5" and "12.5" both
// read as 12.5, while "1,000.00" is refused.
constexpr NumberGrammar either{.either_separator = true};
constexpr NumberGrammar file{.either_separator = true, .minus = true};
// The limit counts the digits as written, not those the value needs: "1.000" is refused although
// it equals 1, and "12" with no decimals passes.
constexpr NumberGrammar two_decimals{.either_separator = true, .most_decimals = 2};

INSTANTIATE_TEST_SUITE_P(
    Forms, NumberGrammarTest,
    ::testing::Values(GrammarCase{"digits", point, "150", true, "150"},
                      GrammarCase{"decimals", point, "184.40", true, "184.4"},
                      GrammarCase{"separator_first", point, ".5", true, "0.5"},
                      GrammarCase{"separator_last", point, "5.", true, "5"},
                      GrammarCase{"empty", point, "", false, nullptr},
                      GrammarCase{"separator_only", point, ".", false, nullptr},
                      GrammarCase{"two_separators", point, "1.2.3", false, nullptr},
                      GrammarCase{"other_separator", point, "184,40", false, nullptr},
                      GrammarCase{"comma_locale", comma, "184,40", true, "184.4"},
                      GrammarCase{"comma_locale_point", comma, "184.40", false, nullptr},
                      GrammarCase{"no_minus", point, "-5", false, nullptr},
                      GrammarCase{"plus", signed_point, "+5", false, nullptr},
                      GrammarCase{"minus", signed_point, "-5.25", true, "-5.25"},
                      GrammarCase{"minus_only", signed_point, "-", false, nullptr},
                      GrammarCase{"minus_twice", signed_point, "--5", false, nullptr},
                      GrammarCase{"minus_inside", signed_point, "5-", false, nullptr},
                      GrammarCase{"space", point, " 12", false, nullptr},
                      GrammarCase{"exponent", point, "1e5", false, nullptr},
                      GrammarCase{"either_point", either, "12.5", true, "12.5"},
                      GrammarCase{"either_comma", either, "12,5", true, "12.5"},
                      GrammarCase{"either_both", either, "1,000.00", false, nullptr},
                      GrammarCase{"either_two_commas", either, "1,2,3", false, nullptr},
                      GrammarCase{"either_no_minus", either, "-1", false, nullptr},
                      GrammarCase{"file_negative_comma", file, "-0,5", true, "-0.5"},
                      GrammarCase{"file_both", file, "1.2,3", false, nullptr},
                      GrammarCase{"file_beyond_range", file, "99999999999999999999999999999", true,
                                  nullptr},
                      GrammarCase{"two_decimals", two_decimals, "0,25", true, "0.25"},
                      GrammarCase{"three_decimals", two_decimals, "0.255", false, nullptr},
                      GrammarCase{"trailing_zero_counts", two_decimals, "1.000", false, nullptr},
                      GrammarCase{"whole_number", two_decimals, "12", true, "12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalTest, DoublesEnterAsTheDecimalTheyStandFor) {
    EXPECT_EQ(Decimal::from_double(43.93).plain('.'), "43.93");
    EXPECT_EQ(Decimal::from_double(88.665).format(DecimalFormat::two_decimals, '.'), "88.67");
    // This literal and 85.615 are the same double, which lies slightly below the tie. Rounding its
    // binary value would give 85.61; taking it as the decimal 85.615 first gives 85.62.
    EXPECT_EQ(Decimal::from_double(85.6149999999999991).format(DecimalFormat::two_decimals, '.'),
              "85.62");
    EXPECT_EQ(Decimal::from_double(150.0).plain('.'), "150");
    EXPECT_EQ(Decimal::from_double(106.07).plain(','), "106,07");
    EXPECT_DOUBLE_EQ(Decimal::parse_or_fail("177.33", '.').to_double(), 177.33);
}

// Rounding to the hundredth keeps the value as the field shows it, exactly, as a number.
TEST(DecimalTest, HundredthsAreTheValueAsAFieldShowsIt) {
    // One rounded number is checked in two writings: 150 is "150" from plain() and "150.00" in a
    // field.
    struct Case {
        const char* text;
        const char* plain;
        const char* shown;
    };
    const Case cases[] = {
        {"21.965", "21.97", "21.97"},     {"6.525", "6.53", "6.53"},
        {"-0.005", "-0.01", "-0.01"},     {"-0.004", "0", "0.00"},
        {"150", "150", "150.00"},         {"0.004999", "0", "0.00"},
        {"106.0749", "106.07", "106.07"}, {"9999999999.995", "10000000000", "10000000000.00"},
    };
    for (const Case& c : cases) {
        const Decimal rounded = Decimal::parse_or_fail(c.text, '.').hundredths();
        EXPECT_EQ(rounded.plain('.'), c.plain) << c.text;
        EXPECT_EQ(rounded.format(DecimalFormat::two_decimals, '.'), c.shown) << c.text;
        // A zero must not keep the sign of the value it was rounded from, as -0.004 would
        // otherwise do.
        EXPECT_FALSE(rounded.is_negative() && rounded.is_zero()) << c.text;
    }
    // A number can be held and still have no hundredths: these 28 nines parse, but two decimals
    // more would make 30 digits, and the rounding throws instead of returning a less exact value.
    const Decimal huge = *Decimal::parse("9999999999999999999999999999", '.');
    EXPECT_THROW(huge.hundredths(), ArithmeticFailure);
}

TEST(DecimalTest, ArithmeticIsExactDecimalAndFailuresRaise) {
    Decimal a = *Decimal::parse("75", '.');
    Decimal ref = *Decimal::parse("150", '.');
    // 75 / 150 is 0.5, and 0.5 x 43.93 is exactly 21.965, a tie at the hundredth. The smallest
    // binary error in the product could tip its later rounding to 21.96.
    EXPECT_EQ((a / ref * Decimal::from_double(43.93)).plain('.'), "21.965");
    // A default Decimal is zero, and dividing by it raises instead of yielding an infinity.
    EXPECT_THROW(a / Decimal(), ArithmeticFailure);
    Decimal huge = *Decimal::parse("9999999999999999999999999999", '.');
    // The exact product has 56 digits.
    EXPECT_THROW(huge * huge, ArithmeticFailure);
    EXPECT_THROW(huge.format(DecimalFormat::two_decimals, '.'), ArithmeticFailure);
    // One nine more than the value above marks the limit: parse() answers a number out of range
    // with an empty result, where arithmetic throws.
    EXPECT_FALSE(Decimal::parse("99999999999999999999999999999", '.'));
}

} // namespace
} // namespace dir5
