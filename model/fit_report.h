// The words that tell a builder which lines fit, by how much the others miss, and what fits.
#pragma once

#include <array>
#include <string>

#include "model/design_state.h"
#include "model/line_ranges.h"

namespace dir5 {

// "fits from 61.34 to 85.20 cm", "fits from 1.75 cm up" or "fits at no length".
std::string range_text(const LineRange& range, char separator);
// "61.33 cm too short", "2.10 cm too long", or "" when the length fits.
std::string misfit_text(const LineRange& range, double length, char separator);

// What the window shows of the last run: one text to add to each length field's tooltip and
// to each primary's, and the one line of the status bar.
struct FitReport {
    std::array<std::string, 12> A;
    std::array<std::string, 6> B;
    std::string A_primary;
    std::string B_primary;
    std::string status; // "every line fits", or every problem, separated by "; "
    bool all_fit = true;
};

// The report of the design as its last recompute left it. In standard bridling every line is
// checked against its range; in cascade bridling the standard lengths still are (they shape
// the profile), and every pair of the cascade against the shortest secondary.
FitReport fit_report(const DesignState& state, const SolverInput& input);

} // namespace dir5
