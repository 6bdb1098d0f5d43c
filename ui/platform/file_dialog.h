// The one file dialog that the import, the export and the VRML export share.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

namespace dir5 {

// What a command asks of the desktop's file chooser.
struct FileRequest {
    enum class Kind { open, save };
    Kind kind = Kind::open;
    QString title;            // empty: the desktop's own title for opening a file
    QStringList descriptions; // the filter entries, description and pattern in pairs
    QStringList patterns;
    int preselected = 1; // counted from 1
    QString proposed;    // the name last chosen in any of the commands, or empty
    QString folder;      // where to start when no name is proposed, or empty
    QString extension;   // a save dialog's format (".wrl"), for a name typed without one
    // Save dialogs ask before an existing file is replaced; the open dialog takes only a file
    // that exists.
    bool confirm_overwrite = false;
    bool must_exist = false;
};

// The chooser itself: the real dialog, or a scripted answer in tests.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The chosen path, or nothing when the user cancelled. A save dialog adds the request's
    // extension to a name typed without a dot, as the desktop's dialog does.
    virtual std::optional<QString> pick(const FileRequest& request) = 0;
};

// The desktop's dialog, modal over `parent`.
class QtFilePicker : public FilePicker {
public:
    explicit QtFilePicker(QWidget* parent) : parent_(parent) {}
    std::optional<QString> pick(const FileRequest& request) override;

private:
    QWidget* parent_;
};

// `path` with the extension of a format in place of its own: "kite.DIR5.txt" becomes
// "kite.wrl" for a scene. The dimension files' double extension counts as one.
QString with_extension(const QString& path, const QString& extension);

// The shared dialog object: each command sets its title and filters, then shows it as an
// open or a save dialog. A save dialog's format is that of its preselected filter ("*.wrl"):
// it proposes the name last chosen by any command with that extension, and the chooser adds
// the extension to a name typed without one; an open dialog proposes the name last chosen as
// it is. With no name chosen yet the dialog starts in the folder last used. A cancel comes
// back as nothing.
class FileDialog {
public:
    explicit FileDialog(FilePicker& picker) : picker_(&picker) {}

    void set_picker(FilePicker& picker) { picker_ = &picker; }
    void set_title(const QString& title) { title_ = title; }
    // `filter` is description and pattern alternating, separated by "|";
    // `preselected` counts the entries from 1.
    void set_filter(const QString& filter, int preselected);
    // Where the dialog starts before any name is chosen.
    void set_folder(const QString& folder) { folder_ = folder; }
    // The folder of the name last chosen, or the folder set.
    QString folder() const;

    std::optional<QString> show_open();
    std::optional<QString> show_save();

    const QString& last_name() const { return last_name_; }
    // A file opened another way (from the command line) is proposed next, as if chosen here.
    void remember(const QString& name) { last_name_ = name; }

private:
    std::optional<QString> show(FileRequest request);
    // The extension of the preselected filter's files (".wrl" for "*.wrl"), or empty.
    QString extension() const;

    FilePicker* picker_;
    QString title_;
    QStringList descriptions_;
    QStringList patterns_;
    int preselected_ = 1;
    QString folder_;
    QString last_name_;
};

} // namespace dir5
