// The points of the bridle lines: the A row (main lines) and the B row (wing lines).
#pragma once

#include <array>

#include "model/design_state.h"
#include "scene/wing_geometry.h"

namespace dir5 {

struct LinePoint {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const LinePoint&) const = default;
};

// The points of one group of lines, in metres, scene frame; segment m joins points 2m and
// 2m + 1. Each value is worked in double precision and stored in single precision.
class LinePoints {
public:
    static constexpr int capacity = 501;
    void append(double x, double y, double z);
    // Replaces a point already in the buffer or beyond its end (which is then not written).
    void set(int index, double x, double y, double z);
    int count() const { return count_; }
    const LinePoint& operator[](int index) const { return points_[static_cast<size_t>(index)]; }

private:
    std::array<LinePoint, capacity> points_{};
    int count_ = 0;
};

// The twelve A lines from their anchors (the convergence point, or the handle point for a
// brake line) to the keel, one segment each in standard bridling, a primary and two
// secondaries per pair in cascade bridling. Line A1 ends at the centre point of the profile
// moved sigma * T / 100 across the span: sigma = -1 for the left group, +1 for the right.
LinePoints main_line_points(const DesignState& state, double T, int sigma);

// The six B lines from their anchors to the outer ends of the B stations; in cascade
// bridling a pair's primary runs towards the midpoint of its two tips for B_pri cm.
LinePoints wing_line_points(const DesignState& state, double B_pri, const WingStations& wing);

} // namespace dir5
