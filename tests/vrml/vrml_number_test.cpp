// The text of numbers in the scene file.
#include "vrml/vrml_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct NumberCase {
    const char* name;
    // The literal's type picks the alternative: 0.5 is a double, -0.5f a float and 901 an int.
    std::variant<float, double, int> value;
    const char* text;
};

// The visitor receives the value in its held type, so a float is not widened to double before it
// is written.
std::string text_of(const std::variant<float, double, int>& value) {
    return std::visit([](auto v) { return vrml_number(v); }, value);
}

// A value without a minus sign has a space in its place, and negative zero counts as unsigned. A
// float keeps at most seven significant digits and a double fifteen, so 12345678.0f rounds to
// 1.234568E+07, while 0.1f widened to double shows its binary remainder.
const NumberCase number_cases[] = {
    {"zero", 0.0, " 0"},
    {"negative_zero", -0.0, " 0"},
    {"negative_zero_single", -0.0f, " 0"},
    {"integral_double", 12.0, " 12"},
    {"negative_integral_double", -3.0, "-3"},
    {"index_zero", 0, " 0"},
    {"index", 901, " 901"},
    {"end_of_polyline", -1, "-1"},
    {"half", 0.5, " 0.5"},
    {"negative_half_single", -0.5f, "-0.5"},
    {"tiny_negative", -1e-9, "-1E-09"},
    {"huge", 1e21, " 1E+21"},
    {"single_has_seven_digits", 1.771085147f, " 1.771085"},
    {"single_drops_trailing_zeros", 0.1f, " 0.1"},
    {"single_stored_value_rounds", 0.9223077f, " 0.9223077"},
    {"double_has_fifteen_digits", 0.338953256647086412, " 0.338953256647086"},
    {"double_drops_trailing_zeros", 1.5707963, " 1.5707963"},
    {"double_of_a_single_keeps_its_binary_digits", static_cast<double>(0.1f), " 0.100000001490116"},
    {"fixed_down_to_a_ten_thousandth", 0.0001, " 0.0001"},
    {"exponent_below_a_ten_thousandth", 0.00001, " 1E-05"},
    {"pi_residue", -2.22609004384988e-09, "-2.22609004384988E-09"},
    {"single_fixed_up_to_seven_integer_digits", 1234567.0f, " 1234567"},
    {"single_exponent_from_eight_integer_digits", 12345678.0f, " 1.234568E+07"},
    {"double_fixed_up_to_fifteen_integer_digits", 123456789012345.0, " 123456789012345"},
    {"double_exponent_from_sixteen_integer_digits", 1234567890123456.0, " 1.23456789012346E+15"},
    {"three_digit_exponent", 1e-300, " 1E-300"},
};

// Test names and failure reports show a case by its name.
void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.name;
}

class VrmlNumberTest : public ::testing::TestWithParam<NumberCase> {};

// The whole text is compared, including the leading space.
TEST_P(VrmlNumberTest, WritesTheRuleText) {
    EXPECT_EQ(text_of(GetParam().value), GetParam().text);
}

// GoogleTest would otherwise number the cases; with the generator a failure names its row.
INSTANTIATE_TEST_SUITE_P(Table, VrmlNumberTest, ::testing::ValuesIn(number_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Infinity is tried as a double and NaN as a float, so both floating types are covered; an int has
// no such values.
TEST(VrmlNumberFailureTest, ValuesThatAreNotFiniteCannotBeWritten) {
    EXPECT_THROW(vrml_number(std::numeric_limits<double>::infinity()), ArithmeticFailure);
    EXPECT_THROW(vrml_number(std::numeric_limits<float>::quiet_NaN()), ArithmeticFailure);
}

} // namespace
} // namespace dir5
