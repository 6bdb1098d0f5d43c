// The rows of the exporter table.
#include "exporters/exporter_table.h"

#include <iterator>
#include <sstream>

#include "files/cut_list_csv.h"
#include "files/dimension_writer.h"
#include "gltf/glb_writer.h"
#include "pattern_writers/dxf_writer.h"
#include "pattern_writers/svg_writer.h"
#include "vrml/vrml_scene.h"

namespace dir5 {
namespace {

// Holds one constant row for each ExporterId and the lookups over those rows. The small writers
// above the table adapt the scene, cut list and pattern builders to the one signature of a row's
// write pointer: a design state in, a stream out. exporter() indexes the table by id, relying on
// an order checked at compile time, while find_exporter() searches by batch option. export_text()
// runs a row's writer into memory, and export_failure() words the message when a writer fails.
void write_gltf(const DesignState& state, std::ostream& out) {
    write_glb(build_scene(state), out);
}

void write_cut_list(const DesignState& state, std::ostream& out) {
    out << cut_list_csv(cut_list(state));
}

// The sail's pattern with the allowances and layout the builder chose.
void write_dxf(const DesignState& state, std::ostream& out) {
    write_pattern_dxf(build_sail_pattern(state), out);
}

// Builds the pattern by the same call as write_dxf, so both formats start from the same pieces.
void write_svg(const DesignState& state, std::ostream& out) {
    write_pattern_svg(build_sail_pattern(state), out);
}

// The dimension file and the VRML scene keep the dialog texts they have always had.
constexpr Exporter table[] = {
    {ExporterId::dimension_file, "dimension file", "export", "&Export\u2026", "Ctrl+E", "--export",
     "write the dimension file", "All Files (*.*)|*.*|DIR5 Text Files (*.DIR5.txt)|*.DIR5.txt",
     "Export Reda ZevoVove dimensions to file", write_dimension_file, false, false, "", true,
     false},
    {ExporterId::vrml_scene, "VRML scene", "VRML_export", "&Rendering (VRML export)\u2026",
     "Ctrl+R", "--vrml", "write the VRML 2.0 scene of the kite",
     "All Files (*.*)|*.*|DIR5 VRML Files (*wrl)|*.wrl", "Export Reda ZevoVove to VRML format",
     write_vrml_scene, true, true, "VRML viewer", true, false},
    {ExporterId::gltf_model, "glTF model", "gltf_export", "Export 3-D &model (glTF)\u2026", "",
     "--gltf", "write the kite as a binary glTF 2.0 model (.glb)",
     "All Files (*.*)|*.*|glTF binary models (*.glb)|*.glb",
     "Export the kite as a 3-D model (glTF)", write_gltf, true, false, "", true, false},
    {ExporterId::cut_list, "cut list", "cut_list_export", "Export cut &list (CSV)\u2026", "",
     "--cut-list", "write the cut list as CSV", "All Files (*.*)|*.*|CSV files (*.csv)|*.csv",
     "Export the cut list", write_cut_list, false, false, "", true, false},
    // A printed page, never standard output.
    {ExporterId::workshop_sheet, "workshop sheet", "pdf_export", "Export &PDF\u2026", "", "--pdf",
     "write the printed workshop sheet as PDF", "All Files (*.*)|*.*|PDF documents (*.pdf)|*.pdf",
     "Export the workshop sheet as PDF", nullptr, false, false, "", false, true},
    {ExporterId::pattern_dxf, "sail pattern DXF", "pattern_dxf_export",
     "Export sail pattern (&DXF)\u2026", "", "--pattern-dxf",
     "write the sail's 1:1 cutting pattern as DXF (mm, or in with --units in)",
     "All Files (*.*)|*.*|DXF drawings (*.dxf)|*.dxf", "Export the sail pattern as DXF", write_dxf,
     true, false, "", true, false},
    {ExporterId::pattern_svg, "sail pattern SVG", "pattern_svg_export",
     "Export sail pattern (&SVG)\u2026", "", "--pattern-svg",
     "write the sail's 1:1 cutting pattern as SVG (mm, or in with --units in)",
     "All Files (*.*)|*.*|SVG pictures (*.svg)|*.svg", "Export the sail pattern as SVG", write_svg,
     true, false, "", true, false},
    // The sail's pattern at full size, tiled over sheets of paper (or one roll page).
    {ExporterId::pattern_pdf, "sail pattern PDF", "pattern_pdf_export",
     "Export sail &pattern (PDF)\u2026", "", "--pattern-pdf",
     "write the sail pattern at full size as PDF, tiled over sheets",
     "All Files (*.*)|*.*|PDF documents (*.pdf)|*.pdf", "Export the sail pattern as PDF", nullptr,
     true, false, "", false, true},
};

// Each row stands at its id's place, so that exporter() finds it at once.
constexpr bool rows_in_id_order() {
    // A row out of order stops the build: the cut_list row at place 2 would carry id 3 where 2 is
    // expected.
    for (std::size_t k = 0; k < std::size(table); ++k) {
        if (table[k].id != static_cast<ExporterId>(k)) {
            return false;
        }
    }
    // The loop alone would pass a table that lacks its last rows, so the size must also be
    // pattern_pdf's value 7 plus 1. An id added after pattern_pdf has to take its place here, or
    // its missing row goes unnoticed.
    return std::size(table) == static_cast<std::size_t>(ExporterId::pattern_pdf) + 1;
}
static_assert(rows_in_id_order());

} // namespace

// The span views a constant that lives as long as the program, so callers may keep it, and
// pointers to its rows, without owning anything.
std::span<const Exporter> exporters() {
    return table;
}

// There is no bounds check: the id must be one of the enumerators.
const Exporter& exporter(ExporterId id) {
    return table[static_cast<std::size_t>(id)];
}

// The whole option must match, dashes included: "--pdf" finds the workshop sheet, "pdf" finds
// nothing.
const Exporter* find_exporter(std::string_view option) {
    for (const Exporter& exporter : table) {
        if (option == exporter.option) {
            return &exporter;
        }
    }
    return nullptr;
}

// The row's write must not be null, as it is for the workshop sheet and the pattern PDF. What the
// writer throws passes to the caller, and the partial text goes with the stream.
std::string export_text(const Exporter& exporter, const DesignState& state) {
    std::ostringstream out;
    exporter.write(state, out);
    return std::move(out).str();
}

std::string export_failure(const Exporter& exporter, const std::string& why) {
    if (exporter.renders) {
        return "this design cannot be rendered: " + why;
    }
    return std::string("the ") + exporter.name + " could not be written: " + why;
}

} // namespace dir5
