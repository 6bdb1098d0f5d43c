// The real desktop services.
#include "ui/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace dir5 {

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
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void QtDesktop::show_message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, message_caption, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace dir5
