// A trim session's lines beside the design: how far each measured side is from its length.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/decimal.h"
#include "model/design_state.h"
#include "model/profile_solution.h"
#include "model/solver.h"

namespace dir5 {

// How far a measured line may be off before the table marks it, in cm. A line within `plain`
// of its length is as cut; up to `yellow` it is worth a look; beyond it the line is trimmed.
struct TrimBands {
    Decimal plain = Decimal::parse_or_fail("0.5", '.');
    Decimal yellow = Decimal::parse_or_fail("1.0", '.');
};

enum class TrimBand { plain, yellow, red };

// One line as the builder measured it after flying, on each side of the kite, in cm. A side
// left unmeasured is empty.
struct MeasuredLine {
    std::string line; // "A5", in cascade bridling also a primary "A1+A2"
    std::optional<Decimal> left;
    std::optional<Decimal> right;
    bool operator==(const MeasuredLine&) const = default;
};

// A session at the bench: when, after how many hours of flying, at which tension the lines
// were measured (in daN; none when the measurements do not say), and what was measured.
struct TrimSession {
    std::string date;
    std::optional<Decimal> flight_hours;
    std::string note;
    std::optional<Decimal> tension;
    std::vector<MeasuredLine> lines;
    bool operator==(const TrimSession&) const = default;
};

// A line of the design and the length it was cut to be (without allowances), in cm.
struct DesignLine {
    std::string line;
    Decimal length;
};

struct TrimRow {
    std::string line;
    Decimal design;
    std::optional<Decimal> left;
    std::optional<Decimal> right;
    // left - design, right - design, left - right: each only where its sides were measured.
    std::optional<Decimal> left_deviation;
    std::optional<Decimal> right_deviation;
    std::optional<Decimal> left_right;
    TrimBand left_band = TrimBand::plain;
    TrimBand right_band = TrimBand::plain;
    TrimBand left_right_band = TrimBand::plain;
    // "shorten A5 left by 1.20 cm", "" for a line within the plain band on both sides.
    std::string suggestion;
    // Whether a side, or the two sides against each other, is beyond the yellow band.
    bool red() const;
};

struct TrimTable {
    std::vector<TrimRow> rows; // in the design's order
    // Measured lines that are no line of the design: the table leaves them out.
    std::vector<std::string> unknown;
    bool any_red() const;
};

// The lines of the design as the cut list names them: in standard bridling A1..A12 and
// B1..B6 at their standard lengths, in cascade bridling each primary and its secondaries and
// every single line, all to the hundredth of a cm.
std::vector<DesignLine> design_lines(const DesignState& state);

// The band of a deviation, by its size whichever way it goes: within `plain` (inclusive)
// plain, within `yellow` (inclusive) yellow, beyond it red.
TrimBand trim_band(const Decimal& deviation, const TrimBands& bands);

// The table of the session's lines against the design. A side outside the plain band is
// suggested back to its length: "shorten A5 left by 1.20 cm; lengthen A5 right by 0.60 cm",
// with the tension it was measured at ("(measured at 5 daN)") when the session gives one; its
// numbers are written with `separator` (the window's, or "." in a file).
TrimTable trim_table(const std::vector<DesignLine>& design, const TrimSession& session,
                     const TrimBands& bands, char separator = '.');

// Which lengths the measured kite is solved from: each line at the mean of its two sides (one
// side where only one was measured), or the left or the right side alone.
enum class MeasuredSide { mean, left, right };

// The length of a measured line on `side`; nothing when that side (for the mean: either side)
// was not measured.
std::optional<Decimal> measured_length(const MeasuredLine& line, MeasuredSide side);

// What the solver is given for the kite as it was measured: the design's own input (planform,
// brakes, handle, primaries) with each measured line at its measured length on `side`, every
// line not measured at the design's. In standard bridling a line's length is its full length
// from the anchor to the canopy. In cascade bridling a line is its primary and its secondary:
// the kite's line k is taken as the design's full length plus how much its primary and its
// secondary came out long (or short), the lengths along a line that bends only slightly at
// its junction adding up. Names that are no line of the design change nothing.
SolverInput measured_input(const DesignState& state, const TrimSession& session, MeasuredSide side);

// The profiles of the measured kite, solved by the design's own solver from measured_input,
// or nothing (and why) when those lengths give no profile. `design` is the design as the kite
// was measured, for whatever draws a whole kite (the 3-D view): the design's own with the
// measured lengths (in standard bridling also in the length fields, to two decimals) and
// `solution` as its solution.
struct MeasuredProfile {
    std::optional<ProfileSolution> solution;
    std::optional<DesignState> design;
    std::string failure;
};
MeasuredProfile measured_profile(const DesignState& state, const TrimSession& session,
                                 MeasuredSide side);

// One line of two sessions of the same kite: each side as first measured, as measured later,
// and how much it changed (later less earlier) where both sessions measured it.
struct SessionChange {
    std::string line;
    std::optional<Decimal> left_before, left_after, left_change;
    std::optional<Decimal> right_before, right_after, right_change;
};

// The lines of `before` and `after` side by side: those of `before` in its order, then the
// ones only `after` measured.
std::vector<SessionChange> compare_sessions(const TrimSession& before, const TrimSession& after);

} // namespace dir5
