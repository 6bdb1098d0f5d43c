// The drawing walk of the sail pattern, seen through a sink that records every call.
#include "pattern/pattern_drawing.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

const char* layer_name(PatternLayer layer) {
    switch (layer) {
    case PatternLayer::cut:
        return "cut";
    case PatternLayer::draw:
        return "draw";
    case PatternLayer::mark:
        return "mark";
    case PatternLayer::text:
        return "text";
    }
    return "?";
}

std::string point(PatternPoint p) {
    std::ostringstream out;
    out << '(' << p.x << ',' << p.y << ')';
    return out.str();
}

// Every call as one line of words, with its layer, in the order the walk makes them.
class RecordingSink : public PatternSink {
public:
    void begin_piece(const PatternPiece& piece) override { add("begin piece " + piece.name); }
    void end_piece(const PatternPiece& piece) override { add("end piece " + piece.name); }
    void begin_layer(PatternLayer layer) override {
        add(std::string("begin ") + layer_name(layer));
    }
    void end_layer(PatternLayer layer) override { add(std::string("end ") + layer_name(layer)); }
    void outline(PatternLayer layer, const std::vector<PatternPoint>& points) override {
        std::string call = std::string("outline ") + layer_name(layer);
        for (const PatternPoint& p : points) {
            call += " " + point(p);
        }
        add(call);
    }
    void line(PatternLayer layer, const PatternLine& line) override {
        add(std::string("line ") + layer_name(layer) + " " + point(line.from) + "-" +
            point(line.to));
    }
    void text(PatternLayer layer, const PatternText& text) override {
        std::ostringstream call;
        call << "text " << layer_name(layer) << " " << text.text << " " << point(text.at) << " "
             << text.height;
        add(call.str());
    }
    void mark(PatternLayer layer, const AttachmentMark& mark) override {
        add(std::string("mark ") + layer_name(layer) + " " + mark.label + " " + point(mark.at));
    }

    std::vector<std::string> calls;

private:
    void add(const std::string& call) { calls.push_back(call); }
};

// Two small pieces written out by hand: the first with something on every layer, the second
// with nothing to draw but its outlines.
SailPattern two_pieces() {
    PatternPiece panel;
    panel.name = "panel";
    panel.cut = {{0, 0}, {40, 0}, {40, 60}, {0, 60}};
    panel.draw = {{5, 5}, {35, 5}, {35, 55}, {5, 55}};
    panel.draw_lines = {{{5, 50}, {35, 50}}};
    panel.marks = {{{15, 30}, {25, 30}}, {{20, 25}, {20, 35}}, {{30, 10}, {30, 20}}};
    panel.attachments = {
        {.label = "A1", .at = {20, 30}, .label_at = {26, 31}, .label_height = 8},
        {.label = "A2", .at = {20, 12}, .label_at = {26, 13}, .label_height = 8},
    };
    panel.texts = {{.at = {8, 40}, .height = 15, .text = "panel"},
                   {.at = {8, 20}, .height = 15, .text = "cut 1"}};
    PatternPiece tab;
    tab.name = "tab";
    tab.cut = {{60, 0}, {80, 0}, {70, 20}};
    tab.draw = {{62, 1}, {78, 1}, {70, 18}};
    SailPattern pattern;
    pattern.pieces = {panel, tab};
    return pattern;
}

TEST(PatternDrawing, WalksEachPieceLayerByLayerInItsOrder) {
    RecordingSink sink;
    draw_pattern(two_pieces(), sink);
    const std::vector<std::string> expected{
        "begin piece panel",
        "begin cut",
        "outline cut (0,0) (40,0) (40,60) (0,60)",
        "end cut",
        "begin draw",
        "outline draw (5,5) (35,5) (35,55) (5,55)",
        "line draw (5,50)-(35,50)",
        "end draw",
        "begin mark",
        "line mark (15,30)-(25,30)",
        "line mark (20,25)-(20,35)",
        "line mark (30,10)-(30,20)",
        "mark mark A1 (20,30)",
        "mark mark A2 (20,12)",
        "end mark",
        "begin text",
        "text text A1 (26,31) 8",
        "text text A2 (26,13) 8",
        "text text panel (8,40) 15",
        "text text cut 1 (8,20) 15",
        "end text",
        "end piece panel",
        // Every layer is begun and ended, even one with nothing on it: a drawing's group for
        // it stands all the same.
        "begin piece tab",
        "begin cut",
        "outline cut (60,0) (80,0) (70,20)",
        "end cut",
        "begin draw",
        "outline draw (62,1) (78,1) (70,18)",
        "end draw",
        "begin mark",
        "end mark",
        "begin text",
        "end text",
        "end piece tab",
    };
    EXPECT_EQ(sink.calls, expected);
}

TEST(PatternDrawing, AnEmptyPatternDrawsNothing) {
    RecordingSink sink;
    draw_pattern(SailPattern{}, sink);
    EXPECT_TRUE(sink.calls.empty());
}

// The words each piece of the start-up design's pattern gets, in their order: every bridle
// mark's label once, on the piece that holds the mark, then the piece's own words.
TEST(PatternDrawing, TheStartUpDesignHasEachLabelOnceOnItsPiece) {
    StartedDesign d;
    RecordingSink sink;
    draw_pattern(build_sail_pattern(d.design.state()), sink);
    std::map<std::string, std::vector<std::string>> words;
    std::map<std::string, std::map<std::string, int>> kinds; // piece, "call layer", count
    std::string piece;
    for (const std::string& call : sink.calls) {
        if (call.rfind("begin piece ", 0) == 0) {
            piece = call.substr(12);
            continue;
        }
        std::istringstream in(call);
        std::string kind, layer;
        in >> kind >> layer;
        if (kind == "begin" || kind == "end") {
            continue;
        }
        ++kinds[piece][kind + " " + layer];
        if (kind == "text") {
            // The words up to the position.
            const std::string rest = call.substr(10);
            words[piece].push_back(rest.substr(0, rest.find(" (")));
        }
    }
    const std::vector<std::string> B{"B1", "B2", "B3", "B4", "B5", "B6"};
    auto with = [](std::vector<std::string> labels, const std::vector<std::string>& own) {
        labels.insert(labels.end(), own.begin(), own.end());
        return labels;
    };
    EXPECT_EQ(words["left wing"], with(B, {"A = 150.00 cm", "left wing", "cut 1 mirrored"}));
    EXPECT_EQ(words["centre panel"],
              with({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12"},
                   {"A = 150.00 cm", "centre panel", "cut 1"}));
    EXPECT_EQ(words["right wing"], with(B, {"A = 150.00 cm", "right wing", "cut 1"}));
    // Each call on its own layer: one cut and one draw outline, the band's inner edge on the
    // draw layer, the strokes of the marks and the attachment points on the mark layer.
    // The panel's strokes: 8 for the band's triangles, 2 for T, 24 for the crosses, 5 for the
    // grain arrow; a wing's: 12 for the crosses, the nose triangle, C and the grain's 5.
    const std::map<std::string, int> wing{{"outline cut", 1},
                                          {"outline draw", 1},
                                          {"line mark", 19},
                                          {"mark mark", 6},
                                          {"text text", 9}};
    const std::map<std::string, int> panel{{"outline cut", 1}, {"outline draw", 1},
                                           {"line draw", 1},   {"line mark", 39},
                                           {"mark mark", 12},  {"text text", 15}};
    EXPECT_EQ(kinds["left wing"], wing);
    EXPECT_EQ(kinds["centre panel"], panel);
    EXPECT_EQ(kinds["right wing"], wing);
    EXPECT_EQ(kinds.size(), 3u);
}

// In one piece the labels come as the marks were placed: the A row, then the right wing's B
// row, then the left wing's, each once; the piece's words after them.
TEST(PatternDrawing, TheSailInOnePieceHasEachLabelOnceInTheOrderOfItsMarks) {
    StartedDesign d;
    RecordingSink sink;
    draw_pattern(
        build_sail_pattern(d.design.state(), {Decimal::from_int(0), Decimal::from_int(0), true}),
        sink);
    std::vector<std::string> words;
    for (const std::string& call : sink.calls) {
        if (call.rfind("text text ", 0) == 0) {
            const std::string rest = call.substr(10);
            words.push_back(rest.substr(0, rest.find(" (")));
        }
    }
    const std::vector<std::string> expected{"A1",   "A2",   "A3", "A4", "A5",
                                            "A6",   "A7",   "A8", "A9", "A10",
                                            "A11",  "A12",  "B1", "B2", "B3",
                                            "B4",   "B5",   "B6", "B1", "B2",
                                            "B3",   "B4",   "B5", "B6", "A = 150.00 cm",
                                            "sail", "cut 1"};
    EXPECT_EQ(words, expected);
}

// A label stands where its mark says, as high as it says: A1 and A12 six mm right of the
// centre line and one above their crosses, 8 mm high. With no allowances the panel's lower
// left corner lies at (1090.698, 10) and its centre line 375 mm to the right.
TEST(PatternDrawing, ALabelIsWrittenWhereItsMarkHoldsIt) {
    StartedDesign d;
    const SailPattern pattern =
        build_sail_pattern(d.design.state(), {Decimal::from_int(0), Decimal::from_int(0), false});
    struct Written : PatternSink {
        void outline(PatternLayer, const std::vector<PatternPoint>&) override {}
        void line(PatternLayer, const PatternLine&) override {}
        void text(PatternLayer layer, const PatternText& text) override {
            if (text.text == "A1" || text.text == "A12") {
                EXPECT_EQ(layer, PatternLayer::text);
                texts.push_back(text);
            }
        }
        std::vector<PatternText> texts;
    } sink;
    draw_pattern(pattern, sink);
    ASSERT_EQ(sink.texts.size(), 2u);
    EXPECT_NEAR(sink.texts[0].at.x, 1471.69821219528, 1e-6);
    EXPECT_NEAR(sink.texts[0].at.y, 1380.5, 1e-9);
    EXPECT_EQ(sink.texts[0].height, 8);
    EXPECT_NEAR(sink.texts[1].at.x, 1471.69821219528, 1e-6);
    EXPECT_NEAR(sink.texts[1].at.y, 11, 1e-9);
    EXPECT_EQ(sink.texts[1].height, 8);
}

} // namespace
} // namespace dir5
