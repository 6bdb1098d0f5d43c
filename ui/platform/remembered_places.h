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
// a scratch file of its own until it quits. The user is told so once.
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
