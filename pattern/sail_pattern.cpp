// Building the sail's pattern from the planform as shown.
#include "pattern/sail_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/arithmetic_failure.h"
#include "model/shown_numbers.h"

namespace dir5 {
namespace {

// The look of the marks, in mm: big enough to find on cloth, small beside the smallest kite.
constexpr double cross_half = 5;  // each arm of an attachment cross
constexpr double mark_text = 8;   // the height of an attachment label
constexpr double piece_text = 15; // the height of a piece's labels
constexpr double arrow_head = 15; // the length of a grain arrow's head
constexpr double arrow_half = 5;  // half the width of its head
constexpr double tick_half = 5;   // the tick that ends the T mark
constexpr double margin = 10;     // around the layout
constexpr double piece_gap = 20;  // between the cut lines of neighbouring pieces
// The band's triangles reach into the band as far as the planform drawing shows them: seven
// tenths of its depth.
constexpr double triangle_reach = 0.7;

const Decimal ten = Decimal::from_int(10);

double positive(const Decimal& value, const char* what) {
    const double v = value.to_double();
    if (!(v > 0)) {
        throw ArithmeticFailure(std::string("the sail cannot be cut with ") + what + " of 0");
    }
    return v;
}

PatternPoint at(PatternPoint p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

// The numbers of the geometry, in mm, as doubles.
struct Sizes {
    double A, B, C, D, H, K, L, M, N, T;
    double F, G;
    // The wing's tip seen from its root: `tip_out` square to the root, `tip_y` above the
    // tail.
    double tip_out, tip_y;
    double seam, hem;
};

// The three edges of a wing, root, F and G, close its triangle: the tip lies at F from the
// nose and G from the tail. Built from its edges, the wing's cloth has the lengths the builder
// measures; C and D, the same point seen square from the root, are marked on it.
void place_tip(Sizes& s) {
    const double d = (s.F * s.F + s.A * s.A - s.G * s.G) / (2 * s.A);
    const double square = s.F * s.F - d * d;
    if (!(square > 0)) {
        throw ArithmeticFailure("the wing's edges F and G do not close a triangle over its root");
    }
    s.tip_out = std::sqrt(square);
    s.tip_y = s.A - d;
}

// The attachment point with its label, and its cross among the piece's marks.
void add_cross(PatternPiece& piece, const std::string& label, PatternPoint p, PatternPoint text) {
    piece.attachments.push_back(
        {.label = label, .at = p, .label_at = text, .label_height = mark_text});
    piece.marks.push_back({at(p, -cross_half, 0), at(p, cross_half, 0)});
    piece.marks.push_back({at(p, 0, -cross_half), at(p, 0, cross_half)});
}

// A double-headed arrow along A, the warp of the cloth, from `low` up to `high`.
void add_grain_arrow(PatternPiece& piece, double x, double low, double high) {
    piece.marks.push_back({{x, low}, {x, high}});
    for (double side : {-1.0, 1.0}) {
        piece.marks.push_back({{x, high}, {x + side * arrow_half, high - arrow_head}});
        piece.marks.push_back({{x, low}, {x + side * arrow_half, low + arrow_head}});
    }
}

void add_piece_texts(PatternPiece& piece, const std::string& size, PatternPoint p) {
    piece.texts.push_back({p, piece_text, size});
    piece.texts.push_back({at(p, 0, -1.5 * piece_text), piece_text, piece.name});
    piece.texts.push_back({at(p, 0, -3 * piece_text), piece_text, piece.cut_count});
}

// The distances along the canopy from the centre point to each line's point, in mm, as the
// solved profiles hold them.
template <typename Row> std::vector<double> canopy_distances(const Row& row) {
    std::vector<double> distance;
    double sum = 0;
    for (size_t i = 1; i <= Row::last_point; ++i) {
        sum += row.seg[i] * 10;
        if (i >= Row::first_point) {
            distance.push_back(sum);
        }
    }
    return distance;
}

// The centre panel's marks, its lower left corner (the left end of the tail) at (x0, 0): the
// band across the nose end, its triangles, T, the A points down the centre line, the grain.
void add_centre_marks(PatternPiece& piece, const Sizes& s, double x0,
                      const std::vector<double>& A_distance) {
    const double band = s.A - s.H;
    piece.draw_lines.push_back({{x0, band}, {x0 + s.B, band}});
    // Four triangles on the band, their bases on the nose edge at L, 2L, 3L and 4L.
    for (int t = 1; t <= 4; ++t) {
        const double x = x0 + t * s.L;
        const PatternPoint apex{x, s.A - triangle_reach * s.H};
        piece.marks.push_back({{x - s.K / 2, s.A}, apex});
        piece.marks.push_back({apex, {x + s.K / 2, s.A}});
    }
    // T along the inner edge of the band, up to the right side, ended by a tick.
    const PatternPoint t_from{x0 + s.B - s.T, band};
    piece.marks.push_back({t_from, {x0 + s.B, band}});
    piece.marks.push_back({at(t_from, 0, -tick_half), at(t_from, 0, tick_half)});
    const double centre = x0 + s.B / 2;
    for (size_t k = 0; k < A_distance.size(); ++k) {
        const PatternPoint p{centre, s.A - A_distance[k]};
        add_cross(piece, "A" + std::to_string(k + 1), p, at(p, cross_half + 1, 1));
    }
    add_grain_arrow(piece, x0 + s.B / 4, 0.2 * s.A, 0.8 * s.A);
}

// A wing's marks, its root on x = root_x, the tip to the right (side 1) or left (side -1): the
// B points along F, the nose triangle, C at D from the nose, the grain.
void add_wing_marks(PatternPiece& piece, const Sizes& s, double root_x, double side,
                    const std::vector<double>& B_distance) {
    const PatternPoint nose{root_x, s.A};
    const PatternPoint tip{root_x + side * s.tip_out, s.tip_y};
    const double ex = (tip.x - nose.x) / s.F;
    const double ey = (tip.y - nose.y) / s.F;
    // Square to F, into the wing (toward the tail).
    const double inward_x = side * ey;
    const double inward_y = -side * ex;
    for (size_t k = 0; k < B_distance.size(); ++k) {
        const PatternPoint p{nose.x + ex * B_distance[k], nose.y + ey * B_distance[k]};
        // The label inside the wing, clear of the cross; on the left wing it ends there.
        const double reach = 2 * cross_half + mark_text;
        PatternPoint text = at(p, inward_x * reach, inward_y * reach - mark_text / 2);
        if (side < 0) {
            text.x -= 2 * mark_text;
        }
        add_cross(piece, "B" + std::to_string(k + 1), p, text);
    }
    // The small nose triangle: M along F from the nose, N down the root.
    piece.marks.push_back({{nose.x + ex * s.M, nose.y + ey * s.M}, {root_x, s.A - s.N}});
    // C, square to the root from the point at D from the nose, toward the tip.
    piece.marks.push_back({{root_x, s.A - s.D}, {root_x + side * s.C, s.A - s.D}});
    // The grain along the root, a third of the way out to the tip.
    const double x = s.tip_out / 3;
    const double low = s.tip_y * x / s.tip_out;
    const double high = s.A - (s.A - s.tip_y) * x / s.tip_out;
    add_grain_arrow(piece, root_x + side * x, low + 0.2 * (high - low), high - 0.2 * (high - low));
}

PatternPiece centre_panel(const Sizes& s, const std::string& size,
                          const std::vector<double>& A_distance) {
    PatternPiece piece;
    piece.name = "centre panel";
    piece.cut_count = "cut 1";
    piece.draw = {{0, 0}, {s.B, 0}, {s.B, s.A}, {0, s.A}};
    piece.edges = {{"tail", EdgeKind::hem, s.hem},
                   {"right root", EdgeKind::seam, s.seam},
                   {"nose", EdgeKind::hem, s.hem},
                   {"left root", EdgeKind::seam, s.seam}};
    add_centre_marks(piece, s, 0, A_distance);
    add_piece_texts(piece, size, {0.55 * s.B, 0.45 * s.A});
    return piece;
}

PatternPiece wing(const Sizes& s, const std::string& size, double side,
                  const std::vector<double>& B_distance) {
    PatternPiece piece;
    const PatternPoint tail{0, 0};
    const PatternPoint nose{0, s.A};
    const PatternPoint tip{side * s.tip_out, s.tip_y};
    if (side > 0) {
        piece.name = "right wing";
        piece.cut_count = "cut 1";
        piece.draw = {tail, tip, nose};
        piece.edges = {{"G", EdgeKind::hem, s.hem},
                       {"F", EdgeKind::hem, s.hem},
                       {"root", EdgeKind::seam, s.seam}};
    } else {
        piece.name = "left wing";
        piece.cut_count = "cut 1 mirrored";
        piece.draw = {tail, nose, tip};
        piece.edges = {{"root", EdgeKind::seam, s.seam},
                       {"F", EdgeKind::hem, s.hem},
                       {"G", EdgeKind::hem, s.hem}};
    }
    add_wing_marks(piece, s, 0, side, B_distance);
    // The labels about the middle of the wing, nearer the root where it is widest.
    const double x = side * s.tip_out / 4;
    add_piece_texts(piece, size, {side > 0 ? x : x - 10 * piece_text, 0.55 * s.A});
    return piece;
}

PatternPiece one_piece(const Sizes& s, const std::string& size,
                       const std::vector<double>& A_distance,
                       const std::vector<double>& B_distance) {
    PatternPiece piece;
    piece.name = "sail";
    piece.cut_count = "cut 1";
    const double left = s.tip_out; // the centre panel starts where the left wing's root runs
    const double right = left + s.B;
    piece.draw = {{left, 0},    {right, 0},  {right + s.tip_out, s.tip_y},
                  {right, s.A}, {left, s.A}, {0, s.tip_y}};
    piece.edges = {{"tail", EdgeKind::hem, s.hem},    {"right G", EdgeKind::hem, s.hem},
                   {"right F", EdgeKind::hem, s.hem}, {"nose", EdgeKind::hem, s.hem},
                   {"left F", EdgeKind::hem, s.hem},  {"left G", EdgeKind::hem, s.hem}};
    add_centre_marks(piece, s, left, A_distance);
    add_wing_marks(piece, s, right, 1, B_distance);
    add_wing_marks(piece, s, left, -1, B_distance);
    add_piece_texts(piece, size, {left + 0.55 * s.B, 0.45 * s.A});
    return piece;
}

void finish(PatternPiece& piece) {
    std::vector<double> allowance;
    allowance.reserve(piece.edges.size());
    for (const PatternEdge& edge : piece.edges) {
        allowance.push_back(edge.allowance);
    }
    piece.cut = offset_outline(piece.draw, allowance);
}

void move(PatternPiece& piece, double dx, double dy) {
    auto shift = [&](PatternPoint& p) {
        p.x += dx;
        p.y += dy;
    };
    for (auto* points : {&piece.draw, &piece.cut}) {
        std::for_each(points->begin(), points->end(), shift);
    }
    for (auto* lines : {&piece.draw_lines, &piece.marks}) {
        for (PatternLine& line : *lines) {
            shift(line.from);
            shift(line.to);
        }
    }
    for (AttachmentMark& mark : piece.attachments) {
        shift(mark.at);
        shift(mark.label_at);
    }
    for (PatternText& text : piece.texts) {
        shift(text.at);
    }
}

double allowance_mm(const Decimal& value, const char* what) {
    const double v = value.to_double();
    if (value.is_negative()) {
        throw ArithmeticFailure(std::string("the ") + what + " cannot be negative");
    }
    return v;
}

} // namespace

PatternDimensions pattern_dimensions(const DesignState& state) {
    const ShownNumbers shown = shown_numbers(state);
    // In the order of the letters, so that the first one that shows no number is named; the
    // elements of a braced list are taken from left to right.
    const auto mm = [&](FieldId id) { return shown.letter_or_fail(id) * ten; };
    return {.A = mm(FieldId::A),
            .B = mm(FieldId::B),
            .C = mm(FieldId::C),
            .D = mm(FieldId::D),
            .E = mm(FieldId::E),
            .F = mm(FieldId::F),
            .G = mm(FieldId::G),
            .H = mm(FieldId::H),
            .K = mm(FieldId::K),
            .L = mm(FieldId::L),
            .M = mm(FieldId::M),
            .N = mm(FieldId::N),
            .T = mm(FieldId::T)};
}

SailPattern build_sail_pattern(const DesignState& state) {
    return build_sail_pattern(state, state.cut_allowances.sail);
}

SailPattern build_sail_pattern(const DesignState& state, const SailAllowances& allowances) {
    SailPattern pattern;
    pattern.layout = allowances.one_piece ? PatternLayout::one_piece : PatternLayout::three_pieces;
    pattern.dimensions = pattern_dimensions(state);
    pattern.seam_allowance = allowances.seam_allowance;
    pattern.hem_allowance = allowances.hem_allowance;
    pattern.unit = state.cut_allowances.unit;

    // The size as the field shows it, written with "." whatever the locale, as every number of
    // the pattern's files is.
    pattern.size =
        "A = " + (pattern.dimensions.A / ten).format(DecimalFormat::two_decimals, '.') + " cm";
    const PatternDimensions& d = pattern.dimensions;
    Sizes s{};
    // The wing's root is sewn to the whole side of the centre panel, so it is A long (D + E
    // shows the same length but for the rounding of its two letters).
    s.A = positive(d.A, "A");
    s.B = positive(d.B, "B");
    s.C = positive(d.C, "C");
    s.D = positive(d.D, "D");
    s.F = positive(d.F, "F");
    s.G = positive(d.G, "G");
    s.H = positive(d.H, "H");
    s.K = positive(d.K, "K");
    s.L = positive(d.L, "L");
    s.M = positive(d.M, "M");
    s.N = positive(d.N, "N");
    s.T = positive(d.T, "T");
    s.seam = allowance_mm(allowances.seam_allowance, "seam allowance");
    s.hem = allowance_mm(allowances.hem_allowance, "hem allowance");
    place_tip(s);

    const std::vector<double> A_distance = canopy_distances(state.solution.A);
    const std::vector<double> B_distance = canopy_distances(state.solution.B);
    if (allowances.one_piece) {
        pattern.pieces.push_back(one_piece(s, pattern.size, A_distance, B_distance));
    } else {
        pattern.pieces.push_back(wing(s, pattern.size, -1, B_distance));
        pattern.pieces.push_back(centre_panel(s, pattern.size, A_distance));
        pattern.pieces.push_back(wing(s, pattern.size, 1, B_distance));
    }

    // Side by side from the left, each piece's cut line a gap from its neighbour's.
    double x = margin;
    double top = 0;
    for (PatternPiece& piece : pattern.pieces) {
        finish(piece);
        double low_x = piece.cut[0].x, low_y = piece.cut[0].y;
        double high_x = low_x, high_y = low_y;
        for (const PatternPoint& p : piece.cut) {
            low_x = std::min(low_x, p.x);
            low_y = std::min(low_y, p.y);
            high_x = std::max(high_x, p.x);
            high_y = std::max(high_y, p.y);
        }
        move(piece, x - low_x, margin - low_y);
        x += high_x - low_x + piece_gap;
        top = std::max(top, high_y - low_y);
    }
    pattern.width = x - piece_gap + margin;
    pattern.height = top + 2 * margin;
    return pattern;
}

} // namespace dir5
