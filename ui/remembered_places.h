// What the program remembers between runs: the recent dimension files, the folder of the file
// dialogs and the window's place on the screen.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace dir5 {

// The one settings file of the program, ~/.config/vesk-vaz-calculator/vesk-vaz-calculator.conf
// on Linux: the remembered places and the cut list's allowances.
QSettings user_settings();

// Kept in the user's settings (QSettings, ~/.config/vesk-vaz-calculator/ on Linux); every
// value is read when asked for and written at once, so two windows or a crash lose nothing.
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
