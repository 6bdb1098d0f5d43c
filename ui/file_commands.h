// The file commands of the File menu: the import of a dimension file and every export of the
// exporter table.
#pragma once

#include <functional>
#include <string>

#include <QString>

class QWidget;

namespace dir5 {

class Design;
struct Exporter;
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

// Asks for a dimension file and reads it into the design; each message of the file's checks
// waits until the user closes it.
void import_command(const FileCommandContext& context);
// Reads the dimension file at `path` into the design, as if it had been chosen in the dialog.
void import_path(const FileCommandContext& context, const QString& path);
// Asks for a name with the exporter's dialog title and filter, saves the file through the one
// safe save and, for an exporter that says so, asks the desktop to open it.
void export_command(const FileCommandContext& context, const Exporter& exporter);
// Asks for a PDF name and saves the workshop sheet that `pdf` paints through the one safe
// save.
void sheet_command(const FileCommandContext& context, const std::function<std::string()>& pdf);

} // namespace dir5
