// The sail's pattern of a design: pieces, edge lengths, allowances, marks and layout.
#include "pattern/sail_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/arithmetic_failure.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

double length(PatternPoint a, PatternPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Edge i runs from corner i to corner i + 1, and the modulo closes the outline from the last
// corner back to the first. The result therefore lines up index for index with the piece's edges.
std::vector<double> edge_lengths(const PatternPiece& piece) {
    std::vector<double> lengths;
    for (size_t i = 0; i < piece.draw.size(); ++i) {
        lengths.push_back(length(piece.draw[i], piece.draw[(i + 1) % piece.draw.size()]));
    }
    return lengths;
}

// The fatal size check leaves this helper but not the calling test; it keeps the loop from reading
// past the shorter list.
void expect_lengths(const PatternPiece& piece, const std::vector<double>& expected) {
    const std::vector<double> lengths = edge_lengths(piece);
    ASSERT_EQ(lengths.size(), expected.size()) << piece.name;
    for (size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_NEAR(lengths[i], expected[i], 1e-6) << piece.name << " edge " << i;
    }
}

// With no allowance the cut line equals the draw line, so a test can check the bare geometry and
// the margins without any offset in the numbers.
SailAllowances none(bool one_piece = false) {
    return {Decimal::from_int(0), Decimal::from_int(0), one_piece};
}

// These are the rounded letters. The pattern works out the wing's tip from A, F and G instead,
// which is why C is 1060.7 and E 439.3 here while the pieces below have 1060.698 and 439.378.
TEST(PatternDimensions, AreTheShownLettersInMillimetresUnderEitherSeparator) {
    for (char separator : {'.', ','}) {
        StartedDesign d(separator);
        const PatternDimensions mm = pattern_dimensions(d.design.state());
        EXPECT_EQ(mm.A.plain('.'), "1500");
        EXPECT_EQ(mm.B.plain('.'), "750");
        EXPECT_EQ(mm.C.plain('.'), "1060.7");
        EXPECT_EQ(mm.D.plain('.'), "1060.7");
        EXPECT_EQ(mm.E.plain('.'), "439.3");
        EXPECT_EQ(mm.F.plain('.'), "1500");
        EXPECT_EQ(mm.G.plain('.'), "1148.1");
        EXPECT_EQ(mm.H.plain('.'), "130.5");
        EXPECT_EQ(mm.K.plain('.'), "33");
        EXPECT_EQ(mm.L.plain('.'), "150");
        EXPECT_EQ(mm.M.plain('.'), "124.5");
        EXPECT_EQ(mm.N.plain('.'), "54");
        EXPECT_EQ(mm.T.plain('.'), "60");
    }
}

TEST(SailPattern, ThreePiecesHaveThePlanformsEdgesAndSeamsAtTheRoots) {
    StartedDesign d;
    const SailPattern p = build_sail_pattern(d.design.state(), none());
    ASSERT_EQ(p.pieces.size(), 3u);
    EXPECT_EQ(p.pieces[0].name, "left wing");
    EXPECT_EQ(p.pieces[0].cut_count, "cut 1 mirrored");
    EXPECT_EQ(p.pieces[1].name, "centre panel");
    EXPECT_EQ(p.pieces[1].cut_count, "cut 1");
    EXPECT_EQ(p.pieces[2].name, "right wing");
    EXPECT_EQ(p.pieces[2].cut_count, "cut 1");
    // Both wings start at the tail end of the root and run round the same way, so their edge
    // orders differ: the left has root, F, G and the right has G, F, root.
    expect_lengths(p.pieces[0], {1500, 1500, 1148.1});
    expect_lengths(p.pieces[1], {750, 1500, 750, 1500});
    expect_lengths(p.pieces[2], {1148.1, 1500, 1500});
    EXPECT_EQ(p.pieces[1].edges[1].name, "right root");
    EXPECT_EQ(p.pieces[1].edges[1].kind, EdgeKind::seam);
    EXPECT_EQ(p.pieces[1].edges[0].kind, EdgeKind::hem);
    EXPECT_EQ(p.pieces[2].edges[2].name, "root");
    EXPECT_EQ(p.pieces[2].edges[2].kind, EdgeKind::seam);
    EXPECT_EQ(p.pieces[2].edges[1].name, "F");
    EXPECT_EQ(p.pieces[2].edges[1].kind, EdgeKind::hem);
    for (const PatternPiece& piece : p.pieces) {
        EXPECT_EQ(piece.cut, piece.draw) << piece.name;
        // Needed before the index below: size() is unsigned, and with fewer than three texts the
        // subtraction would wrap to a huge index.
        ASSERT_EQ(piece.texts.size() >= 3, true);
        EXPECT_EQ(piece.texts[piece.texts.size() - 3].text, "A = 150.00 cm");
    }
    // Side by side: 10 margin, the left wing's 1060.698 out to its tip, 20, the panel's 750,
    // 20, the right wing, 10.
    EXPECT_NEAR(p.width, 2931.39642439056, 1e-6);
    EXPECT_NEAR(p.height, 1520, 1e-9);
    // The panel's lower left corner: 10 margin + 1060.698 for the left wing + 20 gap.
    EXPECT_NEAR(p.pieces[1].draw[0].x, 1090.69821219528, 1e-6);
    EXPECT_NEAR(p.pieces[1].draw[0].y, 10, 1e-9);
    // The right wing's tip: the F and G edges meet 1060.698 out from the root, 439.378 above
    // the tail.
    EXPECT_NEAR(p.pieces[2].draw[1].x - p.pieces[2].draw[0].x, 1060.69821219528, 1e-6);
    // With the root upright, the height follows from the three edges: (1148.1² + 1500² - 1500²) /
    // (2 x 1500) = 439.37787.
    EXPECT_NEAR(p.pieces[2].draw[1].y - p.pieces[2].draw[0].y, 439.37787, 1e-6);
}

TEST(SailPattern, AllowancesGoOutwardBySeamAndHem) {
    StartedDesign d;
    // Without a second argument the design's own allowances are used.
    const SailPattern p = build_sail_pattern(d.design.state());
    EXPECT_EQ(p.seam_allowance.plain('.'), "10");
    EXPECT_EQ(p.hem_allowance.plain('.'), "15");
    const PatternPiece& panel = p.pieces[1];
    const PatternPoint o = panel.draw[0];
    // Measured from the panel's lower left draw corner: the 750 wide sides are seams and move out
    // by 10, the tail and nose are hems and move out by 15, hence 760 and 1515.
    const std::vector<PatternPoint> expected{{-10, -15}, {760, -15}, {760, 1515}, {-10, 1515}};
    ASSERT_EQ(panel.cut.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(panel.cut[i].x - o.x, expected[i].x, 1e-9);
        EXPECT_NEAR(panel.cut[i].y - o.y, expected[i].y, 1e-9);
    }
    // The wing's nose is sharper than 60 degrees: its mitre is clipped into two points.
    EXPECT_EQ(p.pieces[2].cut.size(), 4u);
    // The cut lines keep the pieces apart.
    for (size_t k = 0; k + 1 < p.pieces.size(); ++k) {
        double right_of_this = -1e9, left_of_next = 1e9;
        for (const PatternPoint& q : p.pieces[k].cut) {
            right_of_this = std::max(right_of_this, q.x);
        }
        for (const PatternPoint& q : p.pieces[k + 1].cut) {
            left_of_next = std::min(left_of_next, q.x);
        }
        // The gap of 20 lies between cut lines, so allowances push the draw lines further apart:
        // 10 + 20 + 10 = 40 between a wing's root and the panel.
        EXPECT_NEAR(left_of_next - right_of_this, 20, 1e-9);
    }
}

TEST(SailPattern, AttachmentMarksStandAtTheSolversCanopyDistances) {
    StartedDesign d;
    const SailPattern p = build_sail_pattern(d.design.state(), none());
    const PatternPiece& panel = p.pieces[1];
    const PatternPoint o = panel.draw[0];
    // From the nose: the band H, then A-A, 2 A-A, ... down to 12 A-A at the tail.
    const std::vector<double> from_tail{1369.5, 1250, 1125, 1000, 875, 750,
                                        625,    500,  375,  250,  125, 0};
    ASSERT_EQ(panel.attachments.size(), 12u);
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(panel.attachments[k].label, "A" + std::to_string(k + 1));
        // Half the panel's width of 750: the A marks stand on its centre line.
        EXPECT_NEAR(panel.attachments[k].at.x - o.x, 375, 1e-9);
        EXPECT_NEAR(panel.attachments[k].at.y - o.y, from_tail[k], 1e-9);
    }
    // Along F from the nose: B-B less half the nose triangle and half the band, then B-B.
    const std::vector<double> from_nose{157.75, 407.75, 657.75, 907.75, 1157.75, 1407.75};
    for (size_t w : {0u, 2u}) {
        const PatternPiece& wing = p.pieces[w];
        const PatternPoint nose = w == 2 ? wing.draw[2] : wing.draw[1];
        const PatternPoint tip = w == 2 ? wing.draw[1] : wing.draw[2];
        ASSERT_EQ(wing.attachments.size(), 6u);
        for (size_t k = 0; k < 6; ++k) {
            const PatternPoint b = wing.attachments[k].at;
            EXPECT_EQ(wing.attachments[k].label, "B" + std::to_string(k + 1));
            EXPECT_NEAR(length(nose, b), from_nose[k], 1e-6);
            // The two distances add up to the length of F only if the mark lies on the straight
            // line from nose to tip, so this catches a mark beside the edge.
            EXPECT_NEAR(length(nose, b) + length(b, tip), 1500, 1e-6);
        }
    }
}

TEST(SailPattern, OnePieceAtTwiceTheSizeHasNoSeam) {
    StartedDesign d;
    d.type(FieldId::A, "300.00");
    const SailPattern p = build_sail_pattern(d.design.state(), none(true));
    ASSERT_EQ(p.pieces.size(), 1u);
    const PatternPiece& sail = p.pieces[0];
    EXPECT_EQ(sail.name, "sail");
    // Starts at the tail and goes round: tail, right G, right F, nose, left F, left G. The roots
    // now lie inside the piece, so they are no edges and leave no seam.
    expect_lengths(sail, {1500, 2296.2, 3000, 1500, 3000, 2296.2});
    for (const PatternEdge& edge : sail.edges) {
        EXPECT_EQ(edge.kind, EdgeKind::hem) << edge.name;
    }
    // Each half carries 12 A marks and 6 B marks.
    EXPECT_EQ(sail.attachments.size(), 24u);
    EXPECT_EQ(sail.attachments[0].label, "A1");
    // H doubles with the kite: 3000 - 2 x 130.5 = 2739 above the tail.
    EXPECT_NEAR(sail.attachments[0].at.y - sail.draw[0].y, 2739, 1e-9);
    // Mark 12 is the first B mark, on the right F edge. It lies 2 x 157.75 = 315.5 from the nose
    // corner, draw[3], towards the tip, draw[2], so its x offset is that share of the edge's.
    EXPECT_NEAR(sail.attachments[12].at.x - sail.draw[3].x,
                315.5 * (sail.draw[2].x - sail.draw[3].x) / 3000, 1e-6);
    // 10 + 2 x 2121.396 + 1500 + 10; there are no gaps between pieces to add.
    EXPECT_NEAR(p.width, 5762.79284878112, 1e-6);
    EXPECT_NEAR(p.height, 3020, 1e-9);
    EXPECT_EQ(sail.texts[sail.texts.size() - 3].text, "A = 300.00 cm");
}

// A mark holds its label once: the pieces' texts are only their own three words, and each
// attachment says where its 8 mm label stands beside its cross.
TEST(SailPattern, AnAttachmentHoldsItsLabelAndThePieceOnlyItsOwnWords) {
    StartedDesign d;
    for (bool one_piece : {false, true}) {
        const SailPattern p = build_sail_pattern(d.design.state(), none(one_piece));
        for (const PatternPiece& piece : p.pieces) {
            ASSERT_EQ(piece.texts.size(), 3u) << piece.name;
            EXPECT_EQ(piece.texts[1].text, piece.name);
            EXPECT_EQ(piece.texts[2].text, piece.cut_count);
            for (const AttachmentMark& mark : piece.attachments) {
                EXPECT_EQ(mark.label_height, 8) << mark.label;
            }
        }
    }
    const SailPattern p = build_sail_pattern(d.design.state(), none());
    // On the panel, 6 mm right of the cross's centre and 1 mm above it.
    for (const AttachmentMark& mark : p.pieces[1].attachments) {
        EXPECT_NEAR(mark.label_at.x - mark.at.x, 6, 1e-9) << mark.label;
        EXPECT_NEAR(mark.label_at.y - mark.at.y, 1, 1e-9) << mark.label;
    }
    // On a wing, 18 mm in from F, square to it, and half the label's height lower; on the
    // left wing the label ends there, 16 mm further left. F runs from the nose down to the
    // tip at (1060.698, -1060.622) from it, so square to it inward is (-0.70708, -0.70713)
    // on the right wing and (0.70708, -0.70713) on the left.
    const struct {
        size_t piece;
        double dx, dy;
    } wings[] = {{2, -12.72746, -16.72843}, {0, 12.72746 - 16, -16.72843}};
    for (const auto& w : wings) {
        for (const AttachmentMark& mark : p.pieces[w.piece].attachments) {
            EXPECT_NEAR(mark.label_at.x - mark.at.x, w.dx, 1e-4) << w.piece << mark.label;
            EXPECT_NEAR(mark.label_at.y - mark.at.y, w.dy, 1e-4) << w.piece << mark.label;
        }
    }
}

// The first letter that shows no number is named, as the planform lists them.
TEST(SailPattern, ALetterThatShowsNoNumberIsNamed) {
    StartedDesign d;
    DesignState state = d.design.state();
    state.planform.G.text = "Text1";
    state.planform.T.text = "";
    try {
        build_sail_pattern(state);
        ADD_FAILURE() << "no failure";
    } catch (const ArithmeticFailure& failure) {
        EXPECT_STREQ(failure.what(), "the planform's G shows no number");
    }
    state.planform.C.text = "1O6.07";
    try {
        pattern_dimensions(state);
        ADD_FAILURE() << "no failure";
    } catch (const ArithmeticFailure& failure) {
        EXPECT_STREQ(failure.what(), "the planform's C shows no number");
    }
    // I is not drawn on the cloth: the pattern does not ask for it.
    state = d.design.state();
    state.planform.I.text = "Text1";
    EXPECT_EQ(pattern_dimensions(state).A.plain('.'), "1500");
}

TEST(SailPattern, ADesignThatCannotBeCutIsAFailure) {
    StartedDesign d;
    DesignState no_number = d.design.state();
    no_number.planform.G.text = "Text1";
    EXPECT_THROW(build_sail_pattern(no_number), ArithmeticFailure);
    DesignState open_wing = d.design.state();
    // 400.00 cm is 4000 mm, more than the 3000 that the root and F can span together.
    open_wing.planform.G.text = "400.00";
    EXPECT_THROW(build_sail_pattern(open_wing), ArithmeticFailure);
    SailAllowances negative;
    negative.hem_allowance = Decimal::from_int(-1);
    // Uses the unchanged design, since the edits above were made on copies, so the negative hem is
    // the one cause left for the failure.
    EXPECT_THROW(build_sail_pattern(d.design.state(), negative), ArithmeticFailure);
}

} // namespace
} // namespace dir5
