// The program's entry: the command line without a window, or the window with the reference
// design in the user's locale.
#include <QApplication>
#include <QLocale>

#include "app/batch.h"
#include "ui/desktop.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    // The batch mode needs no display: it must run before any QApplication exists.
    if (dir5::is_batch_command(argc, argv)) {
        return dir5::run_batch(argc, argv);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk_VAZ_calculator"));
    QApplication::setDesktopFileName(QStringLiteral("vesk-vaz-calculator"));

    // The design writes its numbers with the locale's decimal separator; it tells "." from
    // everything else itself.
    const QString point = QLocale().decimalPoint();
    const char separator = point.size() == 1 && point.at(0) == u'.' ? '.' : ',';

    dir5::QtDesktop desktop;
    dir5::MainWindow window(separator, desktop);
    window.load(QApplication::applicationDirPath());
    window.show();
    return app.exec();
}
