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

bool place_band_point(ARow& A) {
    const double r0 = A.radius[0];
    const double r1 = A.radius[1];
    const double denominator = 2 * r0 * r1;
    if (denominator == 0) {
        return false;
    }
    const double cosine = (r1 * r1 + r0 * r0 - A.seg[1] * A.seg[1]) / denominator;
    if (!(std::fabs(cosine) < 1)) {
        return false;
    }
    const double delta = arc_cosine(cosine);
    A.x[1] = to_single(std::cos(delta + centre_angle) * r1);
    A.y[1] = to_single(std::sin(delta + centre_angle) * r1);
    return true;
}

bool place_spread(double A4_radius, ProfileSolution& s) {
    // The brake lines span the part of the keel they hold; half of each span sets the angle
    // by which the handle swings away from the keel.
    double S_brake = 0;
    double S_free = 0;
    for (size_t k = 0; k < ARow::lines; ++k) {
        if (s.A.braked(k)) {
            S_brake += s.A.canopy_distance(k);
        } else {
            S_free += s.A.canopy_distance(k);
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
    ARow& A = s.A;
    BRow& B = s.B;
    result.reached = SolverStep::radii;
    double T = needed(in.T);
    for (size_t i = 0; i <= ARow::last_point; ++i) {
        A.radius[i] = A_radius_of(in.A_std, T, i);
    }
    B.radius[0] = in.A_std[0];
    for (size_t k = 0; k < BRow::lines; ++k) {
        B.radius[B.point_of(k)] = in.B_std[k];
    }

    // Canopy distances between neighbouring points: the band H is split around the centre,
    // the first A spacing is shortened by it, then the A-A spacing; on the B row the first
    // spacing loses half the nose triangle and half the band.
    result.reached = SolverStep::canopy_distances;
    double H = needed(in.H);
    double A_A = needed(in.A_A);
    double N = needed(in.N);
    double B_B = needed(in.B_B);
    A.seg[0] = 0;
    A.seg[1] = H / 2;
    A.seg[2] = H / 2;
    A.seg[3] = 2 * A_A - H;
    for (size_t i = 4; i <= ARow::last_point; ++i) {
        A.seg[i] = A_A;
    }
    B.seg[0] = 0;
    B.seg[1] = B_B - N / 2 - H / 2;
    for (size_t j = 2; j <= BRow::last_point; ++j) {
        B.seg[j] = B_B;
    }

    result.reached = SolverStep::spread;
    A.brake[0] = 0;
    A.brake[1] = 0;
    for (size_t k = 0; k < ARow::lines; ++k) {
        A.brake[A.point_of(k)] = in.brake_A[k] ? 1 : 0;
    }
    // Line A4 sets the spread: the handle swings about the keel at its length.
    const double A4_radius = A.line_radius(3);
    bool braked = place_spread(A4_radius, s);
    result.reached = SolverStep::handle;
    place_handle(braked, A4_radius, needed(in.handle), s);
    result.handle_shown = braked;
    // With no A brake line there is no B brake line either.
    result.B_brakes_cleared = !braked;

    result.reached = SolverStep::centre;
    place_centre_point(A);
    if (!place_band_point(A)) {
        throw ArithmeticFailure("the band's triangle at the centre does not close");
    }

    result.reached = SolverStep::A_points;
    place_lines(A, s.handle_x, s.handle_y, ARow::lines, result.A_fits, result.A_placed);

    result.reached = SolverStep::B_points;
    B.brake[0] = 0;
    for (size_t k = 0; k < BRow::lines; ++k) {
        B.brake[B.point_of(k)] = in.brake_B[k] && !result.B_brakes_cleared ? 1 : 0;
    }
    place_centre_point(B);
    place_lines(B, s.handle_x, s.handle_y, BRow::lines, result.B_fits, result.B_placed);
}

} // namespace dir5
