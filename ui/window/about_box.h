// The About box: the program's title, version, the builders' site and the author's notice.
#pragma once

#include <QDialog>

class QGridLayout;
class QHBoxLayout;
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
    // The parts of the box: the picture and the title with the version and the link, the
    // etched separator, the notice with OK.
    QHBoxLayout* build_title();
    void build_link();
    QGridLayout* build_separator();
    QHBoxLayout* build_bottom();
    void open_site();

    Desktop& desktop_;
    QLabel* link_;
};

} // namespace dir5
