// The words that tell a builder which lines fit, by how much the others miss, and what fits.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/design_state.h"
#include "model/line_ranges.h"
#include "model/workshop_units.h"

namespace dir5 {

// "fits from 61.34 to 85.20 cm", "fits from 1.75 cm up" or "fits at no length".
std::string range_text(const LineRange& range, char separator);
// A line's tooltip range, its own and the whole kite's: "A7 fits from 171.91 to 196.90; the
// whole kite fits from 172.53 to 195.02 cm", "... the whole kite does not fit as it stands",
// or the line's own range alone while the kite's is not worked out yet.
std::string line_and_kite_text(const std::string& line, const LineRange& own,
                               const std::optional<LineRange>& kite, char separator);

// A length that does not fit, and by how much it must change to fit where one change of it
// does: `by` in whole hundredths of a cm, negative too short, positive too long.
struct Misfit {
    std::optional<double> by;
    // Why it does not fit where no change of its own length helps ("no length of it fits"), or
    // what the amount is of ("standard length").
    std::string reason;
    bool operator==(const Misfit&) const = default;
};

// "56.58 cm too short", "0.01 cm too long", "standard length 0.29 cm too short", or the reason.
std::string misfit_words(const Misfit& misfit, char separator);
// The same with the amount in the workshop's `unit`: "22.2756 in too short".
std::string misfit_words(const Misfit& misfit, char separator, WorkshopUnit unit);
// A line of the standard bridle at `length` against its range: nothing when it fits.
std::optional<Misfit> line_misfit(const LineRange& range, double length);
// A cascade primary at `primary` of a row whose check refused a pair: by how much it is longer
// than the longest primary of its row that every pair can take.
Misfit primary_misfit(const PrimaryRange& range, double primary);

// What the window shows of the last run: one text to add to each length field's tooltip and
// to each primary's, and the one line of the status bar.
struct FitReport {
    std::array<std::string, 12> A;
    std::array<std::string, 6> B;
    std::string A_primary;
    std::string B_primary;
    std::string status;                // "every line fits", or every problem, separated by "; "
    std::vector<std::string> problems; // each problem of the status on its own
    bool all_fit = true;
};

// The report of the design as its last recompute left it. In standard bridling every line is
// checked against its range; in cascade bridling the standard lengths still are (they shape
// the profile), and every pair of the cascade against the shortest secondary.
FitReport fit_report(const DesignState& state, const SolverInput& input);

} // namespace dir5
