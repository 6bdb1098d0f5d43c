// What each line fits: the lengths for which its profile point exists, and the cascade's limits.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/solver.h"

namespace dir5 {

// The lengths of one line for which its circle meets its neighbour's, the other lengths as
// they are. `to` is infinite when the line fits however long it grows (line A1, whose point
// moves out with it). A line that fits at no length has `exists` false.
struct LineRange {
    double from = 0;
    double to = 0;
    bool exists = false;
    bool bounded() const;
    bool contains(double length) const { return exists && length >= from && length <= to; }
    bool operator==(const LineRange&) const = default;
};

struct LineRanges {
    std::array<LineRange, 12> A{};
    std::array<LineRange, 6> B{};
    bool operator==(const LineRanges&) const = default;
};

// The ranges of the last run that solved the profiles, worked out the first time they are
// read. A step solves once, a change of A and an import included, but bisecting A1 and A4
// costs as much as the run itself, and a run is not always read before the next one replaces
// it: only the ranges that someone reads are worked out.
struct RunRanges : LineRanges {
    // The run from which the ranges follow when they are read.
    void due(const SolverInput& input, const SolverResult& result);
    // Works out ranges that are due; A and B are then those of the last run.
    void settle();
    // The kite's ranges of the same run (see kite_ranges), worked out the first time they are
    // read: they cost hundreds of runs of the solver, so a key never waits for them.
    const LineRanges& kite() const;
    // The kite's ranges when they are worked out already, nothing otherwise.
    std::optional<LineRanges> kite_if_known() const;
    // The run whose kite's ranges are due, for working them out elsewhere (on threads beside
    // the window's); nothing when they are known already or no run is due.
    std::optional<std::pair<SolverInput, SolverResult>> kite_due() const;
    // Takes the kite's ranges worked out elsewhere from `input` and `result`, when they are
    // still the last run's. Like kite(), it only fills in what reading them would work out.
    void adopt_kite(const SolverInput& input, const SolverResult& result,
                    const LineRanges& kite) const;
    // Two ranges are the same when they follow from the same run, whether either has been
    // worked out yet or not; ranges that follow from no run are compared as they stand.
    bool operator==(const RunRanges& other) const;

private:
    struct Source {
        SolverInput input;
        SolverResult result;
        bool operator==(const Source&) const = default;
    };
    std::optional<Source> source_;
    bool settled_ = false;
    mutable std::optional<LineRanges> kite_;
};

// The range of every line of the standard bridle, from the profiles of a run that solved
// them. Where the line's previous point and its anchor do not move with the line's own length
// the range follows from the two circles: the line fits exactly when
// | |PQ| - s | <= r <= |PQ| + s. Line A1 (whose length moves the centre of the canopy) and a
// braked A4 (whose length moves the handle) are placed again, by bisection, from the run's
// rows: only the points that the line's own length moves.
LineRanges line_ranges(const SolverInput& input, const SolverResult& result);

// The kite's range of every line: around the line's current length, the lengths at which the
// whole design fits, each tried with a run of the whole solver (a line's length moves the
// others' points where it moves the centre or the handle, and a line that fits on its own may
// leave another red). The bounds are found to 0.0005 cm, then settled on the closest
// hundredth that fits. Every range is empty when the design does not fit as it stands.
LineRanges kite_ranges(const SolverInput& input, const SolverResult& result);
// One line's range of those: line k (from 0) of the row 'A' or 'B'. Each line's search is
// independent of the others', so the eighteen may be worked out on threads of their own.
LineRange kite_range(const SolverInput& input, const SolverResult& result, char row, size_t k);

// How far a length lies outside its range: positive too short, negative too long, zero when
// it fits. Rounded up to the next hundredth, so that the length changed by it fits.
double distance_to_fit(const LineRange& range, double length);

// A length bound as a builder can use it: `from` rounded up and `to` rounded down to whole
// hundredths of a cm, so that both shown values fit.
double round_up_hundredth(double value);
double round_down_hundredth(double value);

// In cascade bridling: a pair whose secondary is too short to tie, or whose junction lies on
// or beyond the straight line between its two attachment points.
struct ShortSecondary {
    int line = 0; // its number in the row
    double length = 0;
};
struct CascadeProblem {
    char row = 'A';
    int first_line = 1; // the pair joins lines first_line and first_line + 1 of the row
    bool beyond_canopy = false;
    std::vector<ShortSecondary> short_secondaries;
};

// The primary lengths of a row for which every secondary of its pairs is at least the
// shortest one that can be tied and every junction lies below the canopy: from 0 to `to`.
struct PrimaryRange {
    double to = 0;
    bool exists = false;
    bool has_pairs = false;
};

struct CascadeCheck {
    std::vector<CascadeProblem> problems;
    PrimaryRange A;
    PrimaryRange B;
};

// The cascade of a completed run, against `shortest_secondary` (cm): a secondary is long enough
// when it shows at least that length with two decimals, as its field shows it and the builder
// cuts it. The secondary of line A1 is its tied length: T shorter than the distance from the
// junction to A point 2.
CascadeCheck check_cascade(const SolverInput& input, const ProfileSolution& solution,
                           double shortest_secondary);

} // namespace dir5
