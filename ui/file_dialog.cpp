// The shared file dialog and the desktop's chooser behind it.
#include "ui/file_dialog.h"

#include <QFileDialog>

namespace dir5 {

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
    request.proposed = last_name_;
    std::optional<QString> chosen = picker_->pick(request);
    if (chosen && !chosen->isEmpty()) {
        last_name_ = *chosen;
        return chosen;
    }
    return std::nullopt;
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
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!request.proposed.isEmpty()) {
        dialog.selectFile(request.proposed);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace dir5
