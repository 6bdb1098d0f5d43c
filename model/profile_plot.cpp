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

// One row's profile, lines and legend. `first` is the first point that carries a line (A
// point 2, B point 1), `last` the row's last point.
template <size_t points, size_t flags, size_t junctions>
void draw_row(const DesignState& state, const std::array<float, points>& x,
              const std::array<float, points>& y, const std::array<int16_t, flags>& brake,
              int16_t jcount, const std::array<float, junctions>& jx,
              const std::array<float, junctions>& jy, const std::array<int16_t, junctions>& is_pair,
              size_t first, size_t last, Rgb profile_colour, Rgb line_colour, Legend legend,
              DrawingSurface& surface) {
    const ProfileSolution& s = state.solution;
    for (size_t t = 1; t <= last; ++t) {
        surface.line_width(2);
        surface.line(x[t - 1], y[t - 1], x[t], y[t], profile_colour);
    }
    if (state.show_lines.value != 0) {
        auto anchor_x = [&](size_t i) { return static_cast<float>(brake[i] * s.handle_x); };
        auto anchor_y = [&](size_t i) { return static_cast<float>(brake[i] * s.handle_y); };
        if (state.bridles.standard()) {
            for (size_t i = first; i <= last; ++i) {
                surface.line_width(1);
                surface.line(anchor_x(i), anchor_y(i), x[i], y[i], line_colour);
            }
        } else {
            size_t L = first;
            for (size_t c = 0; c < static_cast<size_t>(jcount); ++c) {
                surface.line_width(1);
                if (is_pair[c] == 1) {
                    // A primary to the junction, then a secondary to each of the two points.
                    float ax = anchor_x(L);
                    float ay = anchor_y(L);
                    surface.line(ax, ay, ax + jx[c], ay + jy[c], line_colour);
                    surface.line(ax + jx[c], ay + jy[c], x[L], y[L], line_colour);
                    L += 1;
                    float bx = anchor_x(L) + jx[c];
                    float by = anchor_y(L) + jy[c];
                    surface.line(bx, by, x[L], y[L], line_colour);
                    L += 1;
                } else {
                    surface.line(anchor_x(L), anchor_y(L), x[L], y[L], line_colour);
                    L += 1;
                }
            }
        }
    }
    surface.show_legend(legend, profile_colour);
}

} // namespace

PlotExtents plot_extents(const DesignState& state) {
    const ProfileSolution& s = state.solution;
    PlotExtents e;
    if (state.Check_show_A.value != 0) {
        for (size_t i = 0; i <= 13; ++i) {
            widen(e, s.A_x[i], s.A_y[i]);
        }
    }
    if (state.Check_show_B.value != 0) {
        for (size_t j = 0; j <= 6; ++j) {
            widen(e, s.B_x[j], s.B_y[j]);
        }
    }
    if (state.show_lines.value != 0) {
        widen(e, static_cast<float>(s.handle_x), static_cast<float>(s.handle_y));
    }
    return e;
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
        draw_row(state, s.A_x, s.A_y, s.A_brake, s.A_jcount, s.A_jx, s.A_jy, s.A_is_pair, 2, 13,
                 A_profile_colour, A_line_colour, Legend::A_profile, surface);
    } else {
        surface.hide_legend(Legend::A_profile);
    }
    if (state.Check_show_B.value != 0) {
        draw_row(state, s.B_x, s.B_y, s.B_brake, s.B_jcount, s.B_jx, s.B_jy, s.B_is_pair, 1, 6,
                 B_profile_colour, B_line_colour, Legend::B_profile, surface);
    } else {
        surface.hide_legend(Legend::B_profile);
    }
}

} // namespace dir5
