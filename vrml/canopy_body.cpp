// The main body and the nose as VRML extrusions.
#include "vrml/canopy_body.h"

#include <cmath>
#include <string>

#include "model/geometry.h"
#include "vrml/vrml_number.h"

namespace dir5 {
namespace {

// Each cross-section is turned a quarter turn about the spine, so that the arc, drawn in the
// cross-section plane, stands across the span.
void append_orientations(std::string& list, int count) {
    for (int k = 0; k < count; ++k) {
        list += "0 1 0 ";
        list += vrml_number(1.5707963);
        list += list_item_end;
    }
}

void append_point(std::string& list, const std::string& x, const std::string& y,
                  const std::string& z) {
    list += x;
    list += ' ';
    list += y;
    list += ' ';
    list += z;
    list += list_item_end;
}

// The angle of point k (0 to 20) of the arc, measured from its top.
double arc_angle(const CanopyBody& body, int k) {
    return -body.body_angle / 2 + k * (body.body_angle / 20);
}
// Point k of the arc in metres, in the frame whose origin is the arc's first end.
double arc_x(const CanopyBody& body, int k) {
    return std::sin(arc_angle(body, k)) * body.body_radius / 100 + body.body_half_width;
}
double arc_y(const CanopyBody& body, int k) {
    return std::cos(arc_angle(body, k)) * body.body_radius / 100 - body.body_sag;
}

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

CanopyBody canopy_body(double B) {
    // 97.3 / 2 / 75: the radius at B = 75 is 48.65 cm. The 75 is the literal size the rule was
    // made at, not the reference B of the design, which an import can change.
    CanopyBody body;
    body.body_radius = checked_finite(B * (97.3 / 2) / 75);
    body.body_angle = checked_divide(B, body.body_radius);
    body.body_sag = std::cos(body.body_angle / 2) * body.body_radius / 100;
    body.body_half_width = std::sin(body.body_angle / 2) * body.body_radius / 100;
    return body;
}

void write_main_body(SceneText& out, const CanopyBody& body, const ProfileSolution& profile) {
    // The arc from its first end (0, 0) over its top to the other end; the first point is the
    // literal "0 0", which is what the formula gives for k = 0.
    std::string cross_section = "0 0";
    cross_section += list_item_end;
    for (int k = 1; k <= 20; ++k) {
        cross_section += vrml_number(arc_x(body, k));
        cross_section += ' ';
        cross_section += vrml_number(arc_y(body, k));
        cross_section += list_item_end;
    }
    std::string orientation;
    append_orientations(orientation, 12);
    // The spine runs along the keel, through the points of lines A1 to A12, shifted by half
    // the panel's width so that the panel lies centred on the plane of symmetry.
    std::string spine;
    for (size_t i = 2; i <= 13; ++i) {
        append_point(spine, vrml_number(-body.body_half_width), vrml_number(profile.A_y[i] / 100),
                     vrml_number(profile.A_x[i] / -100));
    }
    write_extrusion(out, "    #  main body", cross_section, orientation, spine);
}

void write_nose(SceneText& out, const CanopyBody& body, double H, const ProfileSolution& profile,
                double A1_std) {
    // The spine is the front edge of the main body: the panel's arc placed at line A1's point
    // and raised along (0, s, -c), the direction of line A1 seen from the convergence point.
    std::string spine;
    append_point(spine, vrml_number(-body.body_half_width), vrml_number(profile.A_y[2] / 100),
                 vrml_number(profile.A_x[2] / -100));
    double c = checked_divide(profile.A_x[2], A1_std);
    double s = std::sin(arc_cosine(c));
    for (int k = 1; k <= 20; ++k) {
        double x = arc_x(body, k);
        double y = arc_y(body, k);
        append_point(spine, vrml_number(x - body.body_half_width),
                     vrml_number(profile.A_y[2] / 100 + s * y),
                     vrml_number(profile.A_x[2] / -100 - y * c));
    }
    // A half circle of radius H / (100 pi) m, length H / 100 m, from (0, 0) round to
    // (0, 2 H / (100 pi)). With pi = 3.1415926, sin(-pi) is not zero, so the first x is a
    // tiny number rather than 0. This list puts its separator before each point.
    std::string cross_section = "\r";
    for (int k = 0; k <= 20; ++k) {
        double b = k * (pi / 20) - pi;
        double x = H / pi * std::sin(b) / 100;
        double y = H / 314.15926 + H / pi * std::cos(b) / 100;
        cross_section += ", ";
        cross_section += vrml_number(x);
        cross_section += ' ';
        cross_section += vrml_number(y);
        cross_section += '\r';
    }
    std::string orientation;
    append_orientations(orientation, 21);
    write_extrusion(out, "    #  nose", cross_section, orientation, spine);
}

} // namespace dir5
