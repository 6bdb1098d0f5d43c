// The file commands: the shared dialog, whole-or-nothing saving, the import's messages.
#include "ui/file_commands.h"

#include <optional>
#include <string>

#include <QFile>
#include <QUrl>

#include "files/atomic_save.h"
#include "files/dimension_reader.h"
#include "files/dimension_writer.h"
#include "files/shown_text.h"
#include "model/arithmetic_failure.h"
#include "model/design.h"
#include "ui/desktop.h"
#include "ui/file_dialog.h"
#include "vrml/vrml_scene.h"

namespace dir5 {
namespace {

// The import's messages, each in a box the import waits on.
class MessageBoxes : public MessageSink {
public:
    explicit MessageBoxes(const FileCommandContext& context) : context_(context) {}
    void show(const std::string& text) override {
        context_.desktop.show_message(context_.parent, QString::fromStdString(text));
    }

private:
    const FileCommandContext& context_;
};

// The path as the file system spells it, in the user's encoding of file names.
std::filesystem::path local_path(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Saves through the program's one save; the message for the user when it fails.
std::optional<QString> save_whole(const QString& path, const std::string& bytes) {
    std::optional<std::string> failure = save_atomically(local_path(path), bytes);
    if (!failure) {
        return std::nullopt;
    }
    // The file code's messages are written as the command line shows them, without a
    // capital: here each is a box of its own and starts as a sentence.
    QString text = QString::fromLocal8Bit(*failure);
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

// The shared dialog as a save dialog of one command.
std::optional<QString> ask_save_name(const FileCommandContext& context, const QString& title,
                                     const QString& filter) {
    context.dialog.set_title(title);
    context.dialog.set_filter(filter, 2);
    return context.dialog.show_save();
}

void cannot_save(const FileCommandContext& context, const QString& path, const QString& why) {
    context.desktop.show_message(
        context.parent, QStringLiteral("The file %1 could not be saved: %2")
                            .arg(QString::fromLocal8Bit(shown_name(local_path(path))), why));
}

} // namespace

void import_command(const FileCommandContext& context) {
    // The open dialog keeps the desktop's own title.
    context.dialog.set_title(QString());
    context.dialog.set_filter(dimension_file_filter, 2);
    if (std::optional<QString> path = context.dialog.show_open()) {
        import_path(context, *path);
    }
}

void import_path(const FileCommandContext& context, const QString& path) {
    MessageBoxes messages(context);
    import_dimension_file(local_path(path), context.design, messages);
}

void export_command(const FileCommandContext& context) {
    std::optional<QString> path = ask_save_name(
        context, QStringLiteral("Export Reda ZevoVove dimensions to file"), dimension_file_filter);
    if (!path) {
        return;
    }
    std::string text;
    try {
        text = dimension_file_text(context.design.state());
    } catch (const ArithmeticFailure& failure) {
        cannot_save(context, *path, QString::fromStdString(failure.what()));
        return;
    }
    if (std::optional<QString> message = save_whole(*path, text)) {
        context.desktop.show_message(context.parent, *message);
    }
}

void vrml_command(const FileCommandContext& context) {
    std::optional<QString> path = ask_save_name(
        context, QStringLiteral("Export Reda ZevoVove to VRML format"), vrml_file_filter);
    if (!path) {
        return;
    }
    // The scene is built whole before anything touches the disk: a design whose geometry
    // fails replaces no file and starts no viewer.
    std::string scene;
    try {
        scene = vrml_scene(context.design.state());
    } catch (const ArithmeticFailure& failure) {
        context.desktop.show_message(
            context.parent, QStringLiteral("This design cannot be rendered (%1); no file was "
                                           "written.")
                                .arg(QString::fromStdString(failure.what())));
        return;
    }
    if (std::optional<QString> message = save_whole(*path, scene)) {
        context.desktop.show_message(context.parent, *message);
        return;
    }
    // The desktop's viewer for .wrl files gets the path as one address, no shell between.
    if (!context.desktop.open(QUrl::fromLocalFile(*path))) {
        context.desktop.tell(context.parent,
                             QStringLiteral("The scene was saved as %1, but no VRML viewer is set "
                                            "up on this desktop to open it.")
                                 .arg(*path));
    }
}

} // namespace dir5
