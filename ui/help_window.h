// The program's own help window: the user guide in a text browser, which needs no desktop
// viewer.
#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;
class QPushButton;

namespace dir5 {

class Desktop;

// Contents, back and forward, links within the guide, a search (Ctrl+F, Enter finds the next
// place, F3 too) and a button that hands the guide to the desktop's browser.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(const QString& guide, Desktop& desktop, QWidget* parent);

    QTextBrowser* browser() const { return browser_; }
    QLineEdit* search_field() const { return search_; }
    // Finds the next place that holds the search text, from the start again after the last;
    // false when the guide holds it nowhere.
    bool find_next();

private:
    QString guide_;
    Desktop& desktop_;
    QTextBrowser* browser_;
    QLineEdit* search_;
    QToolButton* back_;
    QToolButton* forward_;
};

} // namespace dir5
