// Exact offsetting of a closed outline with mitred, clipped corners.
#include "pattern/outline_offset.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

struct Vec {
    double x;
    double y;
};

Vec operator-(PatternPoint a, PatternPoint b) {
    return {a.x - b.x, a.y - b.y};
}
PatternPoint operator+(PatternPoint p, Vec v) {
    return {p.x + v.x, p.y + v.y};
}
Vec operator*(double k, Vec v) {
    return {k * v.x, k * v.y};
}
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

Vec unit(Vec v) {
    const double length = std::hypot(v.x, v.y);
    if (length == 0) {
        throw ArithmeticFailure("a sail piece has an edge of no length");
    }
    return {v.x / length, v.y / length};
}

// Outward, for an outline that runs counter-clockwise: to the right of the edge.
Vec outward(Vec direction) {
    return {direction.y, -direction.x};
}

} // namespace

std::vector<PatternPoint> offset_outline(const std::vector<PatternPoint>& outline,
                                         const std::vector<double>& allowance) {
    const size_t n = outline.size();
    std::vector<PatternPoint> cut;
    cut.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const PatternPoint corner = outline[i];
        const PatternPoint before = outline[(i + n - 1) % n];
        const PatternPoint after = outline[(i + 1) % n];
        const double a0 = allowance[(i + n - 1) % n]; // the edge that arrives at the corner
        const double a1 = allowance[i];               // the edge that leaves it
        if (a0 == 0 && a1 == 0) {
            cut.push_back(corner);
            continue;
        }
        const Vec d0 = unit(corner - before);
        const Vec d1 = unit(after - corner);
        const Vec n0 = outward(d0);
        const Vec n1 = outward(d1);
        const double turn = cross(d0, d1);
        if (std::abs(turn) < 1e-12) {
            // Two edges in one line: the offsets meet only if the allowances are equal; a step
            // joins them otherwise.
            cut.push_back(corner + a0 * n0);
            if (a1 != a0) {
                cut.push_back(corner + a1 * n1);
            }
            continue;
        }
        // The mitre: the point of the arriving offset edge, corner + a0 n0 + s d0, that lies
        // on the leaving one, corner + a1 n1 + t d1.
        const Vec w = a1 * n1 + (-a0) * n0;
        const double s = cross(w, d1) / turn;
        const PatternPoint mitre = corner + (a0 * n0 + s * d0);
        const Vec reach = mitre - corner;
        const double length = std::hypot(reach.x, reach.y);
        const double limit = 2 * std::max(a0, a1);
        if (length <= limit) {
            cut.push_back(mitre);
            continue;
        }
        // Cut square to the direction of the mitre at `limit` from the corner: the points of
        // both offset edges whose projection on that direction is `limit`.
        const Vec u = (1 / length) * reach;
        const double s0 = (limit - a0 * dot(n0, u)) / dot(d0, u);
        const double s1 = (limit - a1 * dot(n1, u)) / dot(d1, u);
        cut.push_back(corner + (a0 * n0 + s0 * d0));
        cut.push_back(corner + (a1 * n1 + s1 * d1));
    }
    return cut;
}

} // namespace dir5
