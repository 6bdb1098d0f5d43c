// One session of the window for valgrind's memcheck: start-up, typing, one of each command
// (export, import, a refused import, rendering, help, the About box) and Quit, with the
// desktop and the file chooser answered by the script instead of a person.
#include <cstdio>
#include <optional>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "exporters/exporter_table.h"
#include "ui/window/about_box.h"
#include "ui/platform/desktop.h"
#include "ui/platform/file_dialog.h"
#include "ui/window/main_window.h"

namespace {

// Stands in for the desktop by counting calls and answering at once, so no step waits for a
// person.
class ScriptDesktop : public dir5::Desktop {
public:
    bool open(const QUrl&) override {
        ++opened;
        return true;
    }
    void beep() override {}
    void tell(QWidget*, const QString&) override { ++told; }
    void show_message(QWidget*, const QString&) override { ++shown; }
    int ask(QWidget*, const QString&, const QStringList&) override { return 1; }
    int opened = 0;
    int told = 0;
    int shown = 0;
};

class ScriptPicker : public dir5::FilePicker {
public:
    // Export and import both get the current answer, so it must be set before a command that needs
    // another file.
    std::optional<QString> pick(const dir5::FileRequest&) override { return answer; }
    QString answer;
};

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is constructed, so this must come first; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ScriptDesktop desktop;
    ScriptPicker picker;
    // Declared after the desktop and the picker, so it is destroyed before them.
    dir5::MainWindow window('.', desktop);
    window.file_dialog().set_picker(picker);
    window.load(QApplication::applicationDirPath());
    window.show();

    bool done = false;
    // Runs once app.exec() starts the event loop; the captured locals of main outlive it.
    QTimer::singleShot(0, &window, [&] {
        QLineEdit* a = window.findChild<QLineEdit*>(QStringLiteral("A"));
        a->setFocus(Qt::MouseFocusReason);
        // With the old text selected, typing replaces it instead of adding to it.
        a->selectAll();
        QTest::keyClicks(a, QStringLiteral("300"));
        QLineEdit* a12 = window.findChild<QLineEdit*>(QStringLiteral("A_length_11"));
        a12->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(a12, Qt::Key_Backspace);
        // Tab moves the focus on, so the shortened entry also goes through the handling of a field
        // being left.
        QTest::keyClick(a12, Qt::Key_Tab);

        picker.answer = folder.filePath(QStringLiteral("kite.DIR5.txt"));
        window.export_design(*dir5::find_exporter("--export"));
        // The answer is unchanged, so this reads back the file just exported.
        window.import_file();
        QFile broken(folder.filePath(QStringLiteral("broken.DIR5.txt")));
        if (broken.open(QIODevice::WriteOnly)) {
            broken.write("Reda ZevoVove DIR5 dimension file\r\n\r\n");
            // Closing flushes the text to disk before the import reads it.
            broken.close();
        }
        picker.answer = broken.fileName();
        window.import_file();

        picker.answer = folder.filePath(QStringLiteral("kite.wrl"));
        window.export_design(*dir5::find_exporter("--vrml"));
        window.show_help();
        window.show_about();
        // Later turns of the event loop close the box and then quit. These lambdas may use main's
        // locals, but not a or broken, which are gone by then.
        QTimer::singleShot(0, &window, [&] {
            if (window.about_box() != nullptr) {
                window.about_box()->accept();
            }
            QTimer::singleShot(0, &window, [&] {
                // Stays false if the loop ends before the script does.
                done = true;
                window.quit();
            });
        });
    });
    const int status = app.exec();

    // QFile::size() gives 0 for a missing file, so absent and empty exports both fail.
    const bool wrote = QFile(folder.filePath(QStringLiteral("kite.DIR5.txt"))).size() > 0 &&
                       QFile(folder.filePath(QStringLiteral("kite.wrl"))).size() > 0;
    // The message count is only printed; it does not affect the exit code.
    std::printf("session: %s, %d opened, %d messages\n", done && wrote ? "complete" : "INCOMPLETE",
                desktop.opened, desktop.shown);
    // The scene goes to the desktop's viewer; the help opens in a window of the program's own.
    return status == 0 && done && wrote && desktop.opened == 1 ? 0 : 1;
}
