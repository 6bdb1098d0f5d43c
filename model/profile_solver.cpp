// The profile solver: attachment points, red lengths and the handle point.
#include "model/profile_solver.h"

#include <cmath>

#include "model/design.h"
#include "model/geometry.h"

namespace dir5 {
namespace {

double field_value(const Design& design, FieldId id) {
    return design.value(id).to_double();
}

// Places the points `first` to `last` of a row, each from the one before: at its canopy
// distance from the previous point and at its line length from its anchor, the point farther
// toward the tip of the two. A line whose circle misses turns its length field red; its point
// hangs straight below the previous one. `first_field` is the length field of point `first`.
template <size_t points, size_t segments, size_t flags, size_t radii>
void place_points(Design& design, std::array<float, points>& x, std::array<float, points>& y,
                  const std::array<double, segments>& seg, const std::array<int16_t, flags>& brake,
                  const std::array<double, radii>& radius, size_t first, size_t last,
                  FieldId first_field) {
    const ProfileSolution& s = design.state().solution;
    for (size_t i = first; i <= last; ++i) {
        double anchor_x = brake[i] * s.handle_x;
        double anchor_y = brake[i] * s.handle_y;
        CircleIntersection p =
            intersect_circles(x[i - 1], y[i - 1], seg[i], anchor_x, anchor_y, radius[i]);
        x[i] = to_single(p.x);
        y[i] = to_single(p.y);
        FieldId field =
            static_cast<FieldId>(static_cast<int>(first_field) + static_cast<int>(i - first));
        design.set_colour(field, p.ok ? black : red);
    }
}

} // namespace

void solve_profiles(Design& design, ProfileRadii& radii) {
    DesignState& state = design.values();
    BridleSet& bridles = state.bridles;
    ProfileSolution& s = state.solution;

    // In cascade bridling the length fields show secondaries; the kept standard lengths
    // are used as they are.
    if (bridles.standard()) {
        for (int k = 0; k < 12; ++k) {
            bridles.A_std[static_cast<size_t>(k)] = field_value(design, A_length_id(k));
        }
        for (int k = 0; k < 6; ++k) {
            bridles.B_std[static_cast<size_t>(k)] = field_value(design, B_length_id(k));
        }
    }

    double T = field_value(design, FieldId::T);
    // Points 1 and 2 of the A row lie at the A1 length plus half of T and plus T: the centre
    // of the canopy stands T/2 and T beyond the line A1 holds.
    auto& A_radius = radii.A_radius;
    auto& B_radius = radii.B_radius;
    A_radius[0] = bridles.A_std[0];
    A_radius[1] = bridles.A_std[0] + T / 2;
    A_radius[2] = bridles.A_std[0] + T;
    for (size_t i = 3; i <= 13; ++i) {
        A_radius[i] = bridles.A_std[i - 2];
    }
    B_radius[0] = bridles.A_std[0];
    for (size_t j = 1; j <= 6; ++j) {
        B_radius[j] = bridles.B_std[j - 1];
    }

    // Canopy distances between neighbouring points: the band H is split around the centre,
    // the first A spacing is shortened by it, then the A-A spacing; on the B row the first
    // spacing loses half the nose triangle and half the band.
    double H = field_value(design, FieldId::H);
    double A_A = field_value(design, FieldId::A_A);
    double N = field_value(design, FieldId::N);
    double B_B = field_value(design, FieldId::B_B);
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

    // The brake lines span the part of the keel they hold; half of each span sets the angle
    // by which the handle swings away from the keel.
    double S_brake = 0;
    double S_free = 0;
    s.A_brake[0] = 0;
    s.A_brake[1] = 0;
    for (size_t i = 2; i <= 13; ++i) {
        if (bridles.Check_brake_A[i - 2].value != 0) {
            s.A_brake[i] = 1;
            S_brake += s.A_seg[i];
        } else {
            s.A_brake[i] = 0;
            S_free += s.A_seg[i];
        }
    }
    S_free = S_free / 2;
    S_brake = S_brake / 2;

    if (S_brake != 0) {
        s.spread_angle = checked_divide(S_brake + S_free, A_radius[5]);
    } else {
        s.spread_angle = 0;
    }
    s.brake_chord = checked_finite(2 * A_radius[5] * std::sin(s.spread_angle / 2));

    double h = field_value(design, FieldId::handle0);
    if (S_brake != 0) {
        s.handle_distance = checked_finite(
            0.9 * (h + checked_divide((s.brake_chord - h) * 2000, A_radius[5] + 2000)));
        design.set_visible(FieldId::handle0, true);
        design.set_label_visible(LabelId::handle_label, true);
    } else {
        // With no A brake line there is no B brake line either; unchecking a box runs its
        // click handling, a complete recompute nested inside this one.
        s.handle_distance = 0;
        for (int j = 0; j < 6; ++j) {
            design.set_check(Check_brake_B_id(j), 0);
        }
        design.set_visible(FieldId::handle0, false);
        design.set_label_visible(LabelId::handle_label, false);
    }
    double direction = (centre_angle - s.spread_angle) - 3.1415926 / 2;
    s.handle_x = checked_finite(std::cos(direction) * s.handle_distance);
    s.handle_y = checked_finite(std::sin(direction) * s.handle_distance);

    s.A_x[0] = to_single(std::cos(centre_angle) * A_radius[0]);
    s.A_y[0] = to_single(std::sin(centre_angle) * A_radius[0]);

    // Point 1 by the law of cosines, at a larger polar angle than the centre point.
    double delta = arc_cosine(checked_divide(A_radius[1] * A_radius[1] + A_radius[0] * A_radius[0] -
                                                 s.A_seg[1] * s.A_seg[1],
                                             2 * A_radius[0] * A_radius[1]));
    s.A_x[1] = to_single(std::cos(delta + centre_angle) * A_radius[1]);
    s.A_y[1] = to_single(std::sin(delta + centre_angle) * A_radius[1]);

    place_points(design, s.A_x, s.A_y, s.A_seg, s.A_brake, A_radius, 2, 13, FieldId::A_length0);

    // The B boxes are read after the handle step may have cleared them.
    s.B_brake[0] = 0;
    for (size_t j = 1; j <= 6; ++j) {
        s.B_brake[j] = bridles.Check_brake_B[j - 1].value != 0 ? 1 : 0;
    }
    s.B_x[0] = to_single(std::cos(centre_angle) * B_radius[0]);
    s.B_y[0] = to_single(std::sin(centre_angle) * B_radius[0]);
    place_points(design, s.B_x, s.B_y, s.B_seg, s.B_brake, B_radius, 1, 6, FieldId::B_length0);
}

} // namespace dir5
