// The surface the profile plot is drawn on: the plot widget in the window, a recorder in tests.
#pragma once

#include "model/controls.h"

namespace dir5 {

enum class Legend { A_profile, B_profile };

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;
    // Erase everything drawn to the background.
    virtual void clear() = 0;
    // The user coordinate system by its upper-left (x1, y1) and lower-right (x2, y2) corners:
    // x1..x2 maps onto the width, y1..y2 onto the height (y1 > y2: y grows upward).
    virtual void scale(float x1, float y1, float x2, float y2) = 0;
    virtual void line_width(int pixels) = 0;
    virtual void line(float x1, float y1, float x2, float y2, Rgb colour) = 0;
    // Show a legend label in a text colour, or hide it.
    virtual void show_legend(Legend legend, Rgb colour) = 0;
    virtual void hide_legend(Legend legend) = 0;
};

// A surface that draws nowhere: the command line runs the design without a window.
class NullSurface : public DrawingSurface {
public:
    void clear() override {}
    void scale(float, float, float, float) override {}
    void line_width(int) override {}
    void line(float, float, float, float, Rgb) override {}
    void show_legend(Legend, Rgb) override {}
    void hide_legend(Legend) override {}
};

} // namespace dir5
