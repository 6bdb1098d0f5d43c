// The shared file dialog and the desktop's chooser behind it.
#include "ui/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace dir5 {

namespace {

const QString dimension_extension = QStringLiteral(".DIR5.txt");

// The length of the extension at the end of `name`, the dot included; 0 when it has none.
qsizetype extension_length(const QString& name) {
    if (name.endsWith(dimension_extension, Qt::CaseInsensitive) &&
        name.size() > dimension_extension.size()) {
        return dimension_extension.size();
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.size() - dot : 0;
}

} // namespace

QString with_extension(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || extension.isEmpty()) {
        return path;
    }
    return path.left(path.size() - extension_length(name)) + extension;
}

QString FileDialog::folder() const {
    if (!last_name_.isEmpty()) {
        return QFileInfo(last_name_).absolutePath();
    }
    return folder_;
}

void FileDialog::set_filter(const QString& filter, int preselected) {
    descriptions_.clear();
    patterns_.clear();
    const QStringList parts = filter.split(u'|');
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        descriptions_.append(parts[k]);
        patterns_.append(parts[k + 1]);
    }
    preselected_ = preselected;
}

std::optional<QString> FileDialog::show_open() {
    FileRequest request;
    request.kind = FileRequest::Kind::open;
    request.must_exist = true;
    return show(request);
}

std::optional<QString> FileDialog::show_save() {
    FileRequest request;
    request.kind = FileRequest::Kind::save;
    request.confirm_overwrite = true;
    return show(request);
}

std::optional<QString> FileDialog::show(FileRequest request) {
    request.title = title_;
    request.descriptions = descriptions_;
    request.patterns = patterns_;
    request.preselected = preselected_;
    const bool save = request.kind == FileRequest::Kind::save;
    request.proposed =
        save && !last_name_.isEmpty() ? with_extension(last_name_, extension_) : last_name_;
    request.folder = folder();
    request.extension = save ? extension_ : QString();
    std::optional<QString> chosen = picker_->pick(request);
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo info(*chosen);
    if (save && extension_length(info.fileName()) == 0 && !info.exists() && !info.isSymLink()) {
        // A new name typed without an extension is a file of the format the dialog saves; a
        // name that is already there (a file, a link, a device) is taken as the user chose it.
        *chosen += extension_;
    }
    last_name_ = *chosen;
    return chosen;
}

std::optional<QString> QtFilePicker::pick(const FileRequest& request) {
    QFileDialog dialog(parent_);
    if (!request.title.isEmpty()) {
        dialog.setWindowTitle(request.title);
    }
    // Qt reads the patterns from the parentheses at the end of each entry and can hide them,
    // so every entry carries its pattern there and shows only its description. "*.*" is the
    // every-file pattern of the file's origin; here it would miss names without a dot.
    QStringList filters;
    for (qsizetype k = 0; k < request.descriptions.size(); ++k) {
        QString pattern = request.patterns[k] == QStringLiteral("*.*") ? QStringLiteral("*")
                                                                       : request.patterns[k];
        filters.append(request.descriptions[k] + QStringLiteral(" (") + pattern + u')');
    }
    dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (request.preselected >= 1 && request.preselected <= filters.size()) {
        dialog.selectNameFilter(filters[request.preselected - 1]);
    }
    if (request.kind == FileRequest::Kind::save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
        // Added before the dialog asks about replacing a file, so the question names the
        // file that will be written.
        if (request.extension.startsWith(u'.')) {
            dialog.setDefaultSuffix(request.extension.mid(1));
        }
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!request.proposed.isEmpty()) {
        dialog.selectFile(request.proposed);
    } else if (!request.folder.isEmpty()) {
        dialog.setDirectory(request.folder);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace dir5
