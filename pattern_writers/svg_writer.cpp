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
    SvgOut(std::ostream& out, double height) : out_(out), height_(height) {}

    // A point of the layout, whose y runs up, in the picture, whose y runs down.
    std::string point(PatternPoint p) const {
        return pattern_number(p.x) + "," + pattern_number(height_ - p.y);
    }
    void polygon(const std::vector<PatternPoint>& points) {
        out_ << "      <polygon points=\"";
        for (size_t i = 0; i < points.size(); ++i) {
            out_ << (i == 0 ? "" : " ") << point(points[i]);
        }
        out_ << "\"/>\n";
    }
    void line(const PatternLine& l) {
        out_ << "      <line x1=\"" << pattern_number(l.from.x) << "\" y1=\""
             << pattern_number(height_ - l.from.y) << "\" x2=\"" << pattern_number(l.to.x)
             << "\" y2=\"" << pattern_number(height_ - l.to.y) << "\"/>\n";
    }
    void text(const PatternText& t) {
        out_ << "      <text x=\"" << pattern_number(t.at.x) << "\" y=\""
             << pattern_number(height_ - t.at.y) << "\" font-size=\"" << pattern_number(t.height)
             << "\">" << escaped(t.text) << "</text>\n";
    }
    std::ostream& out() { return out_; }

private:
    std::ostream& out_;
    double height_;
};

} // namespace

void write_pattern_svg(const SailPattern& pattern, std::ostream& out) {
    const std::string width = pattern_number(pattern.width);
    const std::string height = pattern_number(pattern.height);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width
        << "mm\" height=\"" << height << "mm\" viewBox=\"0 0 " << width << " " << height << "\">\n"
        << "  <title>DIR5 sail pattern, " << escaped(pattern.size) << "</title>\n";
    SvgOut svg(out, pattern.height);
    for (const PatternPiece& piece : pattern.pieces) {
        const std::string id = id_of(piece.name);
        out << "  <g id=\"" << id << "\">\n";
        // Red to cut, solid; blue to draw, dashed; green marks; black labels.
        out << "    <g id=\"" << id
            << "-cut\" fill=\"none\" stroke=\"#d00000\" stroke-width=\"0.5\">\n";
        svg.polygon(piece.cut);
        out << "    </g>\n"
            << "    <g id=\"" << id
            << "-draw\" fill=\"none\" stroke=\"#0000c0\" stroke-width=\"0.5\" "
               "stroke-dasharray=\"10 5\">\n";
        svg.polygon(piece.draw);
        for (const PatternLine& l : piece.draw_lines) {
            svg.line(l);
        }
        out << "    </g>\n"
            << "    <g id=\"" << id
            << "-mark\" fill=\"none\" stroke=\"#008000\" stroke-width=\"0.5\">\n";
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
