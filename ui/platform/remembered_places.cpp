// The remembered places, in the user's settings, and the checks before that file is read.
#include "ui/platform/remembered_places.h"

#include <sys/stat.h>

#include <memory>
#include <set>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ui/platform/desktop.h"

namespace dir5 {

namespace {

// The settings' state for the run of the program: the scratch file that stands in for a
// settings file that may not be read, and the words for the user, each given once.
struct SettingsRun {
    std::unique_ptr<QTemporaryDir> scratch;
    std::set<QString> told;
    QStringList waiting;
    std::function<bool(const QString&)> tell;
    bool unsaved_told = false;
};

SettingsRun& settings_run() {
    static SettingsRun run;
    return run;
}

// False when the user was told `text` already.
bool say(const QString& text) {
    SettingsRun& run = settings_run();
    if (!run.told.insert(text).second) {
        return false;
    }
    if (!run.tell || !run.tell(text)) {
        run.waiting.append(text);
    }
    return true;
}

// Named here rather than by the application's names, so that the tests' window, which runs
// inside the test program, reads and writes the same file as the program. QSettings' own
// search would also read the organisation's file beside it and the system's, with no check.
QString settings_file() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vesk-vaz-calculator/vesk-vaz-calculator.conf");
}

// Why the settings file at `path` may not be read, or nothing. Its state is taken without
// opening it: opening a FIFO waits for a writer.
std::optional<QString> refusal(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // No file (or one the folder hides): the defaults, and a file made at the first save.
        return std::nullopt;
    }
    const QString start = QStringLiteral("The settings file %1 ").arg(shown_file_name(path));
    const QString end =
        QStringLiteral(": the program starts with its defaults and keeps its settings only "
                       "until it quits.");
    if (std::optional<QString> what = not_a_regular_file(path)) {
        return start + QStringLiteral("is %1, not a regular file").arg(*what) + end;
    }
    if (status.st_size > most_settings_bytes) {
        return start + QStringLiteral("is larger than 1 MiB") + end;
    }
    return std::nullopt;
}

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

void write_setting(const QString& key, const QVariant& value) {
    QSettings settings = user_settings();
    settings.setValue(key, value);
    keep_settings(settings);
}

} // namespace

QSettings user_settings() {
    const QString file = settings_file();
    if (std::optional<QString> why = refusal(file)) {
        SettingsRun& run = settings_run();
        // A new reason starts from the defaults again.
        if (say(*why) || !run.scratch) {
            run.scratch = std::make_unique<QTemporaryDir>();
        }
        return QSettings(run.scratch->filePath(QStringLiteral("settings.conf")),
                         QSettings::IniFormat);
    }
    return QSettings(file, QSettings::IniFormat);
}

void keep_settings(QSettings& settings) {
    settings.sync();
    SettingsRun& run = settings_run();
    if (settings.status() == QSettings::AccessError && !run.unsaved_told) {
        run.unsaved_told = true;
        const QString folder = QFileInfo(settings.fileName()).absolutePath();
        say(QStringLiteral("The settings cannot be saved in %1: this run's settings are kept "
                           "only until the program quits.")
                .arg(shown_file_name(folder)));
    }
}

void set_settings_teller(std::function<bool(const QString&)> tell) {
    SettingsRun& run = settings_run();
    run.tell = std::move(tell);
    QStringList waiting;
    waiting.swap(run.waiting);
    for (const QString& text : waiting) {
        if (!run.tell || !run.tell(text)) {
            run.waiting.append(text);
        }
    }
}

std::optional<QString> not_a_regular_file(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    if (S_ISFIFO(status.st_mode)) {
        return QStringLiteral("a FIFO");
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return QStringLiteral("a device");
    }
    if (S_ISDIR(status.st_mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISSOCK(status.st_mode)) {
        return QStringLiteral("a socket");
    }
    return QStringLiteral("a special file");
}

QStringList RememberedPlaces::recent_files() const {
    return newest(user_settings().value(recent_key).toStringList());
}

void RememberedPlaces::add_recent_file(const QString& path) {
    QStringList files = user_settings().value(recent_key).toStringList();
    files.prepend(path);
    write_setting(recent_key, newest(files));
}

void RememberedPlaces::remove_recent_file(const QString& path) {
    QStringList files = recent_files();
    files.removeAll(path);
    write_setting(recent_key, files);
}

QString RememberedPlaces::folder() const {
    return user_settings().value(folder_key).toString();
}

void RememberedPlaces::set_folder(const QString& folder) {
    write_setting(folder_key, folder);
}

QByteArray RememberedPlaces::window_geometry() const {
    return user_settings().value(geometry_key).toByteArray();
}

void RememberedPlaces::set_window_geometry(const QByteArray& geometry) {
    write_setting(geometry_key, geometry);
}

} // namespace dir5
