// Exact decimal numbers of 28 significant digits, the arithmetic of every shown dimension.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <decNumber.h>

namespace dir5 {

// The largest numbers the program takes in, from a field, a file or the command line alike: ten
// integer digits and two decimals, 9999999999.99 (a kite of up to 99 km). Everything derived
// from such numbers stays well within the 28 digits of the arithmetic and can be written again.
inline constexpr int largest_integer_digits = 10;

// How a number may be written where the program takes one in: from a field, a file, the
// command line or the cut list's allowances. Every form is digits with at most one decimal
// separator and at least one digit; the places differ only in the choices below.
struct NumberGrammar {
    // The one separator the number may hold (the locale's in a field), unless
    // `either_separator` lets it be "." or "," (a file or a command line written under any
    // locale); never both in one number.
    char separator = '.';
    bool either_separator = false;
    // A "-" may stand before the digits.
    bool minus = false;
    // At most this many digits after the separator; negative for any number of them.
    int most_decimals = -1;

    // Whether `text`, the whole of it, is a number of this form.
    bool accepts(std::string_view text) const;
};

// The three display formats of the program's fields.
enum class DecimalFormat {
    two_decimals, // "##0.00": dimensions, lengths, spacings
    surface,      // "#0.00": the surface, the same shape
    one_decimal,  // "#0.0": the handle at start-up
};

// A decimal value over IBM decNumber. Every operation works at 28 significant digits and
// rounds half to even; formatting for display rounds half away from zero. Every failure
// (division by zero, a value beyond range, an invalid operation) raises ArithmeticFailure.
class Decimal {
public:
    Decimal();
    static Decimal from_int(long value);
    // A double enters decimal arithmetic as the decimal number it stands for: its value at
    // 15 significant digits (43.93 is 43.93, not 43.92999999999999971578...).
    static Decimal from_double(double value);
    // The text of a field: an optional leading minus, digits and at most one `separator`,
    // at least one digit. Anything else is not a number.
    static std::optional<Decimal> parse(std::string_view text, char separator);
    // A number written in `grammar`'s form, with whichever separator it holds; nothing for a
    // text of another form, or a number beyond the range of the arithmetic.
    static std::optional<Decimal> parse(std::string_view text, const NumberGrammar& grammar);
    // As parse, raising ArithmeticFailure for a text that is not a number.
    static Decimal parse_or_fail(std::string_view text, char separator);

    double to_double() const;
    bool is_zero() const;
    // Whether the value, shown with two decimals, has at most largest_integer_digits integer
    // digits: what a field can hold.
    bool fits_a_field() const;
    bool is_negative() const;

    // "##0.00", "#0.00" or "#0.0": at least one integer digit, fixed decimals, no grouping,
    // `separator` as decimal point, rounded half away from zero, never "-0.00".
    std::string format(DecimalFormat fmt, char separator) const;
    // The same rule with exactly `decimals` decimals, from 0 to 9: "59.0551" for 4.
    std::string fixed(int decimals, char separator) const;
    // The value as a plain decimal number without trailing zeros ("150", "106.07").
    std::string plain(char separator) const;
    // The value as a field shows it: rounded to two decimals, half away from zero, a value
    // that rounds to nothing being 0.00 and never -0.00.
    Decimal hundredths() const;

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal operator/(const Decimal& other) const;
    int compare(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return compare(other) == 0; }
    bool operator<(const Decimal& other) const { return compare(other) < 0; }
    bool operator>(const Decimal& other) const { return compare(other) > 0; }

private:
    decNumber number_;
};

} // namespace dir5
