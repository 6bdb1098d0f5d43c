// The range of each line's length and the limits of the cascade's primaries.
#include "model/line_ranges.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/arithmetic_failure.h"
#include "model/cascade_solver.h"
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

// Whether line A1 fits at `length`: its length moves the centre point and A point 1, so the
// chain is solved again up to A point 2.
bool A1_fits(const SolverInput& in, const ProfileSolution& s, double length) {
    // The lengths at which the real run would fail are told apart before they are tried, so
    // that the search runs without raising a failure at every step below the shortest length.
    double T = *in.T;
    double r0 = length;
    double r1 = length + T / 2;
    double r2 = length + T;
    if (r0 == 0 || r1 == 0) {
        return false;
    }
    double cosine = (r1 * r1 + r0 * r0 - s.A_seg[1] * s.A_seg[1]) / (2 * r0 * r1);
    if (!(std::fabs(cosine) < 1)) {
        return false;
    }
    try {
        double delta = arc_cosine(cosine);
        float x1 = to_single(std::cos(delta + centre_angle) * r1);
        float y1 = to_single(std::sin(delta + centre_angle) * r1);
        double anchor_y = s.A_brake[2] * s.handle_y;
        if (y1 == anchor_y) {
            return false;
        }
        return intersect_circles(x1, y1, s.A_seg[2], s.A_brake[2] * s.handle_x, anchor_y, r2).ok;
    } catch (const ArithmeticFailure&) {
        return false;
    }
}

// Whether line A4 fits at `length` when the handle moves with it: the handle is placed again
// and the chain solved again from A point 2 to A point 5.
bool A4_fits(const SolverInput& in, const ProfileSolution& s, double length) {
    if (length <= 0) {
        return false; // the spread angle divides by the length of A4
    }
    try {
        ProfileSolution t = s;
        std::array<double, 12> A_std = in.A_std;
        A_std[3] = length;
        place_handle(place_spread(in.brake_A, length, t), length, *in.handle, t);
        // The handle moved: points 2 to 5 again, A4's point the last of them.
        std::array<double, 6> radius{};
        for (size_t i = 2; i <= 5; ++i) {
            radius[i] = A_radius_of(A_std, *in.T, i);
        }
        std::array<bool, 4> fits{};
        int placed = 0;
        place_points(t.A_x, t.A_y, t.A_seg, t.A_brake, radius, t.handle_x, t.handle_y, 2, 5, fits,
                     placed);
        return fits[3];
    } catch (const ArithmeticFailure&) {
        return false;
    }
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

void RunRanges::due(const SolverInput& input, const ProfileSolution& solution) {
    source_ = Source{input, solution};
}

void RunRanges::settle() {
    if (source_) {
        static_cast<LineRanges&>(*this) = line_ranges(source_->input, source_->solution);
        source_.reset();
    }
}

LineRanges line_ranges(const SolverInput& in, const ProfileSolution& s) {
    LineRanges ranges;
    auto A_closed = [&](size_t i) {
        return closed_range(s.A_x[i - 1], s.A_y[i - 1], s.A_brake[i] * s.handle_x,
                            s.A_brake[i] * s.handle_y, s.A_seg[i]);
    };
    ranges.A[0] = solved_range([&](double length) { return A1_fits(in, s, length); }, in.A_std[0],
                               in.A_std[1], s.A_seg[2] / 2);
    // The handle moves with A4, and with it the points of A1..A4 whose lines brake.
    const bool A4_moves_its_points =
        std::any_of(in.brake_A.begin(), in.brake_A.begin() + 4, [](bool b) { return b; });
    for (size_t k = 1; k < 12; ++k) {
        if (k == 3 && A4_moves_its_points) {
            LineRange guess = A_closed(5);
            ranges.A[3] = solved_range([&](double length) { return A4_fits(in, s, length); },
                                       in.A_std[3], (guess.from + guess.to) / 2, s.A_seg[5] / 2);
        } else {
            ranges.A[k] = A_closed(k + 2);
        }
    }
    for (size_t j = 1; j <= 6; ++j) {
        ranges.B[j - 1] = closed_range(s.B_x[j - 1], s.B_y[j - 1], s.B_brake[j] * s.handle_x,
                                       s.B_brake[j] * s.handle_y, s.B_seg[j]);
    }
    return ranges;
}

namespace {

// One row of the cascade: the same walk as the cascade pass, pair by pair.
template <size_t points, size_t flags, size_t junctions, size_t secondaries>
void check_row(char row, const std::array<float, points>& x, const std::array<float, points>& y,
               const std::array<int16_t, flags>& brake, const std::array<double, 15>& angle,
               size_t first, int16_t jcount, const std::array<int16_t, junctions>& is_pair,
               const std::array<double, secondaries>& sec, double primary, double shortest,
               double A1_short_by, double handle_x, double handle_y, CascadeCheck& check,
               PrimaryRange& range) {
    range.to = unbounded;
    size_t L = first;
    for (size_t c = 0; c < static_cast<size_t>(jcount); ++c) {
        if (is_pair[c] != 1) {
            L += 1;
            continue;
        }
        range.has_pairs = true;
        const double ox = brake[L] * handle_x;
        const double oy = brake[L] * handle_y;
        const double a = (angle[L + 1] + angle[L]) / 2;
        const double ux = std::cos(a);
        const double uy = std::sin(a);
        double limit = unbounded;
        for (size_t k = L; k <= L + 1; ++k) {
            // The secondary at a primary p: sqrt(d^2 - 2 p t + p^2), with t the point's
            // distance along the primary and h its distance from the primary's line.
            const double vx = x[k] - ox;
            const double vy = y[k] - oy;
            const double t = vx * ux + vy * uy;
            const double h2 = vx * vx + vy * vy - t * t;
            const double m = shortest + (k == first && row == 'A' ? A1_short_by : 0);
            if (m * m > h2) {
                limit = std::min(limit, t - std::sqrt(m * m - h2));
            }
        }
        // Where the primary's line crosses the straight line between the two points.
        const double dx = x[L + 1] - x[L];
        const double dy = y[L + 1] - y[L];
        const double across = dx * uy - dy * ux;
        double canopy = unbounded;
        if (across != 0) {
            const double t = (dx * (y[L] - oy) - dy * (x[L] - ox)) / across;
            if (t > 0) {
                canopy = t;
            }
        }
        limit = std::min(limit, canopy);
        range.to = std::min(range.to, limit);

        CascadeProblem problem{row, static_cast<int>(L - first) + 1, primary >= canopy, {}};
        for (size_t k = L; k <= L + 1; ++k) {
            double tied = sec[k - first] - (k == first && row == 'A' ? A1_short_by : 0);
            if (tied < shortest) {
                problem.short_secondaries.push_back({static_cast<int>(k - first) + 1, tied});
            }
        }
        if (problem.beyond_canopy || !problem.short_secondaries.empty()) {
            check.problems.push_back(problem);
        }
        L += 2;
    }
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
        std::array<double, 15> A_angle{};
        std::array<double, 15> B_angle{};
        for (size_t i = 2; i <= 13; ++i) {
            A_angle[i] =
                line_angle(s.A_x[i], s.A_brake[i], s.handle_x, A_radius_of(in.A_std, *in.T, i));
        }
        for (size_t j = 1; j <= 6; ++j) {
            B_angle[j] = line_angle(s.B_x[j], s.B_brake[j], s.handle_x, in.B_std[j - 1]);
        }
        check_row('A', s.A_x, s.A_y, s.A_brake, A_angle, 2, s.A_jcount, s.A_is_pair, s.A_sec,
                  *in.A_pri, shortest_secondary, *in.T, s.handle_x, s.handle_y, check, check.A);
        check_row('B', s.B_x, s.B_y, s.B_brake, B_angle, 1, s.B_jcount, s.B_is_pair, s.B_sec,
                  *in.B_pri, shortest_secondary, 0, s.handle_x, s.handle_y, check, check.B);
    } catch (const ArithmeticFailure&) {
        check = CascadeCheck{};
    }
    return check;
}

} // namespace dir5
