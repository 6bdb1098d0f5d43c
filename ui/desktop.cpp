// The real desktop services.
#include "ui/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace dir5 {

// Hands addresses to the desktop and puts up message boxes under one caption. A note stays open
// while the caller carries on; the other two boxes run an event loop of their own and hold the
// caller until they close. A question maps the clicked button back to the index of its choice.
bool QtDesktop::open(const QUrl& url) {
    // The desktop starts its viewer as a process of its own (xdg-open on Linux); no shell
    // sees the address.
    return QDesktopServices::openUrl(url);
}

void QtDesktop::beep() {
    QApplication::beep();
}

namespace {

const QString message_caption = QStringLiteral("Tolm_VAZ_cascade");

} // namespace

void QtDesktop::tell(QWidget* parent, const QString& text) {
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, message_caption, text, QMessageBox::Ok, parent);
    // The box outlives this call, so it lives on the heap and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void QtDesktop::show_message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, message_caption, text, QMessageBox::Ok, parent);
    box.exec();
}

int QtDesktop::ask(QWidget* parent, const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, message_caption, text, QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> buttons;
    for (qsizetype k = 0; k < choices.size(); ++k) {
        // Of three choices, 0 and 1 accept and 2 rejects; a lone choice is both default and escape
        // button.
        const bool last = k + 1 == choices.size();
        QPushButton* button =
            box.addButton(choices[k], last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (k == 0) {
            box.setDefaultButton(button);
        }
        if (last) {
            box.setEscapeButton(button);
        }
        buttons.push_back(button);
    }
    box.exec();
    for (size_t k = 0; k < buttons.size(); ++k) {
        if (box.clickedButton() == buttons[k]) {
            return static_cast<int>(k);
        }
    }
    // Reached when no listed button was clicked; an empty list gives -1.
    return static_cast<int>(choices.size()) - 1;
}

} // namespace dir5
