// The program's exporters in one table, read by the File menu, the batch mode, the size family
// and the pattern window alike.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/design_state.h"
#include "tiling/page_tiling.h"

namespace dir5 {

// Each row of the table, by which the window and the batch mode find it.
enum class ExporterId {
    dimension_file,
    vrml_scene,
    gltf_model,
    cut_list,
    workshop_sheet,
    pattern_dxf,
    pattern_svg,
    pattern_pdf,
};

struct WriteOptions;

// Paints the printed page of row `page` (the workshop sheet, the sail pattern) for the design,
// the whole PDF into `document`; the message when it cannot, complete as the user reads it.
// The window library provides it: the window has it at hand, the program loads the library for
// a run that asks for a printed page, and for no other.
using PagePainter = std::optional<std::string> (*)(ExporterId page, const DesignState& state,
                                                   const WriteOptions& options,
                                                   std::string& document);

// What a file needs beyond the design: only the printed pages read it.
struct WriteOptions {
    std::optional<Paper> paper; // the sail pattern's sheets; the locale's paper when none
    bool single_page = false;   // the sail pattern on one page the size of its layout
    // The dimension file the workshop sheet names (as the user gave it), or "" for none.
    std::string design_file;
    PagePainter pages = nullptr; // the painter of the printed pages, or none
};

// A file that cannot be written, with its message complete (a printed page without its
// painter, or one the painter refused).
class WriteFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One way of writing the design to a file. A new format is one writer and one row.
struct Exporter {
    ExporterId id;
    const char* name;          // what the file is, in messages: "the <name> could not be written"
    const char* menu_name;     // the object name of its File menu item
    const char* caption;       // the menu item, with its access key
    const char* shortcut = ""; // as Qt writes a key sequence ("Ctrl+E"), "" for none
    const char* option;        // its option of the batch mode, followed by FILE or "-"
    const char* option_help;   // what the option does, for --help
    const char* filter;        // the save dialog's filter: description and pattern alternating
    const char* dialog_title;  // the save dialog's title
    // The file's name in each size's folder of a family: "kite" and the row's extension.
    const char* family_name;
    // Writes the whole file to `out`; a design it cannot be written from raises
    // ArithmeticFailure (or WriteFailure) before anything is written. A printed page's writer
    // hands the design to the options' page painter.
    void (*write)(const DesignState& state, const WriteOptions& options, std::ostream& out);
    // A failure of the writer means the design's geometry cannot be built: "cannot be
    // rendered" rather than "could not be written".
    bool renders = false;
    // The desktop is asked to open the file once it is saved, with the viewer named here for
    // the message when it has none.
    bool open_after = false;
    const char* viewer = "";
    // The batch mode may write it to standard output ("-").
    bool to_standard_output = false;
    // Painted with the window's toolkit (a printed page): its writer needs the page painter.
    bool needs_window_library = false;
};

// Every exporter, in the File menu's order.
std::span<const Exporter> exporters();

// The row of `id`.
const Exporter& exporter(ExporterId id);

// The row of a batch option ("--vrml"), or nullptr.
const Exporter* find_exporter(std::string_view option);

// The whole file of `exporter` for the design, built in memory first so that a failure leaves
// nothing behind; ArithmeticFailure when the design cannot be written, WriteFailure when a
// printed page cannot be painted.
std::string export_text(const Exporter& exporter, const DesignState& state,
                        const WriteOptions& options = {});

// The message for a writer's failure: "this design cannot be rendered: <why>" or
// "the <name> could not be written: <why>".
std::string export_failure(const Exporter& exporter, const std::string& why);

// Why a row's file was not written; nothing was changed then.
struct RowFailure {
    enum class Stage {
        design, // the design cannot be written (ArithmeticFailure): `why` is the writer's
        page,   // a printed page could not be painted
        save,   // the file was made but could not be saved or written
    };
    Stage stage;
    std::string why;     // the writer's own words, or the whole message for a page or a save
    std::string message; // complete, as a line of standard error says it
};

// The finished text of a file named `name` in messages ("comparison") saved through the one
// safe save to `target`, or written to `standard_output` when `target` is "-" and a stream is
// given; the message when it could not be.
std::optional<std::string> deliver_file(const std::string& name, const std::string& text,
                                        const std::string& target,
                                        std::ostream* standard_output = nullptr);

// The one way every caller writes a row to a file: the whole file built first, then saved
// through the one safe save to `target`, or written to `standard_output` when `target` is "-"
// and a stream is given.
std::optional<RowFailure> write_row(const Exporter& exporter, const DesignState& state,
                                    const WriteOptions& options, const std::string& target,
                                    std::ostream* standard_output = nullptr);

} // namespace dir5
