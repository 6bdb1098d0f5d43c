// The one drawing walk of the sail pattern, and the sink every drawing of it implements.
#pragma once

#include <vector>

#include "pattern/sail_pattern.h"

namespace dir5 {

// What a thing drawn on the pattern is for, and so the pen a drawing gives it: the cut line,
// the draw (seam) line and the lines sewn or folded along, the marks, the words.
enum class PatternLayer { cut, draw, mark, text };

// One drawing of the pattern: a file writer, a painter, a counter. The walk hands it every
// piece in turn and, within a piece, its layers in the order of PatternLayer, each layer begun
// and ended even when nothing stands on it; every call names the layer it draws on. All in
// layout coordinates, mm, y up from the layout's lower left.
class PatternSink {
public:
    virtual ~PatternSink() = default;

    virtual void begin_piece(const PatternPiece& /*piece*/) {}
    virtual void end_piece(const PatternPiece& /*piece*/) {}
    virtual void begin_layer(PatternLayer /*layer*/) {}
    virtual void end_layer(PatternLayer /*layer*/) {}

    // A closed outline, its last point joined back to its first: the cut line, the draw line.
    virtual void outline(PatternLayer layer, const std::vector<PatternPoint>& points) = 0;
    // A straight line: the band's inner edge on the draw layer, the strokes of every mark on
    // the mark layer (an attachment's cross among them).
    virtual void line(PatternLayer layer, const PatternLine& line) = 0;
    // A word from its lower left corner: a bridle mark's label, then the piece's own words.
    virtual void text(PatternLayer layer, const PatternText& text) = 0;
    // A point where a bridle line is sewn on, after the strokes of the mark layer, for a
    // drawing that marks the point itself (a punch, a plotter's dot, a list of points); its
    // cross has been drawn as lines already, so a drawing of lines passes it over.
    virtual void mark(PatternLayer /*layer*/, const AttachmentMark& /*mark*/) {}
};

// Walks `pattern` into `sink`, piece by piece from the left: the cut outline; the draw outline
// and the draw lines; the mark strokes and the attachment points; each attachment's label once,
// then the piece's own words.
void draw_pattern(const SailPattern& pattern, PatternSink& sink);

} // namespace dir5
