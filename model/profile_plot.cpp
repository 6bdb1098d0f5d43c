// The profile plot: its extents and its drawing, standard or cascade lines.
#include "model/profile_plot.h"

#include "model/design_state.h"
#include "model/drawing_surface.h"

namespace dir5 {
namespace {

void widen(PlotExtents& e, float x, float y) {
    if (x < e.lo) {
        e.lo = x;
    }
    if (y < e.lo) {
        e.lo = y;
    }
    if (x > e.hi) {
        e.hi = x;
    }
    if (y > e.hi) {
        e.hi = y;
    }
}

template <size_t Lines, size_t Lead>
void add_segments(const BridleRow<Lines, Lead>& row, Legend legend,
                  std::vector<ProfileSegment>& segments) {
    for (size_t t = 1; t <= row.last_point; ++t) {
        segments.push_back({row.x[t - 1], row.y[t - 1], row.x[t], row.y[t], legend});
    }
}

// One row's profile, lines and legend.
template <size_t Lines, size_t Lead>
void draw_row(const DesignState& state, const BridleRow<Lines, Lead>& row, Rgb profile_colour,
              Rgb line_colour, Legend legend, DrawingSurface& surface) {
    const ProfileSolution& s = state.solution;
    for (size_t t = 1; t <= row.last_point; ++t) {
        surface.line_width(2);
        surface.line(row.x[t - 1], row.y[t - 1], row.x[t], row.y[t], profile_colour);
    }
    if (state.show_lines.value != 0) {
        auto anchor_x = [&](size_t k) { return static_cast<float>(row.anchor_x(k, s.handle_x)); };
        auto anchor_y = [&](size_t k) { return static_cast<float>(row.anchor_y(k, s.handle_y)); };
        if (state.bridles.standard()) {
            for (size_t k = 0; k < Lines; ++k) {
                surface.line_width(1);
                surface.line(anchor_x(k), anchor_y(k), row.canopy_x(k), row.canopy_y(k),
                             line_colour);
            }
        } else {
            row.for_each_junction([&](const RowJunction& junction) {
                const size_t k = junction.line;
                surface.line_width(1);
                if (junction.pair) {
                    // A primary to the junction, then a secondary to each of the two points.
                    float ax = anchor_x(k);
                    float ay = anchor_y(k);
                    surface.line(ax, ay, ax + junction.x, ay + junction.y, line_colour);
                    surface.line(ax + junction.x, ay + junction.y, row.canopy_x(k), row.canopy_y(k),
                                 line_colour);
                    float bx = anchor_x(k + 1) + junction.x;
                    float by = anchor_y(k + 1) + junction.y;
                    surface.line(bx, by, row.canopy_x(k + 1), row.canopy_y(k + 1), line_colour);
                } else {
                    surface.line(anchor_x(k), anchor_y(k), row.canopy_x(k), row.canopy_y(k),
                                 line_colour);
                }
            });
        }
    }
    surface.show_legend(legend, profile_colour);
}

} // namespace

PlotExtents plot_extents(const DesignState& state) {
    const ProfileSolution& s = state.solution;
    PlotExtents e;
    if (state.Check_show_A.value != 0) {
        for (size_t i = 0; i <= ARow::last_point; ++i) {
            widen(e, s.A.x[i], s.A.y[i]);
        }
    }
    if (state.Check_show_B.value != 0) {
        for (size_t j = 0; j <= BRow::last_point; ++j) {
            widen(e, s.B.x[j], s.B.y[j]);
        }
    }
    if (state.show_lines.value != 0) {
        widen(e, static_cast<float>(s.handle_x), static_cast<float>(s.handle_y));
    }
    return e;
}

std::vector<ProfileSegment> profile_segments(const ProfileSolution& solution) {
    std::vector<ProfileSegment> segments;
    add_segments(solution.A, Legend::A_profile, segments);
    add_segments(solution.B, Legend::B_profile, segments);
    return segments;
}

void draw_plot(const DesignState& state, const PlotExtents& e, DrawingSurface& surface) {
    const ProfileSolution& s = state.solution;
    surface.clear();
    float m = (e.hi - e.lo) / 30;
    // With lines shown the x range moves by minus the handle point's depth, so the handle
    // point below the origin stays inside the box.
    double shift = state.show_lines.value != 0 ? s.handle_y : 0.0;
    float x1 = static_cast<float>(e.lo - shift - m);
    float y1 = e.hi + m;
    float x2 = static_cast<float>(e.hi - shift - m);
    float y2 = e.lo - m;
    // Both profiles hidden with only the origin in the extents leaves a coordinate system
    // without extent; nothing is drawn in that state, so the surface keeps its last one.
    if (x1 != x2 && y1 != y2) {
        surface.scale(x1, y1, x2, y2);
    }

    if (state.Check_show_A.value != 0) {
        draw_row(state, s.A, A_profile_colour, A_line_colour, Legend::A_profile, surface);
    } else {
        surface.hide_legend(Legend::A_profile);
    }
    if (state.Check_show_B.value != 0) {
        draw_row(state, s.B, B_profile_colour, B_line_colour, Legend::B_profile, surface);
    } else {
        surface.hide_legend(Legend::B_profile);
    }
}

} // namespace dir5
