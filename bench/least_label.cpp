// The least Qt Widgets window that shows a text: one label. Its first frame loads the fonts,
// which the empty window never needs; the side-by-side harness prints it as a floor under the
// program's start-up.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("A = 150.00"));
    window.show();
    return app.exec();
}
