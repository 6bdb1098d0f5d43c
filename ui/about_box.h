// The About box: the program's title, version, the builders' site and the author's notice.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace dir5 {

class Desktop;

// A fixed-size light-yellow dialog. OK, Enter, Esc and the close box all close it. A click on
// the link hands the documentation address to the desktop and leaves the box open.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(Desktop& desktop, QWidget* transient_parent);

    // The version as the box shows it: "Version " major.minor.revision.
    static QString version_text();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open_site();

    Desktop& desktop_;
    QLabel* link_;
};

} // namespace dir5
