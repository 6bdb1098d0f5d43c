// The window of the program, a library of its own that the program loads only when a window
// is wanted: the reference design in the user's locale, and a file given to open.
#include <QApplication>
#include <QTimer>

#include <iostream>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/library_check.h"
#include "app/locale_separator.h"
#include "app/window_module.h"
#include "files/temporary_file.h"
#include "ui/platform/desktop.h"
#include "ui/window/main_window.h"
#include "ui/workshop/page_painter.h"

extern "C" int dir5_window_main(int argc, char** argv) {
    // This library's own copy of the save removes its new file when a signal ends the window.
    dir5::install_save_signal_policy();
    QApplication app(argc, argv);
    // QApplication has taken its own options out of the arguments; what remains is the file.
    const dir5::WindowArguments given =
        dir5::window_arguments(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
    if (given.exit_status != 0) {
        return given.exit_status;
    }
    QApplication::setApplicationName(QStringLiteral("Vesk_VAZ_calculator"));
    QApplication::setDesktopFileName(QStringLiteral("vesk-vaz-calculator"));

    // The design writes its numbers with the locale's decimal separator, read as the batch
    // mode reads it, so that both write the same file under any locale name.
    const char separator = dir5::environment_decimal_separator();

    dir5::QtDesktop desktop;
    dir5::MainWindow window(separator, desktop);
    window.load(QApplication::applicationDirPath());
    window.show();
    if (given.file) {
        // A file given on the command line (a double-click on a .DIR5.txt file) is imported
        // once the window is up, as if it had been chosen in the Import dialog.
        const QString path = QString::fromLocal8Bit(given.file->c_str());
        QTimer::singleShot(0, &window, [&window, path] { window.import_file(path); });
    }
    return app.exec();
}

namespace {

// A batch run speaks for itself on standard error: the toolkit's notes on its start (such as
// "XDG_RUNTIME_DIR not set" from the platform without a display) are no message of the
// program's. Only what stops the toolkit gets through.
void toolkit_errors_only(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << DIR5_PROGRAM << ": " << text.toLocal8Bit().constData() << '\n';
    }
}

} // namespace

extern "C" void dir5_paint_page(int page, const dir5::DesignState* state,
                                const dir5::WriteOptions* options, std::string* document,
                                std::string* message) {
    const QtMessageHandler previous = qInstallMessageHandler(toolkit_errors_only);
    const std::optional<std::string> failure =
        dir5::paint_page(static_cast<dir5::ExporterId>(page), *state, *options, *document);
    *message = failure ? *failure : std::string();
    qInstallMessageHandler(previous);
}

// The build this library belongs to, which the program compares with its own before it calls
// any entry above.
extern "C" const char* dir5_build_identity() {
    return dir5::build_identity();
}
