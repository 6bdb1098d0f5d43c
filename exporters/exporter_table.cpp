// The rows of the exporter table, and the one way each is written to a file.
#include "exporters/exporter_table.h"

#include <iterator>
#include <sstream>

#include "files/atomic_save.h"
#include "files/cut_list_csv.h"
#include "files/dimension_writer.h"
#include "gltf/glb_writer.h"
#include "model/arithmetic_failure.h"
#include "pattern_writers/dxf_writer.h"
#include "pattern_writers/svg_writer.h"
#include "vrml/vrml_scene.h"

namespace dir5 {
namespace {

// The small writers below give each format the one signature that a row's write pointer has. The
// options stay unnamed where the format takes nothing from them, and a new format's writer needs
// the same three parameters.
void write_dimensions(const DesignState& state, const WriteOptions&, std::ostream& out) {
    write_dimension_file(state, out);
}

void write_vrml(const DesignState& state, const WriteOptions&, std::ostream& out) {
    write_vrml_scene(state, out);
}

void write_gltf(const DesignState& state, const WriteOptions&, std::ostream& out) {
    // The scene is built as an argument, so it is complete before write_glb starts. A design whose
    // scene cannot be built therefore fails before a byte reaches `out`.
    write_glb(build_scene(state), out);
}

void write_cut_list(const DesignState& state, const WriteOptions&, std::ostream& out) {
    // The list is worked out and turned into one text first, and only then streamed, so an
    // exception from either step leaves `out` untouched.
    out << cut_list_csv(cut_list(state));
}

// The sail's pattern with the allowances and layout the builder chose.
void write_dxf(const DesignState& state, const WriteOptions&, std::ostream& out) {
    // The DXF and the SVG writer both start from build_sail_pattern with the same state, so a
    // change to the pattern belongs there and not in one of the formats.
    write_pattern_dxf(build_sail_pattern(state), out);
}

void write_svg(const DesignState& state, const WriteOptions&, std::ostream& out) {
    write_pattern_svg(build_sail_pattern(state), out);
}

// A printed page is painted with the window's toolkit, by the painter the options carry.
template <ExporterId page>
void write_page(const DesignState& state, const WriteOptions& options, std::ostream& out) {
    // The page is a template argument because a row holds a plain function pointer, which can
    // carry no data of its own. Each page thus gets its own function, which finds its name through
    // its id.
    const char* name = exporter(page).name;
    // Calling a null function pointer is undefined, so a missing painter is turned into a message
    // here. For the workshop sheet it begins "the workshop sheet needs the window's library".
    if (options.pages == nullptr) {
        throw WriteFailure(std::string("the ") + name +
                           " needs the window's library, which this program was built without");
    }
    // The painter fills this buffer and not the stream, so a page that fails halfway leaves
    // nothing in `out`.
    std::string document;
    if (std::optional<std::string> failure = options.pages(page, state, options, document)) {
        throw WriteFailure(*failure);
    }
    // A PDF may hold zero bytes, so the length is passed along and no terminator is looked for.
    out.write(document.data(), static_cast<std::streamsize>(document.size()));
}

// The dimension file and the VRML scene keep the dialog texts they have always had.
constexpr Exporter table[] = {
    {.id = ExporterId::dimension_file,
     .name = "dimension file",
     .menu_name = "export",
     .caption = "&Export\u2026",
     .shortcut = "Ctrl+E",
     .option = "--export",
     .option_help = "write the dimension file",
     .filter = "All Files (*.*)|*.*|DIR5 Text Files (*.DIR5.txt)|*.DIR5.txt",
     .dialog_title = "Export Reda ZevoVove dimensions to file",
     .family_name = "kite.DIR5.txt",
     .write = write_dimensions,
     .to_standard_output = true},
    {.id = ExporterId::vrml_scene,
     .name = "VRML scene",
     .menu_name = "VRML_export",
     .caption = "&Rendering (VRML export)\u2026",
     .shortcut = "Ctrl+R",
     .option = "--vrml",
     .option_help = "write the VRML 2.0 scene of the kite",
     .filter = "All Files (*.*)|*.*|DIR5 VRML Files (*wrl)|*.wrl",
     .dialog_title = "Export Reda ZevoVove to VRML format",
     .family_name = "kite.wrl",
     .write = write_vrml,
     .renders = true,
     .open_after = true,
     .viewer = "VRML viewer",
     .to_standard_output = true},
    {.id = ExporterId::gltf_model,
     .name = "glTF model",
     .menu_name = "gltf_export",
     .caption = "Export 3-D &model (glTF)\u2026",
     .option = "--gltf",
     .option_help = "write the kite as a binary glTF 2.0 model (.glb)",
     .filter = "All Files (*.*)|*.*|glTF binary models (*.glb)|*.glb",
     .dialog_title = "Export the kite as a 3-D model (glTF)",
     .family_name = "kite.glb",
     .write = write_gltf,
     .renders = true,
     .to_standard_output = true},
    {.id = ExporterId::cut_list,
     .name = "cut list",
     .menu_name = "cut_list_export",
     .caption = "Export cut &list (CSV)\u2026",
     .option = "--cut-list",
     .option_help = "write the cut list as CSV",
     .filter = "All Files (*.*)|*.*|CSV files (*.csv)|*.csv",
     .dialog_title = "Export the cut list",
     .family_name = "kite.csv",
     .write = write_cut_list,
     .to_standard_output = true},
    // A printed page, never standard output.
    {.id = ExporterId::workshop_sheet,
     .name = "workshop sheet",
     .menu_name = "pdf_export",
     .caption = "Export &PDF\u2026",
     .option = "--pdf",
     .option_help = "write the printed workshop sheet as PDF",
     .filter = "All Files (*.*)|*.*|PDF documents (*.pdf)|*.pdf",
     .dialog_title = "Export the workshop sheet as PDF",
     .family_name = "kite-sheet.pdf",
     .write = write_page<ExporterId::workshop_sheet>,
     .needs_window_library = true},
    {.id = ExporterId::pattern_dxf,
     .name = "sail pattern DXF",
     .menu_name = "pattern_dxf_export",
     .caption = "Export sail pattern (&DXF)\u2026",
     .option = "--pattern-dxf",
     .option_help = "write the sail's 1:1 cutting pattern as DXF (mm, or in with --units in)",
     .filter = "All Files (*.*)|*.*|DXF drawings (*.dxf)|*.dxf",
     .dialog_title = "Export the sail pattern as DXF",
     .family_name = "kite.dxf",
     .write = write_dxf,
     .renders = true,
     .to_standard_output = true},
    {.id = ExporterId::pattern_svg,
     .name = "sail pattern SVG",
     .menu_name = "pattern_svg_export",
     .caption = "Export sail pattern (&SVG)\u2026",
     .option = "--pattern-svg",
     .option_help = "write the sail's 1:1 cutting pattern as SVG (mm, or in with --units in)",
     .filter = "All Files (*.*)|*.*|SVG pictures (*.svg)|*.svg",
     .dialog_title = "Export the sail pattern as SVG",
     .family_name = "kite.svg",
     .write = write_svg,
     .renders = true,
     .to_standard_output = true},
    // The sail's pattern at full size, tiled over sheets of paper (or one roll page).
    {.id = ExporterId::pattern_pdf,
     .name = "sail pattern PDF",
     .menu_name = "pattern_pdf_export",
     .caption = "Export sail &pattern (PDF)\u2026",
     .option = "--pattern-pdf",
     .option_help = "write the sail pattern at full size as PDF, tiled over sheets",
     .filter = "All Files (*.*)|*.*|PDF documents (*.pdf)|*.pdf",
     .dialog_title = "Export the sail pattern as PDF",
     .family_name = "kite-pattern.pdf",
     .write = write_page<ExporterId::pattern_pdf>,
     .renders = true,
     .needs_window_library = true},
};

// Each row stands at its id's place, so that exporter() finds it at once.
constexpr bool rows_in_id_order() {
    // Walks the rows and compares each id with its place: row 4, for example, must be
    // workshop_sheet, the fifth enumerator. Two swapped rows or a repeated id fail here.
    for (std::size_t k = 0; k < std::size(table); ++k) {
        if (table[k].id != static_cast<ExporterId>(k)) {
            return false;
        }
    }
    // The loop alone would accept a table that ends too early. With pattern_pdf as the last
    // enumerator, value 7, exactly 8 rows are required; an id added after it has to take its place
    // in this line.
    return std::size(table) == static_cast<std::size_t>(ExporterId::pattern_pdf) + 1;
}
// Checked while compiling, so a row in the wrong place stops the build and cannot hand a caller
// the wrong exporter at run time.
static_assert(rows_in_id_order());

} // namespace

std::span<const Exporter> exporters() {
    // The span views the static table and copies nothing, so pointers to its rows stay valid for
    // the whole run. FamilyFile keeps such a pointer.
    return table;
}

const Exporter& exporter(ExporterId id) {
    // A plain index without a bounds check: `id` must be one of the named enumerators, not a
    // number cast from outside.
    return table[static_cast<std::size_t>(id)];
}

const Exporter* find_exporter(std::string_view option) {
    for (const Exporter& exporter : table) {
        // The whole option is compared, dashes included: "--vrml" finds its row, while "vrml" or
        // the shortened "--pattern" finds none.
        if (option == exporter.option) {
            // The loop variable is a reference, so this is the address of the table's own row.
            // Looping over copies would return a pointer to an object that is gone.
            return &exporter;
        }
    }
    return nullptr;
}

std::string export_text(const Exporter& exporter, const DesignState& state,
                        const WriteOptions& options) {
    std::ostringstream out;
    exporter.write(state, options, out);
    // Moving the stream lets str() hand over its buffer, which spares a second copy of a large
    // file in memory.
    return std::move(out).str();
}

std::string export_failure(const Exporter& exporter, const std::string& why) {
    // With `renders` set, the fault lies in the design's geometry and the row's name is left out.
    // The cut list, without it, gives "the cut list could not be written: " and the reason.
    if (exporter.renders) {
        return "this design cannot be rendered: " + why;
    }
    return std::string("the ") + exporter.name + " could not be written: " + why;
}

std::optional<RowFailure> write_row(const Exporter& exporter, const DesignState& state,
                                    const WriteOptions& options, const std::string& target,
                                    std::ostream* standard_output) {
    // Declared outside the try block because delivery comes after it. The target is not touched
    // until the text is complete, so a writer's failure leaves an existing file as it was.
    std::string text;
    try {
        text = export_text(exporter, state, options);
    } catch (const ArithmeticFailure& failure) {
        // The writer's bare reason goes into `why`, and export_failure makes a full sentence of it
        // for `message`.
        return RowFailure{RowFailure::Stage::design, failure.what(),
                          export_failure(exporter, failure.what())};
    } catch (const WriteFailure& failure) {
        // A WriteFailure already carries a complete message, so it is used unchanged for both
        // texts; wrapping it would say the failure twice. Exceptions of other types pass on to the
        // caller.
        return RowFailure{RowFailure::Stage::page, failure.what(), failure.what()};
    }
    if (std::optional<std::string> failure =
            deliver_file(exporter.name, text, target, standard_output)) {
        return RowFailure{RowFailure::Stage::save, *failure, *failure};
    }
    return std::nullopt;
}

std::optional<std::string> deliver_file(const std::string& name, const std::string& text,
                                        const std::string& target, std::ostream* standard_output) {
    // Without a stream, "-" is an ordinary file name and goes to the save below.
    if (target == "-" && standard_output != nullptr) {
        standard_output->write(text.data(), static_cast<std::streamsize>(text.size()));
        // Buffered bytes may fail only when they are pushed out, for example on a full disk.
        // Flushing before the test lets such a failure show in the stream's state.
        standard_output->flush();
        if (!*standard_output) {
            return "the " + name + " could not be written to standard output";
        }
        return std::nullopt;
    }
    return save_atomically(target, text);
}

} // namespace dir5
