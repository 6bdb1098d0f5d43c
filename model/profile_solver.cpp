// The profile solver: attachment points, the lines that fit and the handle point.
#include "model/profile_solver.h"

#include <cmath>

#include "model/arithmetic_failure.h"
#include "model/geometry.h"

namespace dir5 {
namespace {

double needed(const std::optional<double>& value) {
    if (!value) {
        throw ArithmeticFailure("a field holds no number");
    }
    return *value;
}

} // namespace

double A_radius_of(const std::array<double, 12>& A_std, double T, size_t i) {
    switch (i) {
    case 0:
        return A_std[0];
    case 1:
        return A_std[0] + T / 2;
    case 2:
        return A_std[0] + T;
    default:
        return A_std[i - 2];
    }
}

bool place_spread(const std::array<bool, 12>& brake_A, double A4_radius, ProfileSolution& s) {
    // The brake lines span the part of the keel they hold; half of each span sets the angle
    // by which the handle swings away from the keel.
    double S_brake = 0;
    double S_free = 0;
    for (size_t i = 2; i <= 13; ++i) {
        if (brake_A[i - 2]) {
            S_brake += s.A_seg[i];
        } else {
            S_free += s.A_seg[i];
        }
    }
    S_free = S_free / 2;
    S_brake = S_brake / 2;
    if (S_brake != 0) {
        s.spread_angle = checked_divide(S_brake + S_free, A4_radius);
    } else {
        s.spread_angle = 0;
    }
    s.brake_chord = checked_finite(2 * A4_radius * std::sin(s.spread_angle / 2));
    return S_brake != 0;
}

void place_handle(bool braked, double A4_radius, double handle_length, ProfileSolution& s) {
    if (braked) {
        s.handle_distance = checked_finite(
            0.9 * (handle_length +
                   checked_divide((s.brake_chord - handle_length) * 2000, A4_radius + 2000)));
    } else {
        s.handle_distance = 0;
    }
    double direction = (centre_angle - s.spread_angle) - 3.1415926 / 2;
    s.handle_x = checked_finite(std::cos(direction) * s.handle_distance);
    s.handle_y = checked_finite(std::sin(direction) * s.handle_distance);
}

void solve_profiles(const SolverInput& in, SolverResult& result) {
    ProfileSolution& s = result.solution;
    result.reached = SolverStep::radii;
    double T = needed(in.T);
    auto& A_radius = result.radii.A_radius;
    auto& B_radius = result.radii.B_radius;
    for (size_t i = 0; i <= 13; ++i) {
        A_radius[i] = A_radius_of(in.A_std, T, i);
    }
    B_radius[0] = in.A_std[0];
    for (size_t j = 1; j <= 6; ++j) {
        B_radius[j] = in.B_std[j - 1];
    }

    // Canopy distances between neighbouring points: the band H is split around the centre,
    // the first A spacing is shortened by it, then the A-A spacing; on the B row the first
    // spacing loses half the nose triangle and half the band.
    result.reached = SolverStep::canopy_distances;
    double H = needed(in.H);
    double A_A = needed(in.A_A);
    double N = needed(in.N);
    double B_B = needed(in.B_B);
    s.A_seg[0] = 0;
    s.A_seg[1] = H / 2;
    s.A_seg[2] = H / 2;
    s.A_seg[3] = 2 * A_A - H;
    for (size_t i = 4; i <= 13; ++i) {
        s.A_seg[i] = A_A;
    }
    s.B_seg[0] = 0;
    s.B_seg[1] = B_B - N / 2 - H / 2;
    for (size_t j = 2; j <= 6; ++j) {
        s.B_seg[j] = B_B;
    }

    result.reached = SolverStep::spread;
    s.A_brake[0] = 0;
    s.A_brake[1] = 0;
    for (size_t i = 2; i <= 13; ++i) {
        s.A_brake[i] = in.brake_A[i - 2] ? 1 : 0;
    }
    bool braked = place_spread(in.brake_A, A_radius[5], s);
    result.reached = SolverStep::handle;
    place_handle(braked, A_radius[5], needed(in.handle), s);
    result.handle_shown = braked;
    // With no A brake line there is no B brake line either.
    result.B_brakes_cleared = !braked;

    result.reached = SolverStep::centre;
    s.A_x[0] = to_single(std::cos(centre_angle) * A_radius[0]);
    s.A_y[0] = to_single(std::sin(centre_angle) * A_radius[0]);
    // Point 1 by the law of cosines, at a larger polar angle than the centre point.
    double delta = arc_cosine(checked_divide(A_radius[1] * A_radius[1] + A_radius[0] * A_radius[0] -
                                                 s.A_seg[1] * s.A_seg[1],
                                             2 * A_radius[0] * A_radius[1]));
    s.A_x[1] = to_single(std::cos(delta + centre_angle) * A_radius[1]);
    s.A_y[1] = to_single(std::sin(delta + centre_angle) * A_radius[1]);

    result.reached = SolverStep::A_points;
    place_points(s.A_x, s.A_y, s.A_seg, s.A_brake, A_radius, s.handle_x, s.handle_y, 2, 13,
                 result.A_fits, result.A_placed);

    result.reached = SolverStep::B_points;
    s.B_brake[0] = 0;
    for (size_t j = 1; j <= 6; ++j) {
        s.B_brake[j] = in.brake_B[j - 1] && !result.B_brakes_cleared ? 1 : 0;
    }
    s.B_x[0] = to_single(std::cos(centre_angle) * B_radius[0]);
    s.B_y[0] = to_single(std::sin(centre_angle) * B_radius[0]);
    place_points(s.B_x, s.B_y, s.B_seg, s.B_brake, B_radius, s.handle_x, s.handle_y, 1, 6,
                 result.B_fits, result.B_placed);
}

} // namespace dir5
