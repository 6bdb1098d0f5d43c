// The file commands: the shared dialog, the exports through the one safe save, the import's
// messages.
#include "ui/window/file_commands.h"

#include <optional>
#include <string>

#include <QFile>
#include <QUrl>

#include "exporters/exporter_table.h"
#include "files/atomic_save.h"
#include "files/compared_file.h"
#include "files/dimension_reader.h"
#include "model/arithmetic_failure.h"
#include "model/design.h"
#include "ui/platform/desktop.h"
#include "ui/platform/file_dialog.h"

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

// The shared dialog as a save dialog of one command.
std::optional<QString> ask_save_name(const FileCommandContext& context, const QString& title,
                                     const QString& filter) {
    context.dialog.set_title(title);
    context.dialog.set_filter(filter, 2);
    return context.dialog.show_save();
}

} // namespace

std::filesystem::path local_path(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString sentence(const std::string& text) {
    QString message = QString::fromLocal8Bit(text);
    if (!message.isEmpty()) {
        message[0] = message[0].toUpper();
    }
    return message;
}

std::optional<QString> import_command(const FileCommandContext& context) {
    // The open dialog keeps the desktop's own title.
    context.dialog.set_title(QString());
    context.dialog.set_filter(dimension_file_filter, 2);
    std::optional<QString> path = context.dialog.show_open();
    if (path && import_path(context, *path)) {
        return path;
    }
    return std::nullopt;
}

bool import_path(const FileCommandContext& context, const QString& path) {
    MessageBoxes messages(context);
    // A FIFO or a device would keep the window waiting in the read: it gets its message at once.
    const ImportResult result = import_dimension_file(local_path(path), context.design, messages,
                                                      ImportSource::regular_file);
    return result.outcome == ImportOutcome::complete;
}

std::optional<QString> export_command(const FileCommandContext& context, const Exporter& exporter,
                                      const WriteOptions& write) {
    std::optional<QString> path = ask_save_name(context, QString::fromUtf8(exporter.dialog_title),
                                                QString::fromUtf8(exporter.filter));
    if (!path) {
        return std::nullopt;
    }
    // The file is built whole before anything touches the disk: a design that cannot be
    // written replaces no file and starts no viewer.
    if (std::optional<RowFailure> failure =
            write_row(exporter, context.design.state(), write, local_path(*path).string())) {
        const QString why = QString::fromStdString(failure->why);
        context.desktop.show_message(
            context.parent,
            failure->stage != RowFailure::Stage::design ? sentence(failure->message)
            : exporter.renders
                ? QStringLiteral("This design cannot be rendered (%1); no file was written.")
                      .arg(why)
                : QStringLiteral("The file %1 could not be saved: %2")
                      .arg(shown_file_name(*path), why));
        return std::nullopt;
    }
    // The desktop's viewer gets the path as one address, no shell between.
    if (exporter.open_after && !context.desktop.open(QUrl::fromLocalFile(*path))) {
        context.desktop.tell(context.parent,
                             QStringLiteral("The %1 was saved as %2, but no %3 is set up on this "
                                            "desktop to open it.")
                                 .arg(QString::fromUtf8(exporter.name), shown_file_name(*path),
                                      QString::fromUtf8(exporter.viewer)));
    }
    return path;
}

void save_text_command(const FileCommandContext& context, const QString& title,
                       const QString& filter, const std::function<std::string()>& text) {
    std::optional<QString> path = ask_save_name(context, title, filter);
    if (!path) {
        return;
    }
    if (std::optional<std::string> why = save_atomically(local_path(*path), text())) {
        context.desktop.show_message(context.parent, sentence(*why));
    }
}

std::optional<ComparedDesign> compare_command(const FileCommandContext& context) {
    context.dialog.set_title(QStringLiteral("Compare with"));
    context.dialog.set_filter(dimension_file_filter, 2);
    std::optional<QString> path = context.dialog.show_open();
    if (!path) {
        return std::nullopt;
    }
    MessageBoxes messages(context);
    std::optional<DesignState> other = design_of_file(local_path(*path), context.design.separator(),
                                                      messages, ImportSource::regular_file);
    if (!other) {
        return std::nullopt;
    }
    return ComparedDesign{*other, *path};
}

} // namespace dir5
