// The three file commands of the File menu: import and export of a dimension file, and the
// VRML rendering.
#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace dir5 {

class Design;
class Desktop;
class FileDialog;

// The filters of the file dialog, description and pattern alternating.
inline const QString dimension_file_filter =
    QStringLiteral("All Files (*.*)|*.*|DIR5 Text Files (*.DIR5.txt)|*.DIR5.txt");
inline const QString vrml_file_filter =
    QStringLiteral("All Files (*.*)|*.*|DIR5 VRML Files ") + QStringLiteral("(*wrl)|*.wrl");

// The extensions of the two formats, added to a name typed without one.
inline const QString dimension_file_extension = QStringLiteral(".DIR5.txt");
inline const QString vrml_file_extension = QStringLiteral(".wrl");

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
// Asks for a name and saves the design as a dimension file.
std::optional<QString> export_command(const FileCommandContext& context);
// Asks for a name, saves the VRML scene of the design and opens it in the desktop's viewer.
std::optional<QString> vrml_command(const FileCommandContext& context);

} // namespace dir5
