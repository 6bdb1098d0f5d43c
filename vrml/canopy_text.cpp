// The main body and the nose as VRML extrusions.
#include "vrml/canopy_text.h"

#include <string>

#include "vrml/vrml_number.h"

namespace dir5 {
namespace {

// Turns an extrusion into a VRML Transform block holding one shape with a fixed yellow material.
// Both public writers build the cross-section, orientation and spine lists as strings first, then
// hand them to write_extrusion, which sets each list between fixed lines. Items inside a list are
// parted by bare carriage returns, so CR LF comes only after the whole list. The writers differ in
// their comment line and cross-section layout.
void append_orientations(std::string& list, const Extrusion& e) {
    for (size_t k = 0; k < e.spine.size(); ++k) {
        list += "0 1 0 ";
        list += vrml_number(e.orientation_angle);
        list += list_item_end;
    }
}

// A spine point's y and z in the precision they are held in.
std::string spine_list(const Extrusion& e) {
    std::string list;
    for (const SpinePoint& p : e.spine) {
        list += vrml_number(p.x);
        list += ' ';
        // The cast picks the overload and so the digits: a third comes out as " 0.3333333" when
        // single is set and as " 0.333333333333333" otherwise.
        list += p.single ? vrml_number(static_cast<float>(p.y)) : vrml_number(p.y);
        list += ' ';
        list += p.single ? vrml_number(static_cast<float>(p.z)) : vrml_number(p.z);
        list += list_item_end;
    }
    return list;
}

// The comment goes out unchanged as a line of its own, so it must bring its own # or the scene
// would not parse.
void write_extrusion(SceneText& out, std::string_view comment, const std::string& cross_section,
                     const std::string& orientation, const std::string& spine) {
    out.line("    Transform {");
    out.line(comment);
    out.line("        children [");
    out.line("            Shape {");
    out.line("            geometry Extrusion {");
    out.line("                crossSection [");
    out.line({"                ", cross_section});
    out.line("                ]");
    out.line("                ccw FALSE");
    out.line("                orientation [");
    out.line({"                ", orientation});
    out.line("                ]");
    out.line("                spine [");
    out.line({"                ", spine});
    out.line("                ]");
    out.line("                endCap FALSE");
    out.line("                beginCap FALSE");
    // With both caps off the shape is an open tube; solid FALSE keeps a viewer from culling the
    // faces seen from inside.
    out.line("                solid FALSE");
    out.line("                creaseAngle 0.99");
    out.line("            }");
    out.line("            appearance Appearance {");
    out.line("            material Material {");
    out.line("                diffuseColor .2 .2 0");
    out.line("                emissiveColor .8 .8 0");
    out.line("                specularColor .2 .2 0");
    out.line("             }");
    out.line("        }");
    out.line("        } # end Shape");
    out.line("        ] #end children");
    out.line("    } #end Transform");
}

} // namespace

void write_main_body(SceneText& out, const Extrusion& main_body) {
    std::string cross_section;
    for (size_t k = 0; k < main_body.cross_section.size(); ++k) {
        // Point 0 is replaced by the origin and its stored x and z are not read; an empty
        // cross-section gives an empty list.
        if (k == 0) {
            cross_section += "0 0";
        } else {
            cross_section += vrml_number(main_body.cross_section[k].x);
            cross_section += ' ';
            cross_section += vrml_number(main_body.cross_section[k].z);
        }
        cross_section += list_item_end;
    }
    std::string orientation;
    append_orientations(orientation, main_body);
    write_extrusion(out, "    #  main body", cross_section, orientation, spine_list(main_body));
}

void write_nose(SceneText& out, const Extrusion& nose) {
    std::string cross_section = "\r";
    for (const CrossSectionPoint& p : nose.cross_section) {
        // Points (1, 2) and (3, 4) give ",  1  2" and ",  3  4", each ended by a carriage return.
        // VRML counts commas as white space, so the leading one is harmless.
        cross_section += ", ";
        cross_section += vrml_number(p.x);
        cross_section += ' ';
        cross_section += vrml_number(p.z);
        cross_section += '\r';
    }
    std::string orientation;
    append_orientations(orientation, nose);
    write_extrusion(out, "    #  nose", cross_section, orientation, spine_list(nose));
}

} // namespace dir5
