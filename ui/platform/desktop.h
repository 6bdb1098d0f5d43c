// The desktop services the window uses: opening a document or a site, the beep, a short note.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace dir5 {

// The window reaches the desktop only through this, so that tests can record what would
// have been opened, heard or said.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Hands `url` to the desktop's viewer for it and returns without waiting; false when no
    // viewer could be started.
    virtual bool open(const QUrl& url) = 0;
    virtual void beep() = 0;
    // A short message over `parent` that does not hold the program up.
    virtual void tell(QWidget* parent, const QString& text) = 0;
    // A message over `parent` that the command waits on until the user closes it: OK only,
    // no icon, the program's title as caption.
    virtual void show_message(QWidget* parent, const QString& text) = 0;
    // A question over `parent` that the command waits on: `text` with one button for each of
    // `choices`, the first the default. The index of the choice taken; the last choice (the
    // cancel) when the box is closed with Esc or its close box.
    virtual int ask(QWidget* parent, const QString& text, const QStringList& choices) = 0;
};

// A file's name as a message shows it: in the desktop's separators, and cut at its start to
// the last characters that a message repeats of a name (files/shown_text.h), so that a long
// one keeps the box on the screen.
QString shown_file_name(const QString& path);

// The MIME type whose default application opens `url`: the file's type by its name
// ("model/vrml" for a .wrl file), or "x-scheme-handler/https" for a web address.
QString handler_type(const QUrl& url);
// The desktop file of the default application for `type`, as xdg-mime gives it, or empty
// when there is none or the desktop cannot be asked.
QString default_application(const QString& type);

// The real desktop: QDesktopServices, QApplication::beep and a non-blocking message box. It
// opens a document only when the desktop names an application for its type.
class QtDesktop : public Desktop {
public:
    bool open(const QUrl& url) override;
    void beep() override;
    void tell(QWidget* parent, const QString& text) override;
    void show_message(QWidget* parent, const QString& text) override;
    int ask(QWidget* parent, const QString& text, const QStringList& choices) override;
};

} // namespace dir5
