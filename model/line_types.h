// The kinds of line a builder cuts the bridle from, and how much each stretches under load.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/decimal.h"

namespace dir5 {

// A line as its maker states it: it stretches `elongation` % of its length when loaded with
// `stated_load` daN, in proportion to the load, and the builder measures it to cut at the
// `measuring_tension` daN. `colour` is the builder's own word for the line's colour ("yellow").
struct LineType {
    std::string name; // "Dyneema 1.5 mm": what every paper and the command line call it
    std::string material;
    Decimal elongation = Decimal::from_int(0);        // %
    Decimal stated_load = Decimal::from_int(10);      // daN
    Decimal measuring_tension = Decimal::from_int(5); // daN
    std::string colour;
    bool operator==(const LineType&) const = default;
};

// The type that corrects nothing: every line is cut at its design length, as without types.
inline constexpr std::string_view no_line_type = "none";

// The catalogue a builder starts from: "none" first, then two lines of the kind kites are
// bridled with. The builder edits them and adds others; "none" stays as it is.
std::vector<LineType> default_line_types();

// The limits of the builder's entries, which the refusals name.
inline constexpr int most_line_types = 30;
inline constexpr std::size_t longest_line_type_text = 40;
inline constexpr int load_below = 10000;     // daN
inline constexpr int elongation_below = 100; // %

// Why `name` cannot name a type, or nothing: it must be 1 to 40 printable characters without
// "," or "=" (the command line lists types as A=NAME,B=NAME), without blanks at its ends, and
// not "none" unless it is the built-in one.
std::optional<std::string> line_type_name_refusal(std::string_view name);
// Why a material or colour text cannot be kept: at most 40 printable characters.
std::optional<std::string> line_type_text_refusal(std::string_view text);
// A number as the builder types it into the cut list's entries: digits and at most one "." or
// "," (either notation) with at most two decimals after it, below `below`, white space around it
// passed over. Nothing for any other text. Two decimals because every paper shows two: a third
// would change a cut length unseen, and be lost when the settings are saved.
std::optional<Decimal> parse_entry(std::string_view text, int below);
// Why parse_entry refuses `text`, in words that follow the text ("has more than two
// decimals", "is negative", "is not below 10000", "is not a number", "is empty"); nothing for a
// text it reads.
std::optional<std::string> entry_refusal(std::string_view text, int below);
// The text of an entry without the blanks and tabs around it.
std::string_view trimmed_entry(std::string_view text);
// A load in daN or an elongation in %, typed with "." or ",", at most two decimals, below
// load_below daN or elongation_below %; nothing for any other text. A stated load of 0 holds
// no stretch to scale from and is refused.
std::optional<Decimal> parse_load(std::string_view text);
std::optional<Decimal> parse_stated_load(std::string_view text);
std::optional<Decimal> parse_elongation(std::string_view text);

// Which type each line is cut from: one per row, and in cascade bridling one for all the
// primaries and one for all the secondaries ("" means: as its row), and a line's own choice
// over all of them, by its name ("A5", "A1+A2").
struct LineTypeChoice {
    std::string A{no_line_type};
    std::string B{no_line_type};
    std::string primaries;
    std::string secondaries;
    std::map<std::string, std::string> lines;
    bool operator==(const LineTypeChoice&) const = default;
};

// The type of `name` in `types`, or nullptr when the catalogue holds none of that name.
const LineType* find_line_type(const std::vector<LineType>& types, std::string_view name);

// How much longer than as it was measured to cut it a line grows in flight, as a fraction of
// that measured length, when it carries `load` daN: the type's stretch grows in proportion to
// the load from nothing, s(F) = elongation / 100 x F / stated_load, and the line was measured
// stretched by s(T) at the measuring tension T, so in flight it is (1 + s(F)) / (1 + s(T)) times
// as long as measured. Negative when it flies under less than the measuring tension.
Decimal flight_elongation(const LineType& type, const Decimal& load);

// What the stretch changes in the length to cut, to the hundredth of a cm: the line cut to
// design ÷ (1 + e) flies at its design length. Negative when it is cut shorter. Exactly 0 for
// no elongation.
Decimal stretch_correction(const Decimal& design_length, const Decimal& elongation);

} // namespace dir5
