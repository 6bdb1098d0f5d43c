// The remembered places, in the user's settings, and the checks before that file is read.
#include "ui/platform/remembered_places.h"

#include <sys/stat.h>

#include <memory>
#include <set>

#include <QDir>
#include <QFile>
#include <QSaveFile>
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
    // The settings that did not read, by key: the text found and the one used in its place.
    struct Held {
        QString found;
        QString used;
    };
    std::map<QString, Held> held;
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

// A file QSettings cannot parse, or one that is no text, is copied beside it, replacing an
// older copy, and emptied, so that the run starts from the defaults and its first save
// overwrites nothing the user had.
// False when that cannot be done: the file is then left as it is.
bool set_aside_unreadable(const QString& path) {
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened is not read either: QSettings starts without it.
        return true;
    }
    const QByteArray bytes = original.readAll();
    original.close();
    // A settings file is text, which never holds a NUL byte; QSettings itself reads many a
    // file of random bytes as keys and values without a word.
    if (!bytes.contains('\0') &&
        QSettings(path, QSettings::IniFormat).status() != QSettings::FormatError) {
        return true;
    }
    const QString kept = path + QStringLiteral(".unreadable");
    QSaveFile copy(kept);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit()) {
        return false;
    }
    // Emptied in place rather than removed: a link stays a link.
    if (!original.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    original.close();
    say(QStringLiteral("The settings file %1 could not be read: it is kept as %2, and the "
                       "program starts with its defaults.")
            .arg(shown_file_name(path), shown_file_name(kept)));
    return true;
}

// Why the settings file at `path` may not be read, or nothing. Its kind and size are taken
// without opening it (opening a FIFO waits for a writer); only a regular file of a size that
// may be read is opened, to see whether it parses.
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
    if (!set_aside_unreadable(path)) {
        return start + QStringLiteral("could not be read, and no copy of it could be kept") + end;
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

void tell_about_settings(const QString& text) {
    say(text);
}

QString stored_text(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(u',');
    }
    return value.toString();
}

void hold_setting(const QString& key, const QString& found, const QString& used,
                  const QString& why) {
    settings_run().held[key] = SettingsRun::Held{.found = found, .used = used};
    say(why);
}

void release_setting(const QString& key) {
    settings_run().held.erase(key);
}

bool is_held(const QSettings& settings, const QString& key) {
    const auto& held = settings_run().held;
    const auto found = held.find(key);
    return found != held.end() && settings.contains(key) &&
           stored_text(settings.value(key)) == found->second.found;
}

void write_unless_held(QSettings& settings, const QString& key, const QString& value) {
    if (is_held(settings, key) && settings_run().held.at(key).used == value) {
        return;
    }
    release_setting(key);
    settings.setValue(key, value);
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
