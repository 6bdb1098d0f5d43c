// Locale-independent number text for the scene file.
#include "vrml/vrml_number.h"

#include <charconv>
#include <cmath>

#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

// std::to_chars never looks at the C or C++ locale, unlike printf, strtod, std::to_string
// and stream formatting, which all follow the user's locale once the window has set it: a
// German desktop would otherwise put a comma into every coordinate and break the scene.
// Its general format with a precision is %g's rule (shortest of fixed and exponent form by
// the exponent, trailing zeros removed), which is the rule the scene wants.
template <typename Real> std::string real_text(Real value, int significant_digits) {
    if (!std::isfinite(value)) {
        throw ArithmeticFailure("a number of the scene is not finite");
    }
    if (value == 0) {
        return " 0"; // also a negative zero
    }
    char digits[48];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value,
                                      std::chars_format::general, significant_digits);
    std::string text = value < 0 ? "" : " ";
    for (const char* c = digits; c != end; ++c) {
        text += *c == 'e' ? 'E' : *c;
    }
    return text;
}

} // namespace

std::string vrml_number(float value) {
    return real_text(value, 7);
}

std::string vrml_number(double value) {
    return real_text(value, 15);
}

std::string vrml_number(int value) {
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    std::string text = value < 0 ? "" : " ";
    text.append(digits, end);
    return text;
}

} // namespace dir5
