// The About box.
#include "ui/window/about_box.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include "model/documentation.h"
#include "ui/platform/desktop.h"
#include "ui/window/kite_icon.h"
#include "ui/version.h"

namespace dir5 {
namespace {

// The picture at the top left, the same kite as the program's icon.
class IconPicture : public QWidget {
public:
    explicit IconPicture(QWidget* parent) : QWidget(parent) { setFixedSize(48, 48); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_kite_icon(painter, QRectF(rect()));
    }
};

QLabel* black_label(const QString& text, const char* name, QWidget* parent) {
    QLabel* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    return label;
}

} // namespace

QString AboutBox::version_text() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(version_major)
        .arg(version_minor)
        .arg(version_revision);
}

AboutBox::AboutBox(Desktop& desktop, QWidget* transient_parent)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      desktop_(desktop) {
    // The box is a window of its own, not a child of the main window: the main window is
    // disabled while the box is open, and a child would be disabled with it.
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("about : Tolm VAZ calculator "));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    if (transient_parent != nullptr) {
        setWindowIcon(transient_parent->windowIcon());
    }
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(p);

    // The parts top to bottom, each made before its layout; the box is as large as they are.
    QHBoxLayout* top = build_title();
    QGridLayout* lines = build_separator();
    QHBoxLayout* bottom = build_bottom();
    QVBoxLayout* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addSpacing(10);
    all->addLayout(lines);
    all->addLayout(bottom);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

QHBoxLayout* AboutBox::build_title() {
    IconPicture* picture = new IconPicture(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    QLabel* title =
        black_label(QStringLiteral("Vavo Vura Zuru derorur ozazozuv eriderariz"), "lblTitle", this);
    QFont bigger = title->font();
    bigger.setBold(true);
    bigger.setPointSizeF(bigger.pointSizeF() * 1.2);
    title->setFont(bigger);
    QLabel* version = black_label(QStringLiteral("Version : 1.0"), "lblVersion", this);
    version->setText(version_text());
    QLabel* description = black_label(
        QStringLiteral("all details on VAZ construction available  at :"), "lblDescription", this);
    build_link();

    QVBoxLayout* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(description);
    text->addWidget(link_);
    QHBoxLayout* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(10);
    top->addLayout(text, 1);
    return top;
}

void AboutBox::build_link() {
    // The link shows the site by its name, the host of the documentation address.
    const QString host = QUrl(QString::fromLatin1(documentation_address)).host();
    link_ = new QLabel(host, this);
    link_->setObjectName(QStringLiteral("URL_pelorn"));
    QPalette blue = link_->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link_->setPalette(blue);
    QFont link_font(QStringLiteral("MS Sans Serif"));
    link_font.setPointSizeF(8.25);
    link_font.setUnderline(true);
    link_->setFont(link_font);
    link_->setCursor(Qt::WhatsThisCursor);
    link_->setToolTip(QStringLiteral("jump to ") + host + QStringLiteral(" site"));
    link_->setAccessibleName(host);
    link_->setFocusPolicy(Qt::TabFocus);
    link_->installEventFilter(this);
}

QGridLayout* AboutBox::build_separator() {
    // The etched separator: a white line two pixels high with a grey line of one pixel over
    // its top row, both at the same height across the box.
    auto separator_line = [this](const char* name, QColor colour, int height) {
        QFrame* line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setFixedHeight(height);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, colour);
        line->setPalette(p);
        return line;
    };
    QFrame* light = separator_line("Line1_0", Qt::white, 2);
    QFrame* dark = separator_line("Line1_1", QColor(128, 128, 128), 1);
    dark->raise();
    // One cell for both lines; the grey one, added last, lies over the white one.
    QGridLayout* lines = new QGridLayout;
    lines->setSpacing(0);
    lines->addWidget(light, 0, 0, Qt::AlignTop);
    lines->addWidget(dark, 0, 0, Qt::AlignTop);
    return lines;
}

QHBoxLayout* AboutBox::build_bottom() {
    QLabel* disclaimer = black_label(QStringLiteral("\u00a9 2026 Vesk VAZ calculator developers"),
                                     "lblDisclaimer", this);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QPalette button = ok->palette();
    button.setColor(QPalette::Button, Qt::white);
    button.setColor(QPalette::ButtonText, Qt::black);
    ok->setPalette(button);
    // Esc rejects the dialog and Enter presses the default button: both end here.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The box opens with the keyboard on OK.
    ok->setFocus();
    QHBoxLayout* bottom = new QHBoxLayout;
    bottom->addWidget(disclaimer, 1, Qt::AlignBottom);
    bottom->addWidget(ok);
    return bottom;
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == link_) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            open_site();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space) {
                open_site();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::open_site() {
    if (!desktop_.open(QUrl(QString::fromLatin1(documentation_address)))) {
        desktop_.tell(this, QStringLiteral("No web browser is set up on this desktop to open %1.")
                                .arg(QString::fromLatin1(documentation_address)));
    }
}

} // namespace dir5
