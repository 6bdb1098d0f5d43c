// The drawing walk of the sail pattern.
#include "pattern/pattern_drawing.h"

namespace dir5 {
namespace {

void draw_piece(const PatternPiece& piece, PatternSink& sink) {
    sink.begin_layer(PatternLayer::cut);
    sink.outline(PatternLayer::cut, piece.cut);
    sink.end_layer(PatternLayer::cut);

    sink.begin_layer(PatternLayer::draw);
    sink.outline(PatternLayer::draw, piece.draw);
    for (const PatternLine& line : piece.draw_lines) {
        sink.line(PatternLayer::draw, line);
    }
    sink.end_layer(PatternLayer::draw);

    sink.begin_layer(PatternLayer::mark);
    for (const PatternLine& line : piece.marks) {
        sink.line(PatternLayer::mark, line);
    }
    for (const AttachmentMark& mark : piece.attachments) {
        sink.mark(PatternLayer::mark, mark);
    }
    sink.end_layer(PatternLayer::mark);

    // The labels of the marks before the piece's words: the order the pattern's files have
    // always been written in.
    sink.begin_layer(PatternLayer::text);
    for (const AttachmentMark& mark : piece.attachments) {
        sink.text(PatternLayer::text,
                  {.at = mark.label_at, .height = mark.label_height, .text = mark.label});
    }
    for (const PatternText& text : piece.texts) {
        sink.text(PatternLayer::text, text);
    }
    sink.end_layer(PatternLayer::text);
}

} // namespace

void draw_pattern(const SailPattern& pattern, PatternSink& sink) {
    for (const PatternPiece& piece : pattern.pieces) {
        sink.begin_piece(piece);
        draw_piece(piece, sink);
        sink.end_piece(piece);
    }
}

} // namespace dir5
