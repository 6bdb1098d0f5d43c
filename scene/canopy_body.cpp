// The main body and the nose: their cross-sections and spines.
#include "scene/canopy_body.h"

#include <cmath>

#include "model/geometry.h"

namespace dir5 {
namespace {

// Each cross-section is turned a quarter turn about the spine, so that the arc, drawn in the
// cross-section plane, stands across the span.
constexpr double quarter_turn = 1.5707963;

// The angle of point k (0 to 20) of the arc, measured from its top.
double arc_angle(const CanopyBody& body, int k) {
    return -body.body_angle / 2 + k * (body.body_angle / 20);
}
// Point k of the arc in metres, in the frame whose origin is the arc's first end.
double arc_x(const CanopyBody& body, int k) {
    return std::sin(arc_angle(body, k)) * body.body_radius / 100 + body.body_half_width;
}
double arc_y(const CanopyBody& body, int k) {
    return std::cos(arc_angle(body, k)) * body.body_radius / 100 - body.body_sag;
}

// The keel point of line A(k + 1), shifted by half the panel's width so that the panel
// lies centred on the plane of symmetry.
SpinePoint keel_spine_point(const CanopyBody& body, const ARow& A, size_t k) {
    return {-body.body_half_width, A.canopy_y(k) / 100, A.canopy_x(k) / -100, true};
}

} // namespace

CanopyBody canopy_body(double B) {
    // 97.3 / 2 / 75: the radius at B = 75 is 48.65 cm. The 75 is the literal size the rule was
    // made at, not the reference B of the design, which an import can change.
    CanopyBody body;
    body.body_radius = checked_finite(B * (97.3 / 2) / 75);
    body.body_angle = checked_divide(B, body.body_radius);
    body.body_sag = std::cos(body.body_angle / 2) * body.body_radius / 100;
    body.body_half_width = std::sin(body.body_angle / 2) * body.body_radius / 100;
    return body;
}

Extrusion main_body_extrusion(const CanopyBody& body, const ProfileSolution& profile) {
    Extrusion e;
    e.orientation_angle = quarter_turn;
    // From (0, 0) over the top of the arc (k = 10) to (2 body_half_width, 0).
    e.cross_section.push_back({0, 0});
    for (int k = 1; k <= 20; ++k) {
        e.cross_section.push_back({arc_x(body, k), arc_y(body, k)});
    }
    // Along the keel, through the points of lines A1 to A12.
    for (size_t k = 0; k < ARow::lines; ++k) {
        e.spine.push_back(keel_spine_point(body, profile.A, k));
    }
    return e;
}

Extrusion nose_extrusion(const CanopyBody& body, double H, const ProfileSolution& profile,
                         double A1_std) {
    Extrusion e;
    e.orientation_angle = quarter_turn;
    // The spine is the front edge of the main body: the panel's arc placed at line A1's point
    // and raised along (0, s, -c), the direction of line A1 seen from the convergence point.
    const ARow& A = profile.A;
    e.spine.push_back(keel_spine_point(body, A, 0));
    double c = checked_divide(A.canopy_x(0), A1_std);
    double s = std::sin(arc_cosine(c));
    for (int k = 1; k <= 20; ++k) {
        double x = arc_x(body, k);
        double y = arc_y(body, k);
        e.spine.push_back(
            {x - body.body_half_width, A.canopy_y(0) / 100 + s * y, A.canopy_x(0) / -100 - y * c});
    }
    // A half circle of radius H / (100 pi) m, length H / 100 m, from (0, 0) round to
    // (0, 2 H / (100 pi)). With pi = 3.1415926, sin(-pi) is not zero, so the first x is a
    // tiny number rather than 0. 314.15926 is 100 pi as stored.
    for (int k = 0; k <= 20; ++k) {
        double b = k * (pi / 20) - pi;
        e.cross_section.push_back(
            {H / pi * std::sin(b) / 100, H / 314.15926 + H / pi * std::cos(b) / 100});
    }
    return e;
}

} // namespace dir5
