// The real desktop services.
#include "ui/platform/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>

#include <vector>

#include "files/shown_text.h"

namespace dir5 {

QString shown_file_name(const QString& path) {
    const std::string local = QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
    return QFile::decodeName(QByteArray::fromStdString(shown_name(local)));
}

QString handler_type(const QUrl& url) {
    if (url.isLocalFile()) {
        return QMimeDatabase()
            .mimeTypeForFile(url.toLocalFile(), QMimeDatabase::MatchExtension)
            .name();
    }
    return QStringLiteral("x-scheme-handler/") + url.scheme();
}

QString default_application(const QString& type) {
    // xdg-mime gets the type as one argument, no shell between; it answers with the desktop
    // file of the default application, or nothing.
    QProcess query;
    query.setProcessChannelMode(QProcess::SeparateChannels);
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted() || !query.waitForFinished()) {
        query.kill();
        query.waitForFinished();
        return QString();
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        return QString();
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

bool QtDesktop::open(const QUrl& url) {
    // The desktop's opener starts and reports success even when it then finds no application
    // for the type: the default application is asked for first.
    if (default_application(handler_type(url)).isEmpty()) {
        return false;
    }
    // The desktop starts its viewer as a process of its own (xdg-open on Linux); no shell
    // sees the address.
    return QDesktopServices::openUrl(url);
}

void QtDesktop::beep() {
    QApplication::beep();
}

namespace {

const QString message_caption = QStringLiteral("Tolm_VAZ_cascade");

// Every box shows its text as it is: a file's name or a value from a file may hold what
// would read as markup ("<font size=6>", "<img src=...>"), and is shown literally.
void plain(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}

} // namespace

void QtDesktop::tell(QWidget* parent, const QString& text) {
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, message_caption, text, QMessageBox::Ok, parent);
    plain(*box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void QtDesktop::show_message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, message_caption, text, QMessageBox::Ok, parent);
    plain(box);
    box.exec();
}

int QtDesktop::ask(QWidget* parent, const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, message_caption, text, QMessageBox::NoButton, parent);
    plain(box);
    std::vector<QAbstractButton*> buttons;
    for (qsizetype k = 0; k < choices.size(); ++k) {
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
    return static_cast<int>(choices.size()) - 1;
}

} // namespace dir5
