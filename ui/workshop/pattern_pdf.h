// The sail's pattern printed at full size: tiled over home-printer sheets, or on one roll page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "pattern_writers/pattern_number.h"
#include "tiling/page_tiling.h"

class QPainter;

namespace dir5 {

// What the print of a layout needs: its size, a painting of it at full size, and the words of
// its first page.
struct PatternPrint {
    double width = 0;  // mm
    double height = 0; // mm
    // Paints the layout at 1:1 in mm, x to the right and y down from its top left. It may be
    // called several times, once for each sheet and once for the assembly map.
    std::function<void(QPainter&)> paint;
    QString title;     // the design and its size, at the head of every sheet
    QStringList notes; // the allowances used, one line each, on the first page
    // The workshop's unit, in which the first page gives the layout's size.
    DrawingUnit unit = DrawingUnit::mm;
};

// The size of a layout `width_mm` by `height_mm` as the words of the print and the pattern
// window give it: "2931.4 by 1520.0 mm" with `mm_decimals` 1, or in inches with one decimal
// more, "115.41 by 59.84 in"; "." whatever the locale.
QString layout_size(double width_mm, double height_mm, DrawingUnit unit, int mm_decimals);

// The paper of the print: Letter where the locale measures in inches the American way, else
// A4 (British paper is A4 whatever the miles on its roads).
Paper locale_paper();

// "a4" or "letter", as the command line and the settings write it; nothing for another word.
std::optional<Paper> paper_named(std::string_view name);
std::string paper_name(Paper paper);

// The colours the sheets print their checks in, distinct from the pattern's own ink so that
// the builder (and a test) tells them apart.
constexpr unsigned check_bar_rgb = 0x0000ff;
constexpr unsigned cross_rgb = 0xff00ff;

// The tiled print: a first page with the assembly map (every sheet at reduced scale with its
// number) and the notes, then one sheet per tile, each with its overlap strips, its
// registration crosses, its place and the 10 cm check bar. `pdf` receives the whole document;
// the result is the message when the layout cannot be printed so (nothing in `pdf` then).
std::optional<std::string> tiled_pattern_pdf(const PatternPrint& print, Paper paper,
                                             QByteArray& pdf);

// The plotter's print: one page the size of the layout with a margin around it, its title and
// the check bar.
std::optional<std::string> single_pattern_pdf(const PatternPrint& print, QByteArray& pdf);

} // namespace dir5
