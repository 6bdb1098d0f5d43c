// The help window.
#include "ui/platform/help_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

#include "files/shown_text.h"
#include "ui/platform/desktop.h"

namespace dir5 {

// Shows the user guide in a window of its own and lets the user browse and search it. The
// constructor builds the bar first, then the browser, and only then connects the two, since the
// connections need the widgets of both. Clicked links come back to a handler here, which loads
// local targets into the browser and passes others to the desktop. The searches share the
// browser's text cursor, so each one goes on from where the last match was selected. The window
// deletes itself when closed, so it has to be created with new, and a pointer kept to it is
// invalid after that.
HelpWindow::HelpWindow(const QString& guide, Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window), guide_(guide), desktop_(desktop) {
    setObjectName(QStringLiteral("help_window"));
    setWindowTitle(QStringLiteral("Vesk VAZ calculator - user guide"));
    setAttribute(Qt::WA_DeleteOnClose);

    QHBoxLayout* bar = build_bar();
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("guide"));
    // Links are followed by hand: within the guide here, to the web in the desktop's browser.
    browser_->setOpenLinks(false);
    QVBoxLayout* all = new QVBoxLayout(this);
    all->addLayout(bar);
    all->addWidget(browser_, 1);
    add_search_keys();
    connect_browsing();
    // There is no history yet; from here on the browser's own signals switch the two buttons.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    // The first source set is also the browser's home page, the one Contents returns to.
    browser_->setSource(QUrl::fromLocalFile(guide_));
    resize(760, 640);
}

QHBoxLayout* HelpWindow::build_bar() {
    auto tool = [this](const QString& name, const QString& text, QKeySequence keys) {
        QToolButton* button = new QToolButton(this);
        button->setObjectName(name);
        // The text has to come before the shortcut: setText replaces a button's shortcut with the
        // mnemonic in the text, or clears it when there is none.
        button->setText(text);
        // A standard key such as Back may have no binding on a platform; the button then gets
        // neither a shortcut nor empty parentheses in a tool tip.
        if (!keys.isEmpty()) {
            button->setShortcut(keys);
            button->setToolTip(text + QStringLiteral(" (") +
                               keys.toString(QKeySequence::NativeText) + u')');
        }
        return button;
    };
    contents_ = tool(QStringLiteral("contents"), QStringLiteral("Contents"),
                     QKeySequence(Qt::ALT | Qt::Key_Home));
    back_ = tool(QStringLiteral("back"), QStringLiteral("Back"), QKeySequence::Back);
    forward_ = tool(QStringLiteral("forward"), QStringLiteral("Forward"), QKeySequence::Forward);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("Search (Ctrl+F)"));
    search_->setAccessibleName(QStringLiteral("search"));
    search_->setClearButtonEnabled(true);
    open_in_browser_ = new QPushButton(QStringLiteral("Open in browser"), this);
    open_in_browser_->setObjectName(QStringLiteral("open_in_browser"));
    not_found_ = new QLabel(this);
    not_found_->setObjectName(QStringLiteral("search_result"));

    QHBoxLayout* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(contents_), static_cast<QWidget*>(back_),
                       static_cast<QWidget*>(forward_)}) {
        bar->addWidget(w);
    }
    bar->addSpacing(12);
    bar->addWidget(search_, 1);
    bar->addWidget(not_found_);
    bar->addSpacing(12);
    bar->addWidget(open_in_browser_);
    // The layout has no parent yet; the constructor's addLayout takes it over.
    return bar;
}

void HelpWindow::add_search_keys() {
    QAction* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    // The action is in no menu, so its shortcut works only once it is added to the window.
    addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, typing replaces it.
        search_->selectAll();
    });
    // Enter in the search and F3 anywhere in the window find the next place alike, and both
    // say when there is none.
    auto search_again = [this] {
        not_found_->setText(find_next() ? QString() : QStringLiteral("not found"));
    };
    QAction* again = new QAction(this);
    again->setShortcut(QKeySequence::FindNext);
    addAction(again);
    connect(again, &QAction::triggered, this, search_again);
    connect(search_, &QLineEdit::returnPressed, this, search_again);
    // "not found" was said of the earlier text, so it goes as soon as the user edits it.
    connect(search_, &QLineEdit::textEdited, not_found_, &QLabel::clear);
}

void HelpWindow::connect_browsing() {
    connect(contents_, &QToolButton::clicked, browser_, &QTextBrowser::home);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        const QUrl target = browser_->source().resolved(url);
        if (target.isLocalFile()) {
            browser_->setSource(target);
        } else if (!desktop_.open(target)) {
            desktop_.tell(this, QStringLiteral("No web browser is set up on this desktop to "
                                               "open %1.")
                                    .arg(QString::fromStdString(
                                        shown_value(target.toString().toStdString()))));
        }
    });
    connect(open_in_browser_, &QPushButton::clicked, this, [this] {
        // This opens the guide's first page, whichever page is shown here.
        if (!desktop_.open(QUrl::fromLocalFile(guide_))) {
            desktop_.tell(this, QStringLiteral("No web browser is set up on this desktop to "
                                               "open the guide. It is the file %1.")
                                    .arg(shown_file_name(guide_)));
        }
    });
}

// An empty search gives false and leaves the cursor where it is.
bool HelpWindow::find_next() {
    const QString text = search_->text();
    if (text.isEmpty()) {
        return false;
    }
    if (browser_->find(text)) {
        return true;
    }
    // From the top again.
    QTextCursor top = browser_->textCursor();
    top.movePosition(QTextCursor::Start);
    // textCursor() gave a copy, so the move counts only once it is set back. With matches at 10
    // and 50 and the second selected, the first find fails, the cursor goes to 0 and the find
    // below selects 10. A lone match is found again and still gives true.
    browser_->setTextCursor(top);
    return browser_->find(text);
}

} // namespace dir5
