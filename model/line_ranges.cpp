// The range of each line's length and the limits of the cascade's primaries.
#include "model/line_ranges.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/arithmetic_failure.h"
#include "model/cascade_solver.h"
#include "model/decimal.h"
#include "model/geometry.h"
#include "model/profile_solver.h"

namespace dir5 {
namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();
// How far beyond a line's own length the search looks for the end of its range: a line that
// still fits that far out (A1, whose point moves out with it) fits however long it grows.
constexpr double reach = 100000;
// The most lengths tried in a search for one that fits: a length typed into the billions
// is searched in coarser steps, not for minutes.
constexpr double most_tries = 4096;
// The bisection stops when the bound is known to better than this, in cm.
constexpr double precision = 0.0005;

LineRange closed_range(double px, double py, double qx, double qy, double s) {
    // The line's length is the radius r of its point about its anchor q, and the point lies s
    // from the point p before it: the two circles meet while |d - s| <= r <= d + s, d being
    // the distance from p to q.
    double d = std::hypot(px - qx, py - qy);
    LineRange range;
    range.from = std::fabs(d - s);
    range.to = d + s;
    range.exists = range.to >= range.from;
    return range;
}

// The boundary between a length that fits (`in`) and one that does not (`out`).
template <typename Fits> double bisect(const Fits& fits, double in, double out) {
    while (std::fabs(in - out) > precision) {
        double mid = (in + out) / 2;
        if (fits(mid)) {
            in = mid;
        } else {
            out = mid;
        }
    }
    return in;
}

// A bound as a builder reads it, the closest two-decimal length on the side that fits: from
// `in`, a length that fits within `precision` of the bound, the hundredths on either side are
// tried with the solver itself, so that the shown bound fits and the hundredth beyond it does
// not (rounding `in` alone would show a bound one hundredth too far in when the true bound
// lies just below `in`'s hundredth).
template <typename Fits> double settled_bound(const Fits& fits, double in, bool lower) {
    // Beyond 100 m the points of a run, held as floats, are coarser than a thousandth of a cm:
    // whether a hundredth fits there is the floats' rounding, and the bound stays as found.
    if (!(std::fabs(in) < 10000)) {
        return in;
    }
    const double outward = lower ? -1 : 1;
    long long n =
        static_cast<long long>(lower ? std::ceil(in * 100 - 1e-9) : std::floor(in * 100 + 1e-9));
    auto at = [](long long hundredths) { return static_cast<double>(hundredths) / 100; };
    // Bisected to better than a hundredth, the bound is at most one hundredth off either way;
    // two steps each way allow for a bound that only just fits.
    for (int step = 0; step < 2 && n > 0; ++step) {
        const long long beyond = n + static_cast<long long>(outward);
        if (beyond < 0 || !fits(at(beyond))) {
            break;
        }
        n = beyond;
    }
    for (int step = 0; step < 2 && !fits(at(n)); ++step) {
        n -= static_cast<long long>(outward);
    }
    if (fits(at(n)) && !fits(at(n + static_cast<long long>(outward)))) {
        return at(n);
    }
    // No clean edge within two hundredths (a line whose fit comes and goes): the bound stays
    // as it was found.
    return in;
}

// The range of a line by solving again: from a length that fits, the nearest lengths on
// either side that do not. `guess` is where a fitting length is likely when the current one
// does not fit; failing both, the lengths up to a few times the guess are tried in steps.
template <typename Fits>
LineRange solved_range(const Fits& fits, double current, double guess, double step) {
    LineRange range;
    double inside = -1;
    if (fits(current)) {
        inside = current;
    } else if (fits(guess)) {
        inside = guess;
    } else {
        double end = 4 * std::max(current, guess) + 100;
        const double increment = std::max({step, 0.01, end / most_tries});
        for (double length = 0; length <= end; length += increment) {
            if (fits(length)) {
                inside = length;
                break;
            }
        }
    }
    if (inside < 0) {
        return range;
    }
    range.exists = true;
    range.from = fits(0) ? 0 : bisect(fits, inside, 0);
    // Upwards the lengths double until one does not fit, so that a long line of a big kite is
    // bounded in a few steps too.
    const double farthest = std::max(reach, 4 * std::max(current, guess));
    double out = inside + 100;
    while (fits(out)) {
        if (out >= farthest) {
            range.to = unbounded;
            return range;
        }
        inside = out;
        out = std::min(2 * out, farthest);
    }
    range.to = bisect(fits, inside, out);
    return range;
}

// The range around `current`, a length that fits, in which `fits` holds throughout as far as
// the search sees: the steps out from `current` double until a length does not fit, and the
// bound lies between the last two. Stepping out from the current length (rather than
// bisecting towards 0 at once) finds the bound nearest to it where several lie in a row.
template <typename Fits> LineRange range_around(const Fits& fits, double current) {
    LineRange range;
    range.exists = true;
    double inside = current;
    for (double step = 0.5;; step *= 2) {
        const double out = inside - step;
        if (out <= 0) {
            range.from = fits(0) ? 0 : settled_bound(fits, bisect(fits, inside, 0), true);
            break;
        }
        if (!fits(out)) {
            range.from = settled_bound(fits, bisect(fits, inside, out), true);
            break;
        }
        inside = out;
    }
    const double farthest = std::max(reach, 4 * current);
    inside = current;
    for (double step = 0.5;; step *= 2) {
        if (inside >= farthest) {
            range.to = unbounded;
            break;
        }
        const double out = std::min(inside + step, farthest);
        if (!fits(out)) {
            range.to = settled_bound(fits, bisect(fits, inside, out), false);
            break;
        }
        inside = out;
    }
    return range;
}

// Whether every line of the design fits, as a run of the whole solver leaves it: the profiles
// solved to the end and each of the eighteen circles meeting its neighbour's.
bool every_line_fits(const SolverResult& r) {
    if (!r.profiles_solved() || r.A_placed < static_cast<int>(ARow::lines) ||
        r.B_placed < static_cast<int>(BRow::lines)) {
        return false;
    }
    return std::all_of(r.A_fits.begin(), r.A_fits.end(), [](bool f) { return f; }) &&
           std::all_of(r.B_fits.begin(), r.B_fits.end(), [](bool f) { return f; });
}

// Whether line A1 fits at `length`: its length moves the centre point and A point 1, so the
// row is placed again from A point 1 to A point 2, the point of line A1.
bool A1_fits(const SolverInput& in, const ProfileSolution& s, double length) {
    ARow A = s.A;
    std::array<double, 12> A_std = in.A_std;
    A_std[0] = length;
    for (size_t i = 0; i <= A.first_point; ++i) {
        A.radius[i] = A_radius_of(A_std, *in.T, i);
    }
    try {
        // The lengths at which the real run would fail at A point 1 are told apart without
        // raising a failure, so that the search below the shortest length runs quickly.
        if (!place_band_point(A)) {
            return false;
        }
        std::array<bool, 1> fits{};
        int placed = 0;
        place_lines(A, s.handle_x, s.handle_y, 1, fits, placed);
        return fits[0];
    } catch (const ArithmeticFailure&) {
        return false;
    }
}

// Whether line A4 fits at `length` when the handle moves with it: the handle is placed again
// and the row again from A point 2 to A point 5, A4's point the last of them.
bool A4_fits(const SolverInput& in, const ProfileSolution& s, double length) {
    if (length <= 0) {
        return false; // the spread angle divides by the length of A4
    }
    try {
        ProfileSolution t = s;
        place_handle(place_spread(length, t), length, *in.handle, t);
        t.A.radius[t.A.point_of(3)] = length;
        std::array<bool, 4> fits{};
        int placed = 0;
        place_lines(t.A, t.handle_x, t.handle_y, fits.size(), fits, placed);
        return fits[3];
    } catch (const ArithmeticFailure&) {
        return false;
    }
}

// The range of line k of a row whose previous point and anchor stay where they are.
template <size_t Lines, size_t Lead>
LineRange closed_range(const BridleRow<Lines, Lead>& row, size_t k, double handle_x,
                       double handle_y) {
    const size_t before = row.point_of(k) - 1;
    return closed_range(row.x[before], row.y[before], row.anchor_x(k, handle_x),
                        row.anchor_y(k, handle_y), row.canopy_distance(k));
}

} // namespace

bool LineRange::bounded() const {
    return std::isfinite(to);
}

double round_up_hundredth(double value) {
    return std::ceil(value * 100 - 1e-7) / 100;
}

double round_down_hundredth(double value) {
    return std::floor(value * 100 + 1e-7) / 100;
}

double distance_to_fit(const LineRange& range, double length) {
    if (!range.exists || range.contains(length)) {
        return 0;
    }
    return length < range.from ? round_up_hundredth(range.from - length)
                               : -round_up_hundredth(length - range.to);
}

void RunRanges::due(const SolverInput& input, const SolverResult& result) {
    source_ = Source{input, result};
    settled_ = false;
    kite_.reset();
}

void RunRanges::settle() {
    if (source_ && !settled_) {
        static_cast<LineRanges&>(*this) = line_ranges(source_->input, source_->result);
        settled_ = true;
    }
}

const LineRanges& RunRanges::kite() const {
    if (!kite_) {
        kite_ = source_ ? kite_ranges(source_->input, source_->result) : LineRanges{};
    }
    return *kite_;
}

std::optional<LineRanges> RunRanges::kite_if_known() const {
    return kite_;
}

std::optional<std::pair<SolverInput, SolverResult>> RunRanges::kite_due() const {
    if (kite_ || !source_) {
        return std::nullopt;
    }
    return std::pair{source_->input, source_->result};
}

void RunRanges::adopt_kite(const SolverInput& input, const SolverResult& result,
                           const LineRanges& kite) const {
    if (source_ && source_->input == input && source_->result == result) {
        kite_ = kite;
    }
}

bool RunRanges::operator==(const RunRanges& other) const {
    // Worked out or not, the ranges are the same function of the same run: comparing the
    // runs they follow from compares them without working either out.
    if (source_ || other.source_) {
        return source_ == other.source_;
    }
    return static_cast<const LineRanges&>(*this) == static_cast<const LineRanges&>(other);
}

namespace {

// Whether line k of a row whose previous point and anchor stay where they are fits at
// `length`: the solver's own test, its two circles meeting, on the points of the run.
template <size_t Lines, size_t Lead>
bool circles_meet(const BridleRow<Lines, Lead>& row, size_t k, double handle_x, double handle_y,
                  double length) {
    const size_t i = row.point_of(k);
    try {
        return intersect_circles(row.x[i - 1], row.y[i - 1], row.seg[i], row.anchor_x(k, handle_x),
                                 row.anchor_y(k, handle_y), length)
            .ok;
    } catch (const ArithmeticFailure&) {
        return false;
    }
}

// Settles the shown bounds of a range on the hundredths that the line's own test lets it
// take: the closest hundredth inside each bound fits, the next one out does not. Rounding
// the bound alone can show a length one hundredth too far in (or one that just fails, where
// the bound lies on a hundredth and the points of the run, held as floats, decide).
template <typename Fits> void settle_hundredths(LineRange& range, const Fits& fits) {
    if (!range.exists) {
        return;
    }
    if (range.from > 0) {
        range.from = settled_bound(fits, range.from, true);
    }
    if (range.bounded()) {
        range.to = settled_bound(fits, range.to, false);
    }
}

} // namespace

LineRanges line_ranges(const SolverInput& in, const SolverResult& result) {
    const ProfileSolution& s = result.solution;
    const ARow& A = s.A;
    LineRanges ranges;
    ranges.A[0] = solved_range([&](double length) { return A1_fits(in, s, length); }, in.A_std[0],
                               in.A_std[1], A.canopy_distance(0) / 2);
    // The handle moves with A4, and with it the points of A1..A4 whose lines brake.
    bool A4_moves_its_points = false;
    for (size_t k = 0; k < 4; ++k) {
        A4_moves_its_points = A4_moves_its_points || A.braked(k);
    }
    for (size_t k = 1; k < ARow::lines; ++k) {
        if (k == 3 && A4_moves_its_points) {
            LineRange guess = closed_range(A, 3, s.handle_x, s.handle_y);
            ranges.A[3] =
                solved_range([&](double length) { return A4_fits(in, s, length); }, in.A_std[3],
                             (guess.from + guess.to) / 2, A.canopy_distance(3) / 2);
        } else {
            ranges.A[k] = closed_range(A, k, s.handle_x, s.handle_y);
        }
    }
    for (size_t k = 0; k < BRow::lines; ++k) {
        ranges.B[k] = closed_range(s.B, k, s.handle_x, s.handle_y);
    }
    settle_hundredths(ranges.A[0], [&](double length) { return A1_fits(in, s, length); });
    for (size_t k = 1; k < ARow::lines; ++k) {
        if (k == 3 && A4_moves_its_points) {
            settle_hundredths(ranges.A[3], [&](double length) { return A4_fits(in, s, length); });
        } else {
            settle_hundredths(ranges.A[k], [&](double length) {
                return circles_meet(A, k, s.handle_x, s.handle_y, length);
            });
        }
    }
    for (size_t k = 0; k < BRow::lines; ++k) {
        settle_hundredths(ranges.B[k], [&](double length) {
            return circles_meet(s.B, k, s.handle_x, s.handle_y, length);
        });
    }
    return ranges;
}

namespace {

// Whether every line fits at the lengths of `trial`, as a run of the whole solver would find:
// the cascade pass that follows the profiles places no point and tests no line, and a run
// whose profiles were solved counts as such however its cascade ends, so it is left out.
bool every_line_fits(const SolverInput& trial, const ProfileSolution& previous) {
    SolverResult r;
    r.solution = previous;
    try {
        solve_profiles(trial, r);
    } catch (const ArithmeticFailure&) {
        return false;
    }
    r.reached = SolverStep::done;
    return every_line_fits(r);
}

} // namespace

LineRange kite_range(const SolverInput& in, const SolverResult& result, char row, size_t k) {
    if (!every_line_fits(result)) {
        return {}; // no length of any line makes a design fit that does not fit now
    }
    auto fits = [&](double length) {
        SolverInput trial = in;
        (row == 'A' ? trial.A_std[k] : trial.B_std[k]) = length;
        return every_line_fits(trial, result.solution);
    };
    return range_around(fits, row == 'A' ? in.A_std[k] : in.B_std[k]);
}

LineRanges kite_ranges(const SolverInput& in, const SolverResult& result) {
    LineRanges ranges;
    for (size_t k = 0; k < ARow::lines; ++k) {
        ranges.A[k] = kite_range(in, result, 'A', k);
    }
    for (size_t k = 0; k < BRow::lines; ++k) {
        ranges.B[k] = kite_range(in, result, 'B', k);
    }
    return ranges;
}

namespace {

// A length as its field shows it, to the hundredth: what the builder reads and cuts.
double as_shown(double length) {
    return Decimal::from_double(length).hundredths().to_double();
}

// One row of the cascade, pair by pair in the walk of the cascade pass. Line 0 of the row
// is tied `first_short_by` shorter than its secondary (line A1, whose point lies T beyond
// its end).
template <size_t Lines, size_t Lead>
void check_row(char letter, const BridleRow<Lines, Lead>& row, const ProfileSolution& s,
               double primary, double shortest, double first_short_by, CascadeCheck& check,
               PrimaryRange& range) {
    const double handle_x = s.handle_x;
    const double handle_y = s.handle_y;
    const std::array<double, Lines> angle = line_angles(row, handle_x);
    range.to = unbounded;
    auto short_by = [&](size_t k) { return k == 0 ? first_short_by : 0; };
    row.for_each_junction([&](const RowJunction& junction) {
        if (!junction.pair) {
            return;
        }
        const size_t L = junction.line;
        range.has_pairs = true;
        const double ox = row.anchor_x(L, handle_x);
        const double oy = row.anchor_y(L, handle_y);
        const double a = (angle[L + 1] + angle[L]) / 2;
        const double ux = std::cos(a);
        const double uy = std::sin(a);
        double limit = unbounded;
        for (size_t k = L; k <= L + 1; ++k) {
            // The secondary at a primary p: sqrt(d^2 - 2 p t + p^2), with t the point's
            // distance along the primary and h its distance from the primary's line.
            const double vx = row.canopy_x(k) - ox;
            const double vy = row.canopy_y(k) - oy;
            const double t = vx * ux + vy * uy;
            const double h2 = vx * vx + vy * vy - t * t;
            // A secondary is long enough when it shows at least the shortest length: the
            // field shows it rounded to the hundredth, half away from zero.
            const double m = std::max(0.0, shortest - 0.005) + short_by(k);
            if (m * m > h2) {
                limit = std::min(limit, t - std::sqrt(m * m - h2));
            }
        }
        // Where the primary's line crosses the straight line between the two points.
        const double dx = row.canopy_x(L + 1) - row.canopy_x(L);
        const double dy = row.canopy_y(L + 1) - row.canopy_y(L);
        const double across = dx * uy - dy * ux;
        double canopy = unbounded;
        if (across != 0) {
            const double t = (dx * (row.canopy_y(L) - oy) - dy * (row.canopy_x(L) - ox)) / across;
            if (t > 0) {
                canopy = t;
            }
        }
        limit = std::min(limit, canopy);
        range.to = std::min(range.to, limit);

        CascadeProblem problem{letter, static_cast<int>(L) + 1, primary >= canopy, {}};
        for (size_t k = L; k <= L + 1; ++k) {
            double tied = row.secondary(k) - short_by(k);
            if (as_shown(tied) < shortest) {
                problem.short_secondaries.push_back({static_cast<int>(k) + 1, tied});
            }
        }
        if (problem.beyond_canopy || !problem.short_secondaries.empty()) {
            check.problems.push_back(problem);
        }
    });
    range.exists = range.has_pairs && range.to >= 0;
}

} // namespace

CascadeCheck check_cascade(const SolverInput& in, const ProfileSolution& s,
                           double shortest_secondary) {
    CascadeCheck check;
    if (!in.T || !in.A_pri || !in.B_pri) {
        return check;
    }
    try {
        check_row('A', s.A, s, *in.A_pri, shortest_secondary, *in.T, check, check.A);
        check_row('B', s.B, s, *in.B_pri, shortest_secondary, 0, check, check.B);
    } catch (const ArithmeticFailure&) {
        check = CascadeCheck{};
    }
    return check;
}

} // namespace dir5
