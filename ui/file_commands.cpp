// The file commands: the shared dialog, whole-or-nothing saving, the import's messages.
#include "ui/file_commands.h"

#include <optional>
#include <string>

#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include "files/dimension_reader.h"
#include "files/dimension_writer.h"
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

// Writes `bytes` beside `path` and puts the result in its place only once every byte is
// written: a save that fails leaves the previous file as it was. The reason when it fails.
std::optional<QString> save_whole(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

// The shared dialog as a save dialog of one command.
std::optional<QString> ask_save_name(const FileCommandContext& context, const QString& title,
                                     const QString& filter, const QString& extension) {
    context.dialog.set_title(title);
    context.dialog.set_filter(filter, 2);
    context.dialog.set_extension(extension);
    return context.dialog.show_save();
}

void cannot_save(const FileCommandContext& context, const QString& path, const QString& why) {
    context.desktop.show_message(
        context.parent, QStringLiteral("The file %1 could not be saved: %2").arg(path, why));
}

} // namespace

std::optional<QString> import_command(const FileCommandContext& context) {
    // The open dialog keeps the desktop's own title.
    context.dialog.set_title(QString());
    context.dialog.set_filter(dimension_file_filter, 2);
    context.dialog.set_extension(QString());
    std::optional<QString> path = context.dialog.show_open();
    if (path && import_path(context, *path)) {
        return path;
    }
    return std::nullopt;
}

bool import_path(const FileCommandContext& context, const QString& path) {
    MessageBoxes messages(context);
    const ImportResult result = import_dimension_file(
        std::filesystem::path(QFile::encodeName(path).toStdString()), context.design, messages);
    return result.outcome == ImportOutcome::complete;
}

std::optional<QString> export_command(const FileCommandContext& context) {
    std::optional<QString> path =
        ask_save_name(context, QStringLiteral("Export Reda ZevoVove dimensions to file"),
                      dimension_file_filter, dimension_file_extension);
    if (!path) {
        return std::nullopt;
    }
    std::string text;
    try {
        text = dimension_file_text(context.design.state());
    } catch (const ArithmeticFailure& failure) {
        cannot_save(context, *path, QString::fromStdString(failure.what()));
        return std::nullopt;
    }
    if (std::optional<QString> why = save_whole(*path, text)) {
        cannot_save(context, *path, *why);
        return std::nullopt;
    }
    return path;
}

std::optional<QString> vrml_command(const FileCommandContext& context) {
    std::optional<QString> path =
        ask_save_name(context, QStringLiteral("Export Reda ZevoVove to VRML format"),
                      vrml_file_filter, vrml_file_extension);
    if (!path) {
        return std::nullopt;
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
        return std::nullopt;
    }
    if (std::optional<QString> why = save_whole(*path, scene)) {
        cannot_save(context, *path, *why);
        return std::nullopt;
    }
    // The desktop's viewer for .wrl files gets the path as one address, no shell between.
    if (!context.desktop.open(QUrl::fromLocalFile(*path))) {
        context.desktop.tell(context.parent,
                             QStringLiteral("The scene was saved as %1, but no VRML viewer is set "
                                            "up on this desktop to open it.")
                                 .arg(*path));
    }
    return path;
}

} // namespace dir5
