// The program's exporters in one table, read by the File menu and by the batch mode alike.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "model/design_state.h"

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

// One way of writing the design to a file. A new format is one writer and one row.
struct Exporter {
    ExporterId id;
    const char* name;         // what the file is, in messages: "the <name> could not be written"
    const char* menu_name;    // the object name of its File menu item
    const char* caption;      // the menu item, with its access key
    const char* shortcut;     // as Qt writes a key sequence ("Ctrl+E"), "" for none
    const char* option;       // its option of the batch mode, followed by FILE or "-"
    const char* option_help;  // what the option does, for --help
    const char* filter;       // the save dialog's filter: description and pattern alternating
    const char* dialog_title; // the save dialog's title
    // Writes the whole file to `out`; a design it cannot be written from raises
    // ArithmeticFailure before anything is written. None for a row that needs the window
    // library: its writer lives there.
    void (*write)(const DesignState& state, std::ostream& out);
    // A failure of the writer means the design's geometry cannot be built: "cannot be
    // rendered" rather than "could not be written".
    bool renders;
    // The desktop is asked to open the file once it is saved, with the viewer named here for
    // the message when it has none.
    bool open_after;
    const char* viewer;
    // The batch mode may write it to standard output ("-").
    bool to_standard_output;
    // Painted with the window's toolkit (a printed page): the window library writes it, which
    // the batch mode loads only for a run that asks for this file.
    bool needs_window_library;
};

// Every exporter, in the File menu's order.
std::span<const Exporter> exporters();

// The row of `id`.
const Exporter& exporter(ExporterId id);

// The row of a batch option ("--vrml"), or nullptr.
const Exporter* find_exporter(std::string_view option);

// The whole file of `exporter` (a row with its writer here) for the design, built in memory
// first so that a failure leaves nothing behind; ArithmeticFailure when the design cannot be
// written.
std::string export_text(const Exporter& exporter, const DesignState& state);

// The message for a writer's failure: "this design cannot be rendered: <why>" or
// "the <name> could not be written: <why>".
std::string export_failure(const Exporter& exporter, const std::string& why);

} // namespace dir5
