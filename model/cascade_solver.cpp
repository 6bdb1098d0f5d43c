// The cascade pass: junctions and secondary lengths.
#include "model/cascade_solver.h"

#include <cmath>

#include "model/arithmetic_failure.h"
#include "model/geometry.h"

namespace dir5 {
namespace {

// One row of the cascade, walked from its first line to its last. Groups the points greedily
// from the centre: two neighbours with the same brake flag share a primary line. The brake
// flag behind the last point is set to a sentinel, so that the last point never pairs with
// what lies beyond.
template <size_t Lines, size_t Lead>
void pair_row(BridleRow<Lines, Lead>& row, const std::array<double, Lines>& angle,
              const std::array<double, Lines>& standard, const std::optional<double>& primary_value,
              double handle_x, double handle_y) {
    using Row = BridleRow<Lines, Lead>;
    row.jcount = 0;
    // The junctions are this run's own: none of an earlier design stays behind the count.
    row.jx.fill(0);
    row.jy.fill(0);
    row.is_pair.fill(0);
    row.brake[Row::last_point + 1] = static_cast<int16_t>(Row::last_point + 1);
    if (!primary_value) {
        throw ArithmeticFailure("a primary field holds no number");
    }
    double primary = *primary_value;
    size_t k = 0;
    while (k < Lines) {
        size_t c = static_cast<size_t>(row.jcount);
        if (row.line_brake(k) == row.line_brake(k + 1)) {
            // The primary runs along the mean of the two lines' angles, so the junction lies
            // on their bisector at the primary length from their common anchor.
            double a = (angle[k + 1] + angle[k]) / 2;
            row.jx[c] = to_single(primary * std::cos(a));
            row.jy[c] = to_single(primary * std::sin(a));
            for (size_t m = k; m <= k + 1; ++m) {
                double dx = row.canopy_x(m) - (row.anchor_x(m, handle_x) + row.jx[c]);
                double dy = row.canopy_y(m) - (row.anchor_y(m, handle_y) + row.jy[c]);
                row.sec[m] = checked_sqrt(dx * dx + dy * dy);
            }
            row.is_pair[c] = 1;
            row.jcount = static_cast<int16_t>(row.jcount + 1);
            k += 2;
        } else {
            row.jx[c] = row.canopy_x(k);
            row.jy[c] = row.canopy_y(k);
            row.sec[k] = checked_finite(standard[k] - primary);
            row.is_pair[c] = 0;
            row.jcount = static_cast<int16_t>(row.jcount + 1);
            k += 1;
        }
    }
}

} // namespace

double line_angle(float x, int16_t brake, double handle_x, double radius) {
    return arc_cosine(checked_divide(x - brake * handle_x, radius));
}

void solve_cascade(const SolverInput& in, SolverResult& result) {
    ProfileSolution& s = result.solution;

    result.reached = SolverStep::B_cascade;
    result.B_angle = line_angles(s.B, s.handle_x);
    pair_row(s.B, result.B_angle, in.B_std, in.B_pri, s.handle_x, s.handle_y);

    result.reached = SolverStep::A_cascade;
    result.A_angle = line_angles(s.A, s.handle_x);
    pair_row(s.A, result.A_angle, in.A_std, in.A_pri, s.handle_x, s.handle_y);
}

} // namespace dir5
