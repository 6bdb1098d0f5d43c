// What one run of recompute leaves behind: the solved profiles and the cascade bridle.
#pragma once

#include <array>
#include <cstdint>

namespace dir5 {

// All points lie in the profile plane: origin at the convergence point where every line that
// is not a brake line is anchored, x horizontal toward the wing tip, y up toward the canopy,
// in cm. A point i = 2..13 carries line A(i-1); B point j = 1..6 carries line B(j); A point 0
// and B point 0 are the same centre point of the canopy. The counts are the declared sizes.
struct ProfileSolution {
    std::array<double, 15> A_seg{}; // canopy distance from A point i-1 to A point i
    std::array<double, 8> B_seg{};
    std::array<int16_t, 16> A_brake{}; // 1: the point's line is anchored at the handle point
    std::array<int16_t, 9> B_brake{};
    double handle_x = 0;
    double handle_y = 0;
    std::array<float, 15> A_x{};
    std::array<float, 15> A_y{};
    std::array<float, 8> B_x{};
    std::array<float, 8> B_y{};

    // Working values of the solver, kept for inspection.
    double spread_angle = 0;
    double brake_chord = 0;
    double handle_distance = 0;

    // The cascade: junctions in walk order from the centre to the tip. A pair junction is an
    // offset from the common anchor of its two lines; a single one is the attachment point.
    int16_t A_jcount = 0;
    int16_t B_jcount = 0;
    std::array<float, 15> A_jx{};
    std::array<float, 15> A_jy{};
    std::array<float, 8> B_jx{};
    std::array<float, 8> B_jy{};
    std::array<int16_t, 15> A_is_pair{};
    std::array<int16_t, 8> B_is_pair{};
    std::array<double, 15> A_sec{}; // A_sec[k] belongs to line A(k+1)
    std::array<double, 7> B_sec{};  // B_sec[k] belongs to line B(k+1)

    bool operator==(const ProfileSolution&) const = default;
};

} // namespace dir5
