// The cut list: every line a builder cuts for the design, with its allowances.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cut_allowances.h"
#include "model/decimal.h"
#include "model/fit_report.h"
#include "model/line_ranges.h"

namespace dir5 {

struct DesignState;

// The limits of the builder's entries, which the refusals name.
inline constexpr int allowance_below = 10000; // cm
inline constexpr int most_loops = 20;

// An allowance, the tolerance or the shortest secondary as the builder gives it, in the
// window, in the settings or on the command line: digits and at most one "." or "," (either
// notation) with at most two decimals after it, below allowance_below cm, white space around
// it passed over. Nothing for any other text.
std::optional<Decimal> parse_allowance(std::string_view text);
// The loops of each line: a whole number from 0 to most_loops.
std::optional<int> parse_loops(std::string_view text);
// Whether `name` is the name of a line in either bridling: A1 to A12, B1 to B6, or a primary
// of two neighbours of one row, A1+A2. Which of them a design has follows from its bridling.
bool is_line_name(std::string_view name);

enum class CutKind { line, primary, secondary, single };

struct CutRow {
    std::string line; // "A1"; a primary is named after its two lines: "A1+A2"
    char row = 'A';
    CutKind kind = CutKind::line;
    std::string joins; // what the line joins, in words
    int quantity = 2;  // each line exists once on each side of the kite
    bool brake = false;
    Decimal design_length;
    std::optional<LineRange> range; // standard bridling only
    // The lengths of this line at which the whole kite fits, the others as they are: empty
    // when the design does not fit as it stands. Standard bridling only.
    std::optional<LineRange> kite_range;
    // The ends knotted or spliced on this line: its own number, else the list's.
    int loops = 2;
    // The line it is cut from ("none" when the stretch is not corrected), and its share of the
    // kite's load in flight, in daN.
    LineType type;
    Decimal flight_load;
    // What the line's stretch at that load takes off its cut length (negative) or adds to it,
    // to the hundredth of a cm.
    Decimal stretch_correction;
    // design length + stretch correction + loops x loop allowance + sleeve allowance
    Decimal cut_length;
    // Set when the line does not fit: a standard length outside its range, or a pair of the
    // cascade (its primary and both secondaries) that cannot be tied as the design stands.
    std::optional<Misfit> misfit;
    bool fits() const { return !misfit; }
};

// The line to buy: the sum of quantity x cut length over a row ('A', 'B') or over all (0).
struct CutTotal {
    char row = 0;
    int quantity = 0;
    Decimal length;
};

struct CutList {
    bool standard = true;
    CutAllowances allowances;
    std::vector<CutRow> rows;
    std::vector<CutTotal> totals; // A, B, then all
};

// The cut list of the design as its last recompute left it, with the design's allowances: in
// standard bridling A1..A12 and B1..B6 at their standard lengths with their ranges; in cascade
// bridling each pair's primary and its two secondaries, and every single line at its full
// length. The kite's load is shared evenly over the ends of the lines at the canopy, on both
// sides: each line of a standard bridle, each secondary and each single line carries one share
// (kite load / 36), a primary the two shares of its secondaries.
CutList cut_list(const DesignState& state);

// The name of the type a line is cut from: its own choice, else in cascade bridling the choice
// for all primaries or all secondaries when there is one, else its row's.
const std::string& line_type_name(const CutAllowances& allowances, const std::string& line,
                                  char row, CutKind kind);

// "does not fit: 56.58 cm too short" for a row that does not fit, "" for one that does; the
// amount in `unit`.
std::string misfit_note(const CutRow& row, char separator, WorkshopUnit unit = WorkshopUnit::cm);
// What heads every paper of the list while any line does not fit: "2 lines do not fit: A12
// 56.58 cm too short; B3 2.43 cm too long"; "" when every line fits. The amounts are in the
// list's unit.
std::string misfit_banner(const CutList& list, char separator);

} // namespace dir5
