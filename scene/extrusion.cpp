// Sweeping a cross-section along a spine the way a VRML browser builds an Extrusion.
#include "scene/extrusion.h"

#include <cmath>
#include <optional>

namespace dir5 {
namespace {

std::optional<Vec3> unit(Vec3 v) {
    double n = length(v);
    if (!(n > 1e-12)) {
        return std::nullopt;
    }
    return (1 / n) * v;
}

// The frame of the cross-section plane at every spine point: y along the spine, z the normal
// of the plane of the spine's bend there, x completing a right-handed frame.
struct SpineFrame {
    Vec3 x, y, z;
};

std::vector<SpineFrame> spine_frames(const std::vector<Vec3>& s) {
    const size_t n = s.size();
    std::vector<SpineFrame> frames(n);
    if (n < 2) {
        return frames;
    }
    // y: the direction from the previous to the next spine point (the neighbour at the ends).
    std::vector<std::optional<Vec3>> ys(n), zs(n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 ahead = s[i + 1 < n ? i + 1 : i];
        Vec3 behind = s[i > 0 ? i - 1 : i];
        ys[i] = unit(ahead - behind);
    }
    // z: the normal of the bend at each inner point; the ends take their neighbour's.
    for (size_t i = 1; i + 1 < n; ++i) {
        zs[i] = unit(cross(s[i + 1] - s[i], s[i - 1] - s[i]));
    }
    if (n > 2) {
        zs[0] = zs[1];
        zs[n - 1] = zs[n - 2];
    }
    // Where the spine runs straight the bend has no normal: the last one found is carried on,
    // and before the first one the first one found. A spine straight from end to end takes
    // the frame that turns the y axis onto its direction.
    std::optional<Vec3> first_z;
    for (const auto& z : zs) {
        if (z) {
            first_z = z;
            break;
        }
    }
    if (!first_z) {
        Vec3 d = ys[0].value_or(Vec3{0, 1, 0});
        Vec3 axis = cross(Vec3{0, 1, 0}, d);
        Vec3 z{0, 0, 1};
        if (auto a = unit(axis)) {
            // Rodrigues' rotation of (0, 0, 1) by the angle between y and d about `a`.
            double c = d.y;
            double sn = length(axis);
            Vec3 k = *a;
            Vec3 v{0, 0, 1};
            z = c * v + sn * cross(k, v) + (dot(k, v) * (1 - c)) * k;
        } else if (d.y < 0) {
            z = {0, 0, -1};
        }
        first_z = z;
    }
    Vec3 previous = *first_z;
    for (size_t i = 0; i < n; ++i) {
        Vec3 z = zs[i].value_or(previous);
        // A bend that changes side would turn the cross-section over: keep z on one side.
        if (i > 0 && dot(z, previous) < 0) {
            z = -1 * z;
        }
        Vec3 y = ys[i].value_or(i > 0 ? frames[i - 1].y : Vec3{0, 1, 0});
        frames[i] = {cross(y, z), y, z};
        previous = z;
    }
    return frames;
}

} // namespace

SweptSurface sweep(const Extrusion& extrusion) {
    std::vector<Vec3> spine;
    for (const SpinePoint& p : extrusion.spine) {
        spine.push_back({p.x, p.y, p.z});
    }
    std::vector<SpineFrame> frames = spine_frames(spine);
    const double c = std::cos(extrusion.orientation_angle);
    const double s = std::sin(extrusion.orientation_angle);
    SweptSurface surface;
    for (size_t i = 0; i < spine.size(); ++i) {
        for (const CrossSectionPoint& p : extrusion.cross_section) {
            // The point in the cross-section plane turned about the spine's y, then set into
            // the frame of the spine point.
            double u = c * p.x + s * p.z;
            double w = -s * p.x + c * p.z;
            surface.points.push_back(spine[i] + u * frames[i].x + w * frames[i].z);
        }
    }
    const auto m = static_cast<std::uint32_t>(extrusion.cross_section.size());
    const auto n = static_cast<std::uint32_t>(spine.size());
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        for (std::uint32_t j = 0; j + 1 < m; ++j) {
            std::uint32_t a = i * m + j;
            std::uint32_t b = a + 1;
            std::uint32_t d = a + m;
            std::uint32_t e = d + 1;
            surface.triangles.push_back({a, b, e});
            surface.triangles.push_back({a, e, d});
        }
    }
    return surface;
}

} // namespace dir5
