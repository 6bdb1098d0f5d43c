// One row of bridle lines as a run of the solver leaves it: its canopy points, the line that
// holds each of them, and the junctions of its cascade.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/arithmetic_failure.h"

namespace dir5 {

// A junction of the cascade as the walk from the centre meets it. A pair joins the lines
// `line` and `line + 1` to one primary; a single junction is line `line` on its own.
struct RowJunction {
    size_t index = 0; // its place in the walk, 0 nearest the centre
    size_t line = 0;  // the row's first line it joins, 0 for A1 or B1
    bool pair = false;
    // A pair: the junction's offset from the common anchor of its lines. A single line: its
    // attachment point itself.
    float x = 0;
    float y = 0;
};

// A row of `Lines` lines along the canopy. Its points are numbered from the centre point 0;
// the first `Lead` points carry no line of their own (the A row's centre point and the point
// half the band beyond it, the B row's centre point), so line k is held at point Lead + k.
// The points, distances, radii and flags are stored by point, the secondaries by line, the
// junctions in walk order. Each table keeps one entry beyond the row's last point (the brake
// flags two), which the cascade's sentinel and the scene's keel interpolation reach.
template <size_t Lines, size_t Lead> struct BridleRow {
    static constexpr size_t lines = Lines;
    static constexpr size_t first_point = Lead; // the point of the row's first line
    static constexpr size_t last_point = Lead + Lines - 1;
    static constexpr size_t capacity = Lead + Lines + 1;

    std::array<double, capacity> seg{};        // canopy distance from point i - 1 to point i
    std::array<double, capacity> radius{};     // distance of point i from its line's anchor
    std::array<int16_t, capacity + 1> brake{}; // 1: the point's line is anchored at the handle
    std::array<float, capacity> x{};
    std::array<float, capacity> y{};

    // The cascade: junctions from the centre to the tip, and each line's secondary.
    int16_t jcount = 0;
    std::array<float, capacity> jx{};
    std::array<float, capacity> jy{};
    std::array<int16_t, capacity> is_pair{};
    std::array<double, Lines> sec{};

    static constexpr size_t point_of(size_t line) { return Lead + line; }

    // Line k's attachment point on the canopy, its length from its anchor, and its anchor:
    // the handle point for a brake line, the convergence point (the origin) otherwise.
    float canopy_x(size_t line) const { return x[point_of(line)]; }
    float canopy_y(size_t line) const { return y[point_of(line)]; }
    double line_radius(size_t line) const { return radius[point_of(line)]; }
    int16_t line_brake(size_t line) const { return brake[point_of(line)]; }
    bool braked(size_t line) const { return line_brake(line) != 0; }
    double anchor_x(size_t line, double handle_x) const { return line_brake(line) * handle_x; }
    double anchor_y(size_t line, double handle_y) const { return line_brake(line) * handle_y; }
    // The distance from line k's point back to the point before it along the canopy.
    double canopy_distance(size_t line) const { return seg[point_of(line)]; }
    double secondary(size_t line) const { return sec[line]; }

    // Calls `visit` with every junction of the cascade, from the centre to the tip. A count
    // or a junction that runs beyond the row is a failure, as reading beyond a table is.
    template <typename Visit> void for_each_junction(Visit&& visit) const {
        size_t line = 0;
        for (int c = 0; c < jcount; ++c) {
            const size_t index = static_cast<size_t>(c);
            if (index >= is_pair.size()) {
                throw ArithmeticFailure("index out of bounds: a junction beyond its row");
            }
            const bool pair = is_pair[index] == 1;
            const size_t taken = pair ? 2 : 1;
            if (line + taken > Lines) {
                throw ArithmeticFailure("index out of bounds: a line beyond its row");
            }
            visit(RowJunction{index, line, pair, jx[index], jy[index]});
            line += taken;
        }
    }

    bool operator==(const BridleRow&) const = default;
};

// Twelve A lines along the keel, A1 at point 2; six B lines along the wing edge, B1 at point 1.
using ARow = BridleRow<12, 2>;
using BRow = BridleRow<6, 1>;

} // namespace dir5
