// The line types and the stretch of a line in flight.
#include "model/line_types.h"

namespace dir5 {
namespace {

bool printable(std::string_view text) {
    // Bytes are read as unsigned: where plain char is signed, the bytes of "Ø" would be negative,
    // fall below 0x20 and be refused.
    for (unsigned char c : text) {
        // UTF-8 beyond ASCII is kept ("1.5 mm Ø"); control characters would break a row of
        // the settings, the CSV or the sheet.
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<LineType> default_line_types() {
    // The values fill LineType's members by position, the three Decimals being elongation, stated
    // load and measuring tension, so swapping two still compiles. The first type corrects nothing
    // because its elongation is 0; flight_elongation returns before it uses the other two.
    return {
        LineType{std::string(no_line_type), "", Decimal::from_int(0), Decimal::from_int(10),
                 Decimal::from_int(5), ""},
        LineType{"Dyneema 1.5 mm", "Dyneema, braided", Decimal::from_int(1), Decimal::from_int(50),
                 Decimal::from_int(5), "yellow"},
        LineType{"polyester 2 mm", "polyester, braided", Decimal::from_int(4),
                 Decimal::from_int(50), Decimal::from_int(5), "white"},
    };
}

std::optional<std::string> line_type_text_refusal(std::string_view text) {
    if (text.size() > longest_line_type_text || !printable(text)) {
        return "at most " + std::to_string(longest_line_type_text) +
               " characters, none of them a control character";
    }
    return std::nullopt;
}

std::optional<std::string> line_type_name_refusal(std::string_view name) {
    // Tested on its own because line_type_text_refusal accepts an empty text.
    if (name.empty()) {
        return std::string("a line type needs a name");
    }
    if (std::optional<std::string> refusal = line_type_text_refusal(name)) {
        return refusal;
    }
    // Trimming only ever shortens, so equal sizes mean that nothing was cut off.
    if (trimmed_entry(name).size() != name.size()) {
        return std::string("a name has no blanks at its ends");
    }
    if (name.find_first_of(",=") != std::string_view::npos) {
        return std::string("a name holds no \",\" or \"=\"");
    }
    if (name == no_line_type) {
        return "\"" + std::string(no_line_type) + "\" is the type that corrects nothing";
    }
    return std::nullopt;
}

// The result is a view into the caller's characters and lasts no longer than they do. For " 4,5 "
// the first kept index is 1 and the last 3, which gives a length of 3.
std::string_view trimmed_entry(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<Decimal> parse_entry(std::string_view text, int below) {
    // No entry has a sign.
    constexpr NumberGrammar entry{.either_separator = true, .most_decimals = 2};
    std::optional<Decimal> value = Decimal::parse(trimmed_entry(text), entry);
    // The bound itself is refused: below 100, "99,99" passes and "100" does not.
    if (!value || value->compare(Decimal::from_int(below)) >= 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> entry_refusal(std::string_view text, int below) {
    if (parse_entry(text, below)) {
        return std::nullopt;
    }
    const std::string_view typed = trimmed_entry(text);
    // The same number with a sign and any decimals tells which of the rules it breaks.
    constexpr NumberGrammar any{.either_separator = true, .minus = true};
    constexpr NumberGrammar two{.either_separator = true, .minus = true, .most_decimals = 2};
    // Each test relies on those before it. This one also keeps front() from being called on an
    // empty view, and once all have passed only the bound is left to blame. "-3.456" is thus
    // reported as negative, not for its decimals.
    if (typed.empty()) {
        return std::string("is empty");
    }
    if (!any.accepts(typed)) {
        return std::string("is not a number");
    }
    if (typed.front() == '-') {
        return std::string("is negative");
    }
    if (!two.accepts(typed)) {
        return std::string("has more than two decimals");
    }
    return "is not below " + std::to_string(below);
}

std::optional<Decimal> parse_load(std::string_view text) {
    return parse_entry(text, load_below);
}

std::optional<Decimal> parse_stated_load(std::string_view text) {
    std::optional<Decimal> load = parse_load(text);
    // flight_elongation divides by the stated load.
    if (load && load->is_zero()) {
        return std::nullopt;
    }
    return load;
}

std::optional<Decimal> parse_elongation(std::string_view text) {
    return parse_entry(text, elongation_below);
}

// Names match exactly, and the first match wins. The pointer leads into `types`, so it is lost
// when the vector reallocates or goes away.
const LineType* find_line_type(const std::vector<LineType>& types, std::string_view name) {
    for (const LineType& type : types) {
        if (type.name == name) {
            return &type;
        }
    }
    return nullptr;
}

Decimal flight_elongation(const LineType& type, const Decimal& load) {
    // Returning here gives an exact zero, which stretch_correction tests for, and skips the
    // division by the stated load.
    if (type.elongation.is_zero()) {
        return Decimal::from_int(0);
    }
    // For 1 % at 50 daN this is 0.0002 per daN. Measured at 5 daN and flown at 25, the line is
    // 1.005 / 1.001 times as long, an elongation of about 0.004; at a load of 5 it would be 0.
    const Decimal per_daN = type.elongation / Decimal::from_int(100) / type.stated_load;
    const Decimal one = Decimal::from_int(1);
    const Decimal measured = one + per_daN * type.measuring_tension;
    const Decimal flying = one + per_daN * load;
    return flying / measured - one;
}

Decimal stretch_correction(const Decimal& design_length, const Decimal& elongation) {
    if (elongation.is_zero()) {
        return Decimal::from_int(0);
    }
    // A correction as a builder measures it: to the hundredth of a cm.
    return (design_length / (Decimal::from_int(1) + elongation) - design_length).hundredths();
}

} // namespace dir5
