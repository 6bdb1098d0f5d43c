// The sail pattern as an SVG picture at full size.
#include "pattern_writers/svg_writer.h"

#include <string>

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

class SvgOut {
public:
    SvgOut(std::ostream& out, double height, DrawingUnit unit)
        : out_(out), height_(height), unit_(unit) {}

    // A length of the layout in the picture's unit.
    std::string number(double mm) const { return pattern_length(mm, unit_); }
    // A point of the layout, whose y runs up, in the picture, whose y runs down.
    std::string point(PatternPoint p) const { return number(p.x) + "," + number(height_ - p.y); }
    void polygon(const std::vector<PatternPoint>& points) {
        out_ << "      <polygon points=\"";
        for (size_t i = 0; i < points.size(); ++i) {
            out_ << (i == 0 ? "" : " ") << point(points[i]);
        }
        out_ << "\"/>\n";
    }
    void line(const PatternLine& l) {
        out_ << "      <line x1=\"" << number(l.from.x) << "\" y1=\"" << number(height_ - l.from.y)
             << "\" x2=\"" << number(l.to.x) << "\" y2=\"" << number(height_ - l.to.y) << "\"/>\n";
    }
    void text(const PatternText& t) {
        out_ << "      <text x=\"" << number(t.at.x) << "\" y=\"" << number(height_ - t.at.y)
             << "\" font-size=\"" << number(t.height) << "\">" << escaped(t.text) << "</text>\n";
    }
    std::ostream& out() { return out_; }

private:
    std::ostream& out_;
    double height_;
    DrawingUnit unit_;
};

} // namespace

void write_pattern_svg(const SailPattern& pattern, std::ostream& out) {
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
    // The pen half a millimetre wide, the draw line's dashes 10 mm with gaps of 5 mm, in the
    // view box's unit (written as short as they always were in mm).
    const bool mm = unit == DrawingUnit::mm;
    const std::string pen = mm ? "0.5" : svg.number(0.5);
    const std::string dashes = mm ? "10 5" : svg.number(10) + " " + svg.number(5);
    for (const PatternPiece& piece : pattern.pieces) {
        const std::string id = id_of(piece.name);
        out << "  <g id=\"" << id << "\">\n";
        // Red to cut, solid; blue to draw, dashed; green marks; black labels.
        out << "    <g id=\"" << id << "-cut\" fill=\"none\" stroke=\"#d00000\" stroke-width=\""
            << pen << "\">\n";
        svg.polygon(piece.cut);
        out << "    </g>\n"
            << "    <g id=\"" << id << "-draw\" fill=\"none\" stroke=\"#0000c0\" stroke-width=\""
            << pen << "\" stroke-dasharray=\"" << dashes << "\">\n";
        svg.polygon(piece.draw);
        for (const PatternLine& l : piece.draw_lines) {
            svg.line(l);
        }
        out << "    </g>\n"
            << "    <g id=\"" << id << "-mark\" fill=\"none\" stroke=\"#008000\" stroke-width=\""
            << pen << "\">\n";
        for (const PatternLine& l : piece.marks) {
            svg.line(l);
        }
        out << "    </g>\n"
            << "    <g id=\"" << id << "-text\" fill=\"#000000\" font-family=\"sans-serif\">\n";
        for (const PatternText& t : piece.texts) {
            svg.text(t);
        }
        out << "    </g>\n"
            << "  </g>\n";
    }
    out << "</svg>\n";
}

} // namespace dir5
