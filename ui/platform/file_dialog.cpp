// The shared file dialog and the desktop's chooser behind it.
#include "ui/platform/file_dialog.h"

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

QString FileDialog::extension() const {
    const QString pattern = patterns_.value(preselected_ - 1);
    if (!pattern.startsWith(QStringLiteral("*.")) || pattern.indexOf(u'*', 1) >= 0) {
        return QString();
    }
    return pattern.mid(1);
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
    if (request.kind == FileRequest::Kind::save) {
        request.extension = extension();
        request.proposed =
            last_name_.isEmpty() ? last_name_ : with_extension(last_name_, request.extension);
    } else {
        request.proposed = last_name_;
    }
    request.folder = folder();
    std::optional<QString> chosen = picker_->pick(request);
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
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
        // The one place the extension is added, to a name typed without a dot, and before the
        // dialog asks about replacing a file, so that the question names the file that will
        // be written. A file picked from the list is taken as it is.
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
