// Decimal arithmetic over decNumber: parsing field texts, the display formats, conversions.
#include "model/decimal.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

// Every condition that leaves no usable number behind. Underflow is not among them: a
// quotient too small for the exponent range is simply zero.
constexpr uint32_t failure_flags = DEC_Conversion_syntax | DEC_Division_by_zero |
                                   DEC_Division_impossible | DEC_Division_undefined |
                                   DEC_Insufficient_storage | DEC_Invalid_context |
                                   DEC_Invalid_operation | DEC_Overflow;

// 28 significant digits, and a largest magnitude below 10^28: the range of the decimal
// numbers the fields were designed for.
decContext make_context(rounding mode) {
    // Each operation takes a fresh context, so its status starts clear and holds the failures of
    // that operation alone. With emax 27 and 28 digits, the largest number has 28 integer digits.
    decContext context;
    decContextDefault(&context, DEC_INIT_BASE);
    context.digits = 28;
    context.emax = 27;
    context.emin = -999;
    context.round = mode;
    // With no traps, decNumber records a failure in the status instead of raising a signal.
    // Whoever uses the context must therefore look at the status afterwards, as check does.
    context.traps = 0;
    return context;
}

void check(const decContext& context, const decNumber& result, const char* operation) {
    // The result is tested as well as the flags, since a quiet NaN or an infinity among the
    // operands can pass through an operation without setting one.
    if ((context.status & failure_flags) != 0 || decNumberIsNaN(&result) ||
        decNumberIsInfinite(&result)) {
        throw ArithmeticFailure(std::string("decimal ") + operation + " failed");
    }
}

// The coefficient and exponent written out without exponent notation.
std::string plain_text(const decNumber& number, char separator) {
    // Expects a finite number. With the exponent at zero and the sign cleared, decNumberToString
    // writes the bare digits, and the point, the padding and the sign are put in by hand below.
    decNumber coefficient = number;
    coefficient.exponent = 0;
    coefficient.bits &= static_cast<uint8_t>(~DECNEG);
    char buffer[DECNUMDIGITS + 16];
    decNumberToString(&coefficient, buffer);
    std::string digits = buffer;
    std::string text;
    int exponent = number.exponent;
    if (exponent >= 0) {
        // 15 with exponent 1 becomes "150". A zero is kept as a single "0" whatever its exponent.
        text = digits == "0" ? digits : digits + std::string(static_cast<size_t>(exponent), '0');
    } else {
        size_t decimals = static_cast<size_t>(-exponent);
        // Leading zeros are added until one digit is left before the point: 5 with exponent -2 is
        // padded to "005" and split into "0.05", while 5658 needs no padding and gives "56.58".
        if (digits.size() <= decimals) {
            digits.insert(0, decimals - digits.size() + 1, '0');
        }
        text = digits.substr(0, digits.size() - decimals) + separator +
               digits.substr(digits.size() - decimals);
    }
    bool zero = decNumberIsZero(&number);
    // The sign goes in last, in front of any padding, and a negative zero loses it.
    if (decNumberIsNegative(&number) && !zero) {
        text.insert(0, 1, '-');
    }
    return text;
}

} // namespace

Decimal::Decimal() {
    decNumberZero(&number_);
}

Decimal Decimal::from_int(long value) {
    // Text carries the whole range of a long, and its digits fit within 28, so nothing is rounded.
    std::string text = std::to_string(value);
    Decimal result;
    decContext context = make_context(DEC_ROUND_HALF_EVEN);
    decNumberFromString(&result.number_, text.c_str(), &context);
    check(context, result.number_, "conversion");
    return result;
}

Decimal Decimal::from_double(double value) {
    if (!std::isfinite(value)) {
        throw ArithmeticFailure("value beyond range");
    }
    char buffer[64];
    // Fifteen digits drop the binary noise: 0.1 + 0.2 enters as 0.3. One byte of the buffer is
    // held back because std::to_chars writes no terminating zero, which decNumberFromString needs.
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general, 15);
    if (error != std::errc()) {
        throw ArithmeticFailure("value beyond range");
    }
    *end = '\0';
    Decimal result;
    decContext context = make_context(DEC_ROUND_HALF_EVEN);
    decNumberFromString(&result.number_, buffer, &context);
    // A finite double can still be too large for the decimal range: 1e28 passes the first test and
    // is refused here as an overflow.
    check(context, result.number_, "conversion");
    return result;
}

bool NumberGrammar::accepts(std::string_view text) const {
    std::size_t k = minus && !text.empty() && text[0] == '-' ? 1 : 0;
    bool digit = false;
    std::size_t separator_at = std::string_view::npos;
    for (; k < text.size(); ++k) {
        const char c = text[k];
        if (c >= '0' && c <= '9') {
            // A second separator falls through to the refusal, so "1.234,5" is no number even when
            // either separator is allowed. ".5" and "5." both pass.
            digit = true;
        } else if (separator_at == std::string_view::npos &&
                   (either_separator ? c == '.' || c == ',' : c == separator)) {
            separator_at = k;
        } else {
            return false;
        }
    }
    // Counts the characters after the separator: "12.345" has 6 - 2 - 1 = 3.
    const bool few_decimals = most_decimals < 0 || separator_at == std::string_view::npos ||
                              text.size() - separator_at - 1 <= std::size_t(most_decimals);
    // The digit is required because "-", "." and the empty text get through the loop without being
    // refused.
    return digit && few_decimals;
}

std::optional<Decimal> Decimal::parse(std::string_view text, char separator) {
    return parse(text, NumberGrammar{.separator = separator, .minus = true});
}

std::optional<Decimal> Decimal::parse(std::string_view text, const NumberGrammar& grammar) {
    // The form is tested before decNumber sees the text, since decNumber itself would also take
    // "1E5", "NaN" or "Infinity".
    if (!grammar.accepts(text)) {
        return std::nullopt;
    }
    // decNumber reads the same digits with a point for whichever separator was written.
    std::string clean(text);
    for (char& c : clean) {
        // In an accepted text, a character that is neither a digit nor the minus can only be the
        // separator.
        if (c != '-' && (c < '0' || c > '9')) {
            c = '.';
        }
    }
    Decimal result;
    decContext context = make_context(DEC_ROUND_HALF_EVEN);
    decNumberFromString(&result.number_, clean.c_str(), &context);
    // The same tests as in check, but giving nothing instead of raising, because the text comes
    // from outside. A number of 29 integer digits overflows and ends here; surplus decimals are
    // merely rounded.
    if ((context.status & failure_flags) != 0 || decNumberIsNaN(&result.number_) ||
        decNumberIsInfinite(&result.number_)) {
        return std::nullopt;
    }
    return result;
}

Decimal Decimal::parse_or_fail(std::string_view text, char separator) {
    std::optional<Decimal> value = parse(text, separator);
    if (!value) {
        throw ArithmeticFailure("not a number: \"" + std::string(text) + "\"");
    }
    return *value;
}

double Decimal::to_double() const {
    // The text always has a point, as std::from_chars expects whatever the locale, and it yields
    // the double nearest to the decimal value.
    std::string text = plain_text(number_, '.');
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
        throw ArithmeticFailure("value beyond range");
    }
    return value;
}

bool Decimal::is_zero() const {
    return decNumberIsZero(&number_);
}

bool Decimal::is_negative() const {
    // decNumber reports the sign bit, which a negative zero carries too, so zero is excluded.
    return decNumberIsNegative(&number_) && !is_zero();
}

bool Decimal::fits_a_field() const {
    std::string shown;
    try {
        // Formatting fails when the value with two decimals needs more than 28 digits; such a
        // value is far too large for a field, so the failure becomes a plain no.
        shown = format(DecimalFormat::two_decimals, '.');
    } catch (const ArithmeticFailure&) {
        return false;
    }
    // The position of the point, less the sign, is the number of integer digits: 4 - 1 = 3 for
    // "-123.45". The rounded text is measured, so 9999999999.995 counts as eleven digits and does
    // not fit.
    std::size_t digits = shown.find('.') - (shown[0] == '-' ? 1 : 0);
    return digits <= static_cast<std::size_t>(largest_integer_digits);
}

std::string Decimal::format(DecimalFormat fmt, char separator) const {
    return fixed(fmt == DecimalFormat::one_decimal ? 1 : 2, separator);
}

std::string Decimal::fixed(int decimals, char separator) const {
    // Keeps the index within the ten steps of the table below.
    if (decimals < 0 || decimals > 9) {
        throw ArithmeticFailure("format with " + std::to_string(decimals) + " decimals");
    }
    static constexpr const char* steps[] = {"1",          "0.1",        "0.01",     "0.001",
                                            "0.0001",     "0.00001",    "0.000001", "0.0000001",
                                            "0.00000001", "0.000000001"};
    decNumber quantum;
    decContext context = make_context(DEC_ROUND_HALF_UP);
    decNumberFromString(&quantum, steps[decimals], &context);
    decNumber rounded;
    // Quantizing gives the number the exponent of the quantum, rounding or padding as needed: with
    // two decimals 2.345 becomes 2.35, -2.345 becomes -2.35 and 3 becomes 3.00. It fails when the
    // result needs more than 28 digits.
    decNumberQuantize(&rounded, &number_, &quantum, &context);
    check(context, rounded, "format");
    return plain_text(rounded, separator);
}

Decimal Decimal::hundredths() const {
    decNumber quantum;
    decContext context = make_context(DEC_ROUND_HALF_UP);
    decNumberFromString(&quantum, "0.01", &context);
    Decimal rounded;
    decNumberQuantize(&rounded.number_, &number_, &quantum, &context);
    check(context, rounded.number_, "rounding to hundredths");
    // -0.004 rounds to a zero that keeps its minus sign; negating it under this rounding mode
    // gives the positive zero.
    if (decNumberIsZero(&rounded.number_) && decNumberIsNegative(&rounded.number_)) {
        decNumberMinus(&rounded.number_, &rounded.number_, &context);
    }
    return rounded;
}

std::string Decimal::plain(char separator) const {
    decNumber reduced;
    decContext context = make_context(DEC_ROUND_HALF_EVEN);
    // Reducing strips trailing zeros into the exponent, so 150.00 becomes 15 with exponent 1, and
    // plain_text writes the zero out again as "150".
    decNumberReduce(&reduced, &number_, &context);
    check(context, reduced, "format");
    return plain_text(reduced, separator);
}

// Defines one operator from a decNumber function. The result is built in a new Decimal, so both
// operands may be the same object, and `name` appears in the message of a failure. Each step is
// rounded on its own: 1 / 3 keeps 28 threes, and times 3 that gives 28 nines after the point, not
// 1.
#define DIR5_DECIMAL_OPERATION(op, function, name)                                                 \
    Decimal Decimal::operator op(const Decimal& other) const {                                     \
        Decimal result;                                                                            \
        decContext context = make_context(DEC_ROUND_HALF_EVEN);                                    \
        function(&result.number_, &number_, &other.number_, &context);                             \
        check(context, result.number_, name);                                                      \
        return result;                                                                             \
    }

DIR5_DECIMAL_OPERATION(+, decNumberAdd, "addition")
DIR5_DECIMAL_OPERATION(-, decNumberSubtract, "subtraction")
DIR5_DECIMAL_OPERATION(*, decNumberMultiply, "multiplication")
DIR5_DECIMAL_OPERATION(/, decNumberDivide, "division")

#undef DIR5_DECIMAL_OPERATION

int Decimal::compare(const Decimal& other) const {
    // decNumberCompare delivers its answer as a number, -1, 0 or 1, by value and not by notation,
    // so 1.5 and 1.50 are equal.
    decNumber result;
    decContext context = make_context(DEC_ROUND_HALF_EVEN);
    decNumberCompare(&result, &number_, &other.number_, &context);
    check(context, result, "comparison");
    if (decNumberIsZero(&result)) {
        return 0;
    }
    return decNumberIsNegative(&result) ? -1 : 1;
}

} // namespace dir5
