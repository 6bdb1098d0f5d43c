// The cascade pass: junctions and secondary lengths.
#include "model/cascade_solver.h"

#include <array>
#include <cmath>

#include "model/arithmetic_failure.h"
#include "model/design_state.h"
#include "model/geometry.h"

namespace dir5 {
namespace {

// One row of the cascade, walked from its first line point to its last. Groups the points
// greedily from the centre: two neighbours with the same brake flag share a primary line.
// `sentinel` is written behind the last flag so that the last point never pairs with what
// lies beyond.
template <size_t points, size_t flags, size_t junctions, size_t secondaries, size_t lines>
void pair_row(const std::array<float, points>& x, const std::array<float, points>& y,
              std::array<int16_t, flags>& brake, const std::array<double, 15>& angle,
              const std::array<double, lines>& standard, size_t first, size_t last,
              const std::optional<double>& primary_value, double handle_x, double handle_y,
              int16_t& count, std::array<float, junctions>& jx, std::array<float, junctions>& jy,
              std::array<int16_t, junctions>& is_pair, std::array<double, secondaries>& sec) {
    count = 0;
    // The junctions are this run's own: none of an earlier design stays behind the count.
    jx.fill(0);
    jy.fill(0);
    is_pair.fill(0);
    brake[last + 1] = static_cast<int16_t>(last + 1);
    if (!primary_value) {
        throw ArithmeticFailure("a primary field holds no number");
    }
    double primary = *primary_value;
    size_t i = first;
    while (i <= last) {
        size_t c = static_cast<size_t>(count);
        if (brake[i] == brake[i + 1]) {
            // The primary runs along the mean of the two lines' angles, so the junction lies
            // on their bisector at the primary length from their common anchor.
            double a = (angle[i + 1] + angle[i]) / 2;
            jx[c] = to_single(primary * std::cos(a));
            jy[c] = to_single(primary * std::sin(a));
            for (size_t k = i; k <= i + 1; ++k) {
                double dx = x[k] - (brake[k] * handle_x + jx[c]);
                double dy = y[k] - (brake[k] * handle_y + jy[c]);
                sec[k - first] = checked_sqrt(dx * dx + dy * dy);
            }
            is_pair[c] = 1;
            count = static_cast<int16_t>(count + 1);
            i += 2;
        } else {
            jx[c] = x[i];
            jy[c] = y[i];
            sec[i - first] = checked_finite(standard[i - first] - primary);
            is_pair[c] = 0;
            count = static_cast<int16_t>(count + 1);
            i += 1;
        }
    }
}

} // namespace

double line_angle(float x, int16_t brake, double handle_x, double radius) {
    return arc_cosine(checked_divide(x - brake * handle_x, radius));
}

void solve_cascade(const SolverInput& in, SolverResult& result) {
    ProfileSolution& s = result.solution;
    const ProfileRadii& radii = result.radii;

    result.reached = SolverStep::B_cascade;
    for (size_t j = 1; j <= 6; ++j) {
        result.B_angle[j] = line_angle(s.B_x[j], s.B_brake[j], s.handle_x, radii.B_radius[j]);
    }
    pair_row(s.B_x, s.B_y, s.B_brake, result.B_angle, in.B_std, 1, 6, in.B_pri, s.handle_x,
             s.handle_y, s.B_jcount, s.B_jx, s.B_jy, s.B_is_pair, s.B_sec);

    result.reached = SolverStep::A_cascade;
    for (size_t i = 2; i <= 13; ++i) {
        result.A_angle[i] = line_angle(s.A_x[i], s.A_brake[i], s.handle_x, radii.A_radius[i]);
    }
    pair_row(s.A_x, s.A_y, s.A_brake, result.A_angle, in.A_std, 2, 13, in.A_pri, s.handle_x,
             s.handle_y, s.A_jcount, s.A_jx, s.A_jy, s.A_is_pair, s.A_sec);
}

Decimal cascade_A1_length(const DesignState& state) {
    // Line A1 ends T short of A point 2, where its secondary is measured to.
    return Decimal::from_double(state.solution.A_sec[0]) -
           Decimal::parse_or_fail(state.planform.T.text, state.decimal_separator);
}

} // namespace dir5
