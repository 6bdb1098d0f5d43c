// The file commands of the File menu: the import of a dimension file and every export of the
// exporter table.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "model/design_state.h"

class QWidget;

namespace dir5 {

class Design;
struct Exporter;
struct WriteOptions;
class Desktop;
class FileDialog;

// The filters of the file dialog, description and pattern alternating.
inline const QString dimension_file_filter =
    QStringLiteral("All Files (*.*)|*.*|DIR5 Text Files (*.DIR5.txt)|*.DIR5.txt");

// Everything a file command needs of the window.
struct FileCommandContext {
    Design& design;
    FileDialog& dialog;
    Desktop& desktop;
    QWidget* parent;
};

// Each command gives back the file it read or wrote in full, or nothing when the user
// cancelled or the command failed (and said why).

// Asks for a dimension file and reads it into the design; each message of the file's checks
// waits until the user closes it. The file when the import went through to its end.
std::optional<QString> import_command(const FileCommandContext& context);
// Reads the dimension file at `path` into the design, as if it had been chosen in the dialog;
// true when the import went through to its end.
bool import_path(const FileCommandContext& context, const QString& path);
// Asks for a name with the exporter's dialog title and filter, saves the file through the one
// safe save and, for an exporter that says so, asks the desktop to open it. The file when it
// was saved.
// `write` is what a printed page needs (its paper, the design's file, the page painter).
std::optional<QString> export_command(const FileCommandContext& context, const Exporter& exporter,
                                      const WriteOptions& write);

// File > Compare with…: asks for a dimension file and reads the design it gives beside the
// design, which stays as it is; each message of the file's checks waits until the user closes
// it. The other design and its file, unless the user cancelled or the file could not be read
// to its end.
struct ComparedDesign {
    DesignState state;
    QString path;
};
std::optional<ComparedDesign> compare_command(const FileCommandContext& context);

// Asks for a name with `title` and `filter` and saves the bytes `text` gives through the one
// safe save; a failure is told in a box.
void save_text_command(const FileCommandContext& context, const QString& title,
                       const QString& filter, const std::function<std::string()>& text);

// The path as the file system spells it, in the user's encoding of file names.
std::filesystem::path local_path(const QString& path);

// A message of the safe save as it begins a sentence in a box.
QString sentence(const std::string& text);

} // namespace dir5
