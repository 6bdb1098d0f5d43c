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
    Decimal cut_length; // design length + loops x loop allowance + sleeve allowance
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
// length.
CutList cut_list(const DesignState& state);

// "does not fit: 56.58 cm too short" for a row that does not fit, "" for one that does; the
// amount in `unit`.
std::string misfit_note(const CutRow& row, char separator, WorkshopUnit unit = WorkshopUnit::cm);
// What heads every paper of the list while any line does not fit: "2 lines do not fit: A12
// 56.58 cm too short; B3 2.43 cm too long"; "" when every line fits. The amounts are in the
// list's unit.
std::string misfit_banner(const CutList& list, char separator);

} // namespace dir5
