// Two designs side by side: every dimension and length of one beside the other's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/decimal.h"
#include "model/design_state.h"

namespace dir5 {

// One value of a design as the builder reads it off the window: a planform letter, a
// spacing, the surface, one of the eighteen lines with its brake flag, or a primary. Every
// value is taken at the two decimals its field shows; a line's length is its standard length,
// the length the dimension file keeps, also in cascade bridling.
struct ComparedValue {
    std::string name; // "A", "A_A", "surface", "A1", "A primary"
    const char* unit; // "cm", or "m2" for the surface
    Decimal value;
    std::optional<int> brake; // a line's brake flag, 0 or 1; none for the others
};

// The 37 values of a design in the order of its table: the fourteen letters, the two
// spacings, the surface, A1..A12, B1..B6, the A and the B primary.
std::vector<ComparedValue> compared_values(const DesignState& state);

// One value of both designs. The difference is the other's value less this one's, in the
// row's unit; in % of this one's value (none when this one is 0).
struct ComparisonRow {
    std::string name;
    const char* unit;
    Decimal mine;
    Decimal other;
    Decimal difference;
    std::optional<Decimal> percent;
    std::optional<int> my_brake;
    std::optional<int> other_brake;
    // The two show the same value, and the same brake flag.
    bool equal = false;
    // The difference is larger than the tolerance, or the brake flags differ: a line that
    // brakes on one kite and not on the other is never the same line.
    bool over_tolerance = false;
};

struct DesignComparison {
    std::vector<ComparisonRow> rows;
    // Some row is over the tolerance: the designs differ.
    bool differs() const;
};

// This design beside the other, with `tolerance` (in each row's unit, never negative) the
// difference allowed before a row counts as different. ArithmeticFailure when a value of
// either design is no number.
DesignComparison compare_designs(const DesignState& mine, const DesignState& other,
                                 const Decimal& tolerance);

// The same with the sides exchanged: the other design becomes this one.
DesignComparison swapped(const DesignComparison& comparison, const Decimal& tolerance);

// The table's columns, as the window shows them and the report writes them.
inline constexpr std::size_t comparison_columns = 8;
// The table as text: a header, then one row per value, numbers with two decimals and
// `separator`. Where both designs show the same value, the other's value is left blank, so
// that the eye finds what differs; the difference then reads 0.00. The brake columns are
// blank for the values that are no line; `over_tolerance` is "yes" or "no". With `for_people`
// the header holds the window's column titles, else the report's names.
std::vector<std::vector<std::string>> comparison_table(const DesignComparison& comparison,
                                                       char separator, bool for_people);

// The difference still taken as equal, as the builder gives it in the comparison window or
// on the command line: a length in cm as the cut list takes one (below allowance_below, at
// most two decimals, either notation); the words of the refusal otherwise, as both say them.
std::variant<Decimal, std::string> parse_compare_tolerance(std::string_view text);

} // namespace dir5
