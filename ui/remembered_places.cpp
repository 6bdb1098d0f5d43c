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

const QString recent_key = QStringLiteral("recent/dimension_files");
const QString folder_key = QStringLiteral("dialogs/folder");
const QString geometry_key = QStringLiteral("window/geometry");

// The recent files as they are kept: no empty name, each file once at its newest place, and
// only the newest recent_count.
QStringList newest(QStringList files) {
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, RememberedPlaces::recent_count);
}

} // namespace

QStringList RememberedPlaces::recent_files() const {
    return newest(user_settings().value(recent_key).toStringList());
}

void RememberedPlaces::add_recent_file(const QString& path) {
    QStringList files = user_settings().value(recent_key).toStringList();
    files.prepend(path);
    user_settings().setValue(recent_key, newest(files));
}

void RememberedPlaces::remove_recent_file(const QString& path) {
    QStringList files = recent_files();
    files.removeAll(path);
    user_settings().setValue(recent_key, files);
}

QString RememberedPlaces::folder() const {
    return user_settings().value(folder_key).toString();
}

void RememberedPlaces::set_folder(const QString& folder) {
    user_settings().setValue(folder_key, folder);
}

QByteArray RememberedPlaces::window_geometry() const {
    return user_settings().value(geometry_key).toByteArray();
}

void RememberedPlaces::set_window_geometry(const QByteArray& geometry) {
    user_settings().setValue(geometry_key, geometry);
}

} // namespace dir5
