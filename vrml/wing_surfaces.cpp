// IndexedFaceSet groups of the wing and the top wing.
#include "vrml/wing_surfaces.h"

#include "vrml/vrml_number.h"

namespace dir5 {

// Writes one Shape that joins neighbouring grid rows into a surface of quadrilaterals. The face
// indices go out first, then the points row by row, and both parts rely on 41 points a row.
// Coordinates are divided by 100 on the way out. Fewer than two rows give no faces.
void write_face_set(SceneText& out, std::string_view comment, const WingGrid& grid, int rows,
                    bool mirrored) {
    out.line(comment);
    out.line("        Shape {");
    out.line("            geometry IndexedFaceSet {");
    out.line("                coordIndex [");
    out.line("                    # Control line indices");
    // Point (r, s) has the index 41 r + s; each quadrilateral goes round along row r and back
    // along row r + 1.
    for (int r = 0; r + 1 < rows; ++r) {
        // 41 points leave 40 gaps, so s stops at 39 and first + 1 stays in the same row. For r =
        // 1, s = 0 the face is 41, 42, 83, 82.
        for (int s = 0; s < 40; ++s) {
            int first = 41 * r + s;
            int next_row = 41 * (r + 1) + s;
            out.line({"                    ", vrml_number(first), ", ", vrml_number(first + 1),
                      ", ", vrml_number(next_row + 1), ", ", vrml_number(next_row), ", -1,"});
        }
    }
    out.line("                ] # end coordindex");
    out.line("                coord Coordinate {");
    out.line("                    point [");
    // Row by row with s innermost is the order the indices assume; 3 rows give 123 points for 80
    // faces.
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s <= 40; ++s) {
            const ScenePoint& point = grid.at(r, s);
            double x = mirrored ? point.x / -100 : point.x / 100;
            out.line({"                    ", vrml_number(x), " ", vrml_number(point.y / 100), " ",
                      vrml_number(point.z / 100), ","});
        }
    }
    out.line("                    ] #end point");
    out.line("                } # end coord");
    // Mirroring x reverses the winding of the faces while their indices stay the same; solid FALSE
    // keeps both sides visible either way.
    out.line("                solid FALSE");
    out.line("            } # end IndexedFaceSet");
    out.line("            appearance Appearance {");
    out.line("            material Material {");
    out.line("                diffuseColor .1 .1 .1");
    out.line("                emissiveColor .1 .1 .1");
    out.line("                specularColor .01 .01 .01");
    out.line("             }");
    out.line("        }");
    out.line("        } # end Shape");
}

} // namespace dir5
