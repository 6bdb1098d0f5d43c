// The wing as a grid of cross-sections hung between the keel line and the B lines.
#pragma once

#include <array>

#include "model/profile_solution.h"
#include "scene/scene_dimensions.h"

namespace dir5 {

// A point of the scene in cm: x across the span (positive outward), y up, z the profile
// plane's x negated.
struct ScenePoint {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const ScenePoint&) const = default;
};

// Rows of 41 points, one row per wing station; room for 51 rows of 51 points. An index
// beyond the room is an ArithmeticFailure, as any other failure of the geometry.
class WingGrid {
public:
    static constexpr int size = 51;
    ScenePoint& at(int row, int column);
    const ScenePoint& at(int row, int column) const;

private:
    std::array<std::array<ScenePoint, size>, size> points_{};
};

// The 2-D curve of one station before it is placed: a runs outward from the keel point, b up.
struct StationCurve {
    std::array<double, WingGrid::size> a{};
    std::array<double, WingGrid::size> b{};
    // The number of steps of the first arc of a two-part curve, counted in 41sts of the
    // station's length; 0 for a curve that is one single arc.
    int q = 0;
};

// The curve of length w of a station: a single arc of radius R1 when `single_arc_allowed`
// and a quarter circle of R1 is longer than w; otherwise a quarter circle of R1 followed by
// an arc of R2 over the rest of the length. q = 0 (the first arc gets no step), q = 40 (the
// second gets none) and q < 0 or q > 50 (beyond the grid) raise ArithmeticFailure.
StationCurve station_curve(double R1, double R2, double w, bool single_arc_allowed);

// What the station loop leaves: the grid rows 0 to 15 and the outer ends of the six B
// stations, where the B lines hold the wing.
struct WingStations {
    WingGrid wing_grid;
    std::array<double, 36> keel_x{}; // keel point of each station, profile plane, cm
    std::array<double, 36> keel_y{};
    std::array<double, 7> tip_x{}; // outer end of B station k, scene orientation, cm
    std::array<double, 7> tip_y{};
    std::array<double, 7> tip_z{};
    double section_rotation = 0; // as left by B station 5

    // Where each station lies along the keel (in A-A spacings from line A1), how long its
    // curve is (cm) and how its curve is made (its q, 0 for a single arc).
    std::array<double, 15> station_t{};
    std::array<double, 15> station_w{};
    std::array<int, 15> station_q{};
};

// Six B stations (one per line B1 to B6), nine tail stations behind B6 and a closing row on
// the point of line A12. Every failure of the geometry raises ArithmeticFailure.
WingStations build_wing_stations(const SceneDimensions& dims, const ProfileSolution& profile);

// Overwrites rows 1 to 21 of the grid with the top wing, the part of the wing between the
// first B station (row 0, kept) and the nose: an arc hung at line A1's point (row 1) wrapped
// round the nose circle in twenty rows that narrow to almost nothing. H in cm.
void build_top_wing(WingGrid& grid, double H, const ProfileSolution& profile);

} // namespace dir5
