// Where the user guide lies.
#include "ui/platform/user_guide.h"

#include <QDir>
#include <QFileInfo>

namespace dir5 {

QString find_user_guide(const QString& program_folder) {
    const QDir folder(program_folder);
    const QString beside = folder.filePath(help_file_name);
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    // The installed program and its guide keep the distance between the binary and the
    // documentation folders of the same prefix, so a copy unpacked anywhere finds its guide.
    return QDir::cleanPath(
        folder.filePath(QStringLiteral(DIR5_GUIDE_FROM_PROGRAM "/") + help_file_name));
}

} // namespace dir5
