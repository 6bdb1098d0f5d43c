// The sail pattern as an SVG picture at full size.
#include "pattern_writers/svg_writer.h"

#include <string>

#include "pattern/pattern_drawing.h"
#include "pattern_writers/pattern_number.h"

namespace dir5 {
namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// An id from a piece's name: "left wing" is "left-wing".
std::string id_of(const std::string& name) {
    std::string id = name;
    for (char& c : id) {
        if (c == ' ') {
            c = '-';
        }
    }
    return id;
}

// The walk as the picture's elements: a group per piece and within it one per layer, each
// layer's pen or fill on its group.
class SvgOut : public PatternSink {
public:
    SvgOut(std::ostream& out, double height, DrawingUnit unit)
        : out_(out), height_(height), unit_(unit) {
        // The pen half a millimetre wide, the draw line's dashes 10 mm with gaps of 5 mm, in
        // the view box's unit (written as short as they always were in mm).
        const bool mm = unit == DrawingUnit::mm;
        pen_ = mm ? "0.5" : number(0.5);
        dashes_ = mm ? "10 5" : number(10) + " " + number(5);
    }

    // A length of the layout in the picture's unit.
    std::string number(double mm) const { return pattern_length(mm, unit_); }

    void begin_piece(const PatternPiece& piece) override {
        id_ = id_of(piece.name);
        out_ << "  <g id=\"" << id_ << "\">\n";
    }
    void end_piece(const PatternPiece&) override { out_ << "  </g>\n"; }
    // Red to cut, solid; blue to draw, dashed; green marks; black labels.
    void begin_layer(PatternLayer layer) override {
        out_ << "    <g id=\"" << id_;
        switch (layer) {
        case PatternLayer::cut:
            out_ << "-cut\" fill=\"none\" stroke=\"#d00000\" stroke-width=\"" << pen_ << "\">\n";
            break;
        case PatternLayer::draw:
            out_ << "-draw\" fill=\"none\" stroke=\"#0000c0\" stroke-width=\"" << pen_
                 << "\" stroke-dasharray=\"" << dashes_ << "\">\n";
            break;
        case PatternLayer::mark:
            out_ << "-mark\" fill=\"none\" stroke=\"#008000\" stroke-width=\"" << pen_ << "\">\n";
            break;
        case PatternLayer::text:
            out_ << "-text\" fill=\"#000000\" font-family=\"sans-serif\">\n";
            break;
        }
    }
    void end_layer(PatternLayer) override { out_ << "    </g>\n"; }

    void outline(PatternLayer, const std::vector<PatternPoint>& points) override {
        out_ << "      <polygon points=\"";
        for (size_t i = 0; i < points.size(); ++i) {
            out_ << (i == 0 ? "" : " ") << point(points[i]);
        }
        out_ << "\"/>\n";
    }
    void line(PatternLayer, const PatternLine& l) override {
        out_ << "      <line x1=\"" << number(l.from.x) << "\" y1=\"" << number(height_ - l.from.y)
             << "\" x2=\"" << number(l.to.x) << "\" y2=\"" << number(height_ - l.to.y) << "\"/>\n";
    }
    void text(PatternLayer, const PatternText& t) override {
        out_ << "      <text x=\"" << number(t.at.x) << "\" y=\"" << number(height_ - t.at.y)
             << "\" font-size=\"" << number(t.height) << "\">" << escaped(t.text) << "</text>\n";
    }

private:
    // A point of the layout, whose y runs up, in the picture, whose y runs down.
    std::string point(PatternPoint p) const { return number(p.x) + "," + number(height_ - p.y); }

    std::ostream& out_;
    double height_;
    DrawingUnit unit_;
    std::string pen_;
    std::string dashes_;
    std::string id_; // of the piece being drawn
};

} // namespace

void write_pattern_svg(const SailPattern& pattern, std::ostream& out) {
    check_pattern_file_size(pattern);
    // The view box counts in the drawing's unit, so that one unit of it is one mm or one
    // inch of the width and height.
    const DrawingUnit unit = drawing_unit(pattern.unit);
    SvgOut svg(out, pattern.height, unit);
    const std::string width = svg.number(pattern.width);
    const std::string height = svg.number(pattern.height);
    const char* unit_name = drawing_unit_name(unit);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width
        << unit_name << "\" height=\"" << height << unit_name << "\" viewBox=\"0 0 " << width << " "
        << height << "\">\n"
        << "  <title>DIR5 sail pattern, " << escaped(pattern.size) << "</title>\n";
    draw_pattern(pattern, svg);
    out << "</svg>\n";
}

} // namespace dir5
