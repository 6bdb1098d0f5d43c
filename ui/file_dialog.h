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
    // Save dialogs ask before an existing file is replaced; the open dialog takes only a file
    // that exists.
    bool confirm_overwrite = false;
    bool must_exist = false;
};

// The chooser itself: the real dialog, or a scripted answer in tests.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The chosen path, or nothing when the user cancelled.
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

// The shared dialog object: each command sets its title and filters, then shows it as an open
// or a save dialog. It proposes the name last chosen by any command, and gives the name back
// exactly as the user typed it (no extension is added). A cancel comes back as nothing.
class FileDialog {
public:
    explicit FileDialog(FilePicker& picker) : picker_(&picker) {}

    void set_picker(FilePicker& picker) { picker_ = &picker; }
    void set_title(const QString& title) { title_ = title; }
    // `filter` is description and pattern alternating, separated by "|";
    // `preselected` counts the entries from 1.
    void set_filter(const QString& filter, int preselected);

    std::optional<QString> show_open();
    std::optional<QString> show_save();

    const QString& last_name() const { return last_name_; }
    // A file opened another way (from the command line) is proposed next, as if chosen here.
    void remember(const QString& name) { last_name_ = name; }

private:
    std::optional<QString> show(FileRequest request);

    FilePicker* picker_;
    QString title_;
    QStringList descriptions_;
    QStringList patterns_;
    int preselected_ = 1;
    QString last_name_;
};

} // namespace dir5
