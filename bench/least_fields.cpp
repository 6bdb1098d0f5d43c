// A window of 28 plain Qt line edits, as many as a key into A changes: a key typed into any of
// them gives all the others its new text. The side-by-side harness types into it as into A,
// the floor under the program's key with none of the design's work in it.
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

#include <vector>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* grid = new QGridLayout(&window);
    constexpr int count = 28;
    std::vector<QLineEdit*> fields;
    for (int k = 0; k < count; ++k) {
        fields.push_back(new QLineEdit(QStringLiteral("150.00"), &window));
        grid->addWidget(fields.back(), k % 14, k / 14);
    }
    for (QLineEdit* typed : fields) {
        QObject::connect(typed, &QLineEdit::textEdited, typed,
                         [&fields, typed](const QString& text) {
                             for (QLineEdit* other : fields) {
                                 if (other != typed) {
                                     other->setText(text);
                                 }
                             }
                         });
    }
    window.show();
    return app.exec();
}
