// The least Qt Widgets window: an empty QWidget, shown. The side-by-side harness measures the
// program's start-up to its first painted frame against this one's.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}
