// The least Qt Widgets window that takes a key: one line edit holding A's start-up text. The
// side-by-side harness types into it through the X server as into A, and measures the program's
// key against this one's.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(QStringLiteral("150.00"), &window));
    window.show();
    return app.exec();
}
