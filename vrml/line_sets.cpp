// The IndexedLineSet groups of the A and B rows.
#include "vrml/line_sets.h"

#include "vrml/vrml_number.h"

namespace dir5 {

// Writes one Shape that draws separate line segments, taking the points in pairs: points 2m and 2m
// + 1 are the ends of segment m. The indices go out first and refer to positions in the coordinate
// list, so the points must follow in their stored order.
void write_line_set(SceneText& out, const LinePoints& points, bool mirrored) {
    // Halving rounds down: 5 points give 2 segments, and the fifth point is still listed but no
    // line uses it.
    int segments = points.count() / 2;
    out.line("        # primary lines shape");
    out.line("        Shape {");
    out.line("            geometry IndexedLineSet {");
    out.line("                coordIndex [");
    out.line("                    # Control line indices");
    // Segment 2 joins points 4 and 5; the -1 ends each line so that it is not joined to the next.
    for (int m = 0; m < segments; ++m) {
        out.line(
            {"                    ", vrml_number(2 * m), ", ", vrml_number(2 * m + 1), ", -1,"});
    }
    out.line("                ] # end coordindex");
    out.line("                coord Coordinate {");
    out.line("                    point [");
    for (int k = 0; k < points.count(); ++k) {
        const LinePoint& point = points[k];
        float x = mirrored ? -point.x : point.x;
        out.line({"                    ", vrml_number(x), " ", vrml_number(point.y), " ",
                  vrml_number(point.z), ","});
    }
    out.line("                    ] #end point");
    out.line("                } # end coord");
    out.line("                colorPerVertex FALSE");
    out.line("                color Color {");
    out.line("                    color [");
    out.line("                    # Control line color");
    // With colorPerVertex FALSE and no colour index, VRML takes one colour per line in order, so
    // this count must match the index loop's.
    for (int m = 0; m < segments; ++m) {
        out.line("                    0.8, 0.8, 0.8,");
    }
    out.line("                    ] #end color");
    out.line("                } # end Color");
    out.line("            } # end IndexedLineSet");
    out.line("            appearance Appearance {");
    out.line("            material Material { transparency 0.0 }");
    out.line("        }");
    out.line("        } # end Shape");
}

} // namespace dir5
