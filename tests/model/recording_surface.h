// A drawing surface that records what the plot draws, for the tests.
#pragma once

#include <optional>
#include <vector>

#include "model/drawing_surface.h"

namespace dir5::testing {

// Keeps drawing calls as plain values: each line is stored with its unscaled coordinates and the
// width set last, so a test can compare or count lines after the plot has drawn.
struct RecordedLine {
    float x1, y1, x2, y2;
    int width;
    Rgb colour;
    bool operator==(const RecordedLine&) const = default;
};

class RecordingSurface : public DrawingSurface {
public:
    // Width, corners and legends survive a clear; only the lines and the scaled flag start afresh.
    void clear() override {
        ++clears;
        lines.clear();
        scaled = false;
    }
    void scale(float x1, float y1, float x2, float y2) override {
        scaled = true;
        corners = {x1, y1, x2, y2};
    }
    void line_width(int pixels) override { width = pixels; }
    void line(float x1, float y1, float x2, float y2, Rgb colour) override {
        lines.push_back({x1, y1, x2, y2, width, colour});
    }
    // The legend's value indexes arrays of two, so it must be 0 or 1. Hiding one later keeps its
    // colour.
    void show_legend(Legend legend, Rgb colour) override {
        legend_visible[static_cast<int>(legend)] = true;
        legend_colour[static_cast<int>(legend)] = colour;
    }
    void hide_legend(Legend legend) override { legend_visible[static_cast<int>(legend)] = false; }

    size_t count(Rgb colour) const {
        size_t n = 0;
        for (const RecordedLine& l : lines) {
            n += l.colour == colour ? 1 : 0;
        }
        return n;
    }

    // Counts calls over the surface's whole life.
    int clears = 0;
    bool scaled = false;
    struct Corners {
        float x1, y1, x2, y2;
    } corners{};
    int width = 1;
    std::vector<RecordedLine> lines;
    bool legend_visible[2] = {true, true};
    Rgb legend_colour[2] = {};
};

} // namespace dir5::testing
