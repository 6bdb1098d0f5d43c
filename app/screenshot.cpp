// Grabs the real window after its start-up into a PNG file, for the README.
#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include "ui/desktop.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    // This comes before QApplication is constructed, since the constructor picks the platform
    // plugin; a platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshot.png");
    dir5::QtDesktop desktop;
    dir5::MainWindow window('.', desktop);
    window.load(QApplication::applicationDirPath());
    window.show();
    // Stays 1 until the grab is saved; the timer fires only inside exec(), 300 ms in.
    int status = 1;
    QTimer::singleShot(300, &window, [&] {
        status = window.grab().save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
