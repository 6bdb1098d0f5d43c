// The sail's pattern painted at full size, in mm: for the printed sheets and the preview.
#pragma once

#include <optional>
#include <string>

#include <QByteArray>
#include <QColor>

#include "pattern/sail_pattern.h"
#include "ui/workshop/pattern_pdf.h"

class QPainter;

namespace dir5 {

// The inks of the pattern, as the sail makers' tools have them: the cut line red, the draw
// (seam) line blue and dashed, the marks green, the words black.
inline const QColor cut_ink(200, 0, 0);
inline const QColor draw_ink(0, 90, 200);
inline const QColor mark_ink(0, 130, 0);

// Paints `pattern` at 1:1 with the painter in mm, x to the right and y down from the layout's
// top left (the pattern's own y runs up from its lower left).
void paint_sail_pattern(QPainter& painter, const SailPattern& pattern);

// The print of `pattern`: its size, its painting and its first page's words, the allowances
// written with `separator`.
PatternPrint pattern_print(const SailPattern& pattern, char separator);

} // namespace dir5

namespace dir5 {

// The printed pattern of the design as shown, on `paper` or on one page for a plotter; the
// message when it cannot be made (nothing in `pdf` then).
std::optional<std::string> design_pattern_pdf(const DesignState& state, Paper paper,
                                              bool single_page, QByteArray& pdf);

} // namespace dir5
