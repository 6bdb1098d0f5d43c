// The remembered places, in the user's settings.
#include "ui/remembered_places.h"

#include <QSettings>

namespace dir5 {

// Named here rather than by the application's names, so that the tests' window, which runs
// inside the test program, reads and writes the same settings as the program.
QSettings user_settings() {
    return QSettings(QStringLiteral("vesk-vaz-calculator"), QStringLiteral("vesk-vaz-calculator"));
}

namespace {

QSettings settings() {
    return user_settings();
}

const QString recent_key = QStringLiteral("recent/dimension_files");
const QString folder_key = QStringLiteral("dialogs/folder");
const QString geometry_key = QStringLiteral("window/geometry");

} // namespace

QStringList RememberedPlaces::recent_files() const {
    QStringList files = settings().value(recent_key).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    while (files.size() > recent_count) {
        files.removeLast();
    }
    return files;
}

void RememberedPlaces::add_recent_file(const QString& path) {
    QStringList files = recent_files();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > recent_count) {
        files.removeLast();
    }
    settings().setValue(recent_key, files);
}

void RememberedPlaces::remove_recent_file(const QString& path) {
    QStringList files = recent_files();
    files.removeAll(path);
    settings().setValue(recent_key, files);
}

QString RememberedPlaces::folder() const {
    return settings().value(folder_key).toString();
}

void RememberedPlaces::set_folder(const QString& folder) {
    settings().setValue(folder_key, folder);
}

QByteArray RememberedPlaces::window_geometry() const {
    return settings().value(geometry_key).toByteArray();
}

void RememberedPlaces::set_window_geometry(const QByteArray& geometry) {
    settings().setValue(geometry_key, geometry);
}

void RememberedPlaces::clear() {
    settings().clear();
}

} // namespace dir5
