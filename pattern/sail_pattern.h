// The sail's 1:1 cutting pattern: its pieces, their draw and cut lines, marks and labels.
#pragma once

#include <string>
#include <vector>

#include "model/decimal.h"
#include "model/design_state.h"
#include "model/workshop_units.h"
#include "pattern/outline_offset.h"

namespace dir5 {

// A seam joins two pieces and takes the seam allowance on each of them; a free edge is
// hemmed and takes the hem allowance.
enum class EdgeKind { seam, hem };

struct PatternEdge {
    std::string name; // "nose", "tail", "root", "left root", "F", "left G", ...
    EdgeKind kind = EdgeKind::hem;
    double allowance = 0; // mm of cloth beyond the draw line
    bool operator==(const PatternEdge&) const = default;
};

struct PatternLine {
    PatternPoint from;
    PatternPoint to;
    bool operator==(const PatternLine&) const = default;
};

// A label standing on the layout, from its lower left corner; `height` in mm.
struct PatternText {
    PatternPoint at;
    double height = 0;
    std::string text;
    bool operator==(const PatternText&) const = default;
};

// Where a bridle line is sewn on: "A1".."A12" on the centre line of the centre panel, "B1".."B6"
// on each wing's F edge. The mark holds its label, the one copy every drawing writes: from
// `label_at`, its lower left corner, `label_height` mm high, clear of the cross.
struct AttachmentMark {
    std::string label;
    PatternPoint at;
    PatternPoint label_at;
    double label_height = 0;
    bool operator==(const AttachmentMark&) const = default;
};

// One piece of cloth. Everything is in layout coordinates, in mm.
struct PatternPiece {
    std::string name;      // "centre panel", "left wing", "right wing", or "sail" in one piece
    std::string cut_count; // "cut 1", or "cut 1 mirrored" for the wing that is the other's mirror
    // The seam line, closed and counter-clockwise; edge i runs from draw[i] to draw[i + 1],
    // the last one back to draw[0].
    std::vector<PatternPoint> draw;
    std::vector<PatternEdge> edges;
    // Where the scissors go: the draw outline with every edge's allowance added outward.
    std::vector<PatternPoint> cut;
    // Lines the builder sews or folds along inside the piece: the inner edge of the band.
    std::vector<PatternLine> draw_lines;
    // Marks drawn on the cloth: the crosses of the attachment points, the band's triangles,
    // T, C, the nose triangle and the grain arrow.
    std::vector<PatternLine> marks;
    std::vector<AttachmentMark> attachments;
    // The piece's own words: the size, its name and how many to cut (the attachments'
    // labels are theirs, not here).
    std::vector<PatternText> texts;
    bool operator==(const PatternPiece&) const = default;
};

enum class PatternLayout {
    three_pieces, // the centre panel and the two wings, joined by the root seams
    one_piece,    // the whole sail in one, no root seam
};

// The planform as the fields show it, in mm (the shown cm times ten, exactly).
struct PatternDimensions {
    Decimal A, B, C, D, E, F, G, H, K, L, M, N, T;
    bool operator==(const PatternDimensions&) const = default;
};

struct SailPattern {
    PatternLayout layout = PatternLayout::three_pieces;
    PatternDimensions dimensions;
    Decimal seam_allowance;
    Decimal hem_allowance;
    std::string size; // "A = 150.00 cm", as the field shows A, with "."
    // Left to right, side by side, their cut lines apart.
    std::vector<PatternPiece> pieces;
    // The whole layout, from (0, 0) at its lower left, in mm.
    double width = 0;
    double height = 0;
    // The workshop's unit, which the pattern's files draw in; the layout stays in mm.
    WorkshopUnit unit = WorkshopUnit::cm;
    bool operator==(const SailPattern&) const = default;
};

// The shown planform in mm; ArithmeticFailure for a field that shows no number.
PatternDimensions pattern_dimensions(const DesignState& state);

// The pattern of the design as shown, with the allowances and the layout of its
// `cut_allowances.sail`. The attachment marks stand at the canopy distances of the design's
// solved profiles. ArithmeticFailure when a dimension shows no number, is not positive, or the
// wing's edges do not close a triangle, or an allowance is negative.
SailPattern build_sail_pattern(const DesignState& state);

// The same, with allowances and layout given.
SailPattern build_sail_pattern(const DesignState& state, const SailAllowances& allowances);

} // namespace dir5
