// What the program remembers between runs: the recent dimension files, the folder of the file
// dialogs and the window's place on the screen.
#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace dir5 {

// The one settings file of the program, ~/.config/vesk-vaz-calculator/vesk-vaz-calculator.conf
// on Linux (in the user's configuration folder, $XDG_CONFIG_HOME): the remembered places and
// the cut list's allowances. It is read only when it is a regular file (or a link to one) of
// at most most_settings_bytes; anything else (a FIFO, which would hold the start-up, a device,
// a huge file) is left alone, and the run starts with the defaults and keeps its settings in
// a scratch file of its own until it quits. The user is told so once. A file that QSettings
// cannot parse, or that holds a NUL byte and so is no text (random bytes), is copied beside it as
// "vesk-vaz-calculator.conf.unreadable", replacing an older copy, and emptied before anything is
// written to the settings; the user is told where the copy is. When no copy can be made the file is
// left alone, as above.
QSettings user_settings();
inline constexpr qint64 most_settings_bytes = qint64{1} << 20;

// Writes what `settings` holds to its file; the first time that fails in a run, the user is
// told that the settings cannot be saved. A settings file that is a link stays one: the file
// it points to is written.
void keep_settings(QSettings& settings);

// Where the words about the settings go (the window's status bar): why the file was not read,
// or that it cannot be saved, each once a run. `tell` gives false when no one heard it (its
// window has gone); such words, and those from before a teller is set, wait for the next.
void set_settings_teller(std::function<bool(const QString&)> tell);

// Tells the user `text` about the settings, once a run.
void tell_about_settings(const QString& text);

// The text a setting holds as the file has it: a value written by hand with a "," and no
// quotes is read by QSettings as a list, and is joined again here.
QString stored_text(const QVariant& value);

// A setting the program could not use: the file holds `found` under `key`, and the program
// uses `used` in its place (the text it would write for it). The user is told `why` once; the
// file keeps `found` until the user changes the entry.
void hold_setting(const QString& key, const QString& found, const QString& used,
                  const QString& why);
// The user has given the entry of `key` anew (even the value the program used in its place):
// the next write of it stands.
void release_setting(const QString& key);
// Whether the file still holds, under `key`, the text that could not be used and was held.
bool is_held(const QSettings& settings, const QString& key);
// Writes `value` under `key`, unless the key is held and `value` is the one used in its place:
// what the user has not changed stays in the file as it was.
void write_unless_held(QSettings& settings, const QString& key, const QString& value);

// What stands at `path` when it is no regular file, as a message names it ("a FIFO", "a
// device", "a folder", "a socket"); nothing for a regular file, a link to one, or no file.
std::optional<QString> not_a_regular_file(const QString& path);

// Kept in the user's settings; every value is read when asked for and written at once, so two
// windows or a crash lose nothing.
class RememberedPlaces {
public:
    static constexpr int recent_count = 5;

    // The dimension files last imported or exported, the newest first.
    QStringList recent_files() const;
    // Puts `path` first, once, and keeps the newest recent_count.
    void add_recent_file(const QString& path);
    void remove_recent_file(const QString& path);

    // The folder the file dialogs last worked in, or empty.
    QString folder() const;
    void set_folder(const QString& folder);

    // The window's geometry as QWidget::saveGeometry gives it, or empty.
    QByteArray window_geometry() const;
    void set_window_geometry(const QByteArray& geometry);
};

} // namespace dir5
