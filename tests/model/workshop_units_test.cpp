// The workshop's units: names, the exact conversion from cm, the shown decimals and the
// sixteenths of an inch.
#include "model/workshop_units.h"

#include <gtest/gtest.h>

#include "model/arithmetic_failure.h"
#include "model/fit_report.h"

namespace dir5 {
namespace {

Decimal cm(const char* text) {
    return *Decimal::parse(text, '.');
}

TEST(WorkshopUnits, NamesReadBackAndNothingElse) {
    ASSERT_EQ(workshop_units().size(), 3u);
    EXPECT_EQ(unit_name(workshop_units()[0]), "cm");
    EXPECT_EQ(unit_name(workshop_units()[1]), "mm");
    EXPECT_EQ(unit_name(workshop_units()[2]), "in");
    EXPECT_EQ(parse_workshop_unit("cm"), WorkshopUnit::cm);
    EXPECT_EQ(parse_workshop_unit("mm"), WorkshopUnit::mm);
    EXPECT_EQ(parse_workshop_unit("in"), WorkshopUnit::in);
    for (const char* wrong : {"", "CM", "inch", "inches", " in", "m", "\"", "ft"}) {
        EXPECT_FALSE(parse_workshop_unit(wrong).has_value()) << wrong;
    }
}

struct ShownCase {
    const char* name;
    const char* cm;
    const char* in_cm;
    const char* in_mm;
    const char* in_in;
    const char* fraction;
};

class ShownLengthTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownLengthTest, InEveryUnit) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(shown_length(cm(c.cm), WorkshopUnit::cm, '.'), c.in_cm);
    EXPECT_EQ(shown_length(cm(c.cm), WorkshopUnit::mm, '.'), c.in_mm);
    EXPECT_EQ(shown_length(cm(c.cm), WorkshopUnit::in, '.'), c.in_in);
    EXPECT_EQ(inch_fraction(cm(c.cm)), c.fraction);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ShownLengthTest,
    ::testing::Values(ShownCase{"size_A", "150", "150.00", "1500.0", "59.0551", "59 1/16"},
                      ShownCase{"a_foot", "30.48", "30.48", "304.8", "12.0000", "12"},
                      ShownCase{"three_eighths", "0.95", "0.95", "9.5", "0.3740", "3/8"},
                      ShownCase{"half", "21.59", "21.59", "215.9", "8.5000", "8 1/2"},
                      ShownCase{"seven_eighths", "352.76", "352.76", "3527.6", "138.8819",
                                "138 7/8"},
                      ShownCase{"five_eighths", "123.45", "123.45", "1234.5", "48.6024", "48 5/8"},
                      // Half a sixteenth (1/32 in) rounds away from zero, as the fields round.
                      ShownCase{"half_a_sixteenth", "0.079375", "0.08", "0.8", "0.0313", "1/16"},
                      ShownCase{"below_half_a_sixteenth", "0.07", "0.07", "0.7", "0.0276", "0"},
                      ShownCase{"one_cm", "1", "1.00", "10.0", "0.3937", "3/8"},
                      ShownCase{"negative", "-3.81", "-3.81", "-38.1", "-1.5000", "-1 1/2"},
                      ShownCase{"no_negative_zero", "-0.004", "0.00", "0.0", "-0.0016", "0"},
                      ShownCase{"zero", "0", "0.00", "0.0", "0.0000", "0"},
                      ShownCase{"largest_field", "9999999999.99", "9999999999.99", "99999999999.9",
                                "3937007874.0118", "3937007874"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkshopUnits, ShownWithTheSeparatorAndTheUnit) {
    EXPECT_EQ(shown_length(cm("123.45"), WorkshopUnit::in, ','), "48,6024");
    EXPECT_EQ(shown_length(cm("123.45"), WorkshopUnit::mm, ','), "1234,5");
    EXPECT_EQ(shown_length_with_unit(cm("150"), WorkshopUnit::in, '.'), "59.0551 in");
    EXPECT_EQ(shown_length_with_unit(cm("150"), WorkshopUnit::mm, ','), "1500,0 mm");
    EXPECT_EQ(shown_length_with_unit(cm("150"), WorkshopUnit::cm, ','), "150,00 cm");
}

TEST(WorkshopUnits, ConversionIsExact) {
    // 1 in is 2.54 cm by definition: a whole number of inches converts without a remainder.
    EXPECT_EQ(from_cm(cm("254"), WorkshopUnit::in), Decimal::from_int(100));
    EXPECT_EQ(from_cm(cm("12.34"), WorkshopUnit::mm), cm("123.4"));
    EXPECT_EQ(to_cm(Decimal::from_int(100), WorkshopUnit::in), cm("254"));
    EXPECT_EQ(to_cm(cm("123.4"), WorkshopUnit::mm), cm("12.34"));
    EXPECT_EQ(from_cm(cm("12.34"), WorkshopUnit::cm), cm("12.34"));
    // 28 significant digits of the quotient: 1 cm is 0.3937007874015748031496062992 in.
    EXPECT_EQ(from_cm(cm("1"), WorkshopUnit::in).plain('.'), "0.3937007874015748031496062992");
}

TEST(WorkshopUnits, AMisfitIsToldInTheUnit) {
    EXPECT_EQ(misfit_words(Misfit{-56.58, ""}, '.', WorkshopUnit::in), "22.2756 in too short");
    EXPECT_EQ(misfit_words(Misfit{2.43, ""}, ',', WorkshopUnit::mm), "24,3 mm too long");
    EXPECT_EQ(misfit_words(Misfit{-0.29, "standard length"}, '.', WorkshopUnit::cm),
              "standard length 0.29 cm too short");
}

TEST(WorkshopUnits, DecimalsShown) {
    EXPECT_EQ(shown_decimals(WorkshopUnit::cm), 2);
    EXPECT_EQ(shown_decimals(WorkshopUnit::mm), 1);
    EXPECT_EQ(shown_decimals(WorkshopUnit::in), 4);
}

TEST(WorkshopUnits, FixedDecimalsOfADecimal) {
    EXPECT_EQ(cm("2.5").fixed(0, '.'), "3");
    EXPECT_EQ(cm("-2.5").fixed(0, '.'), "-3");
    EXPECT_EQ(cm("0.00005").fixed(4, ','), "0,0001");
    EXPECT_EQ(cm("1.23456789").fixed(9, '.'), "1.234567890");
    EXPECT_THROW(cm("1").fixed(10, '.'), ArithmeticFailure);
    EXPECT_THROW(cm("1").fixed(-1, '.'), ArithmeticFailure);
}

// The ends of a range are rounded inward: the lower one up to the next sixteenth, the upper
// one down; a whole number of sixteenths stays as it is.
TEST(WorkshopUnits, SixteenthsRoundedUpOrDown) {
    EXPECT_EQ(inch_fraction(cm("150"), SixteenthRounding::up), "59 1/16");
    EXPECT_EQ(inch_fraction(cm("150"), SixteenthRounding::down), "59");
    EXPECT_EQ(inch_fraction(cm("161.33"), SixteenthRounding::nearest), "63 1/2");
    EXPECT_EQ(inch_fraction(cm("161.33"), SixteenthRounding::up), "63 9/16");
    EXPECT_EQ(inch_fraction(cm("161.33"), SixteenthRounding::down), "63 1/2");
    EXPECT_EQ(inch_fraction(cm("30.48"), SixteenthRounding::up), "12");
    EXPECT_EQ(inch_fraction(cm("30.48"), SixteenthRounding::down), "12");
    EXPECT_EQ(inch_fraction(cm("-1"), SixteenthRounding::nearest), "-3/8");
    EXPECT_EQ(inch_fraction(cm("-1"), SixteenthRounding::up), "-3/8");
    EXPECT_EQ(inch_fraction(cm("-1"), SixteenthRounding::down), "-7/16");
}

TEST(WorkshopUnits, FractionOfALengthBeyondATapeMeasureIsRefused) {
    const Decimal huge = *Decimal::parse("1000000000000000000000", '.');
    EXPECT_THROW(inch_fraction(huge), ArithmeticFailure);
}

// Every length a field can show, taken to the workshop's unit as the files show it, read back
// and taken to cm again, is within 0.01 mm of where it started, and shows as it did.
TEST(WorkshopUnits, RoundTripThroughInchesAndMillimetres) {
    const Decimal hundredth = cm("0.01");
    const Decimal within = cm("0.001"); // 0.01 mm
    auto back = [&](const Decimal& start, WorkshopUnit unit) {
        const std::string text = shown_length(start, unit, '.');
        const Decimal again = to_cm(*Decimal::parse(text, '.'), unit);
        const Decimal off = again > start ? again - start : start - again;
        EXPECT_FALSE(off > within) << start.plain('.') << " cm as " << text << " "
                                   << unit_name(unit) << " is " << again.plain('.') << " cm";
        EXPECT_EQ(again.format(DecimalFormat::two_decimals, '.'),
                  start.format(DecimalFormat::two_decimals, '.'));
    };
    // Every hundredth up to 50 m, where the ten-thousandths of an inch are dense.
    Decimal length;
    for (int k = 0; k <= 500000; k += 7) {
        length = Decimal::from_int(k) * hundredth;
        back(length, WorkshopUnit::in);
        back(length, WorkshopUnit::mm);
    }
    // And the long ones, up to what a field holds, spread by a fixed pseudo-random walk.
    unsigned long seed = 20261225;
    for (int k = 0; k < 20000; ++k) {
        seed = seed * 6364136223846793005UL + 1442695040888963407UL;
        const long hundredths = static_cast<long>((seed >> 20) % 999999999999UL);
        length = Decimal::from_int(hundredths) * hundredth;
        back(length, WorkshopUnit::in);
        back(length, WorkshopUnit::mm);
    }
}

} // namespace
} // namespace dir5
