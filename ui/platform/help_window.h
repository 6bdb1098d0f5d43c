// The program's own help window: the user guide in a text browser, which needs no desktop
// viewer.
#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QToolButton;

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
    // The bar over the guide: the three buttons that move through it, the search with what it
    // found, and the button to the desktop's browser.
    QHBoxLayout* build_bar();
    // Ctrl+F to the search, Enter in it and F3 to the next place.
    void add_search_keys();
    // The buttons and the links of the guide.
    void connect_browsing();

    QString guide_;
    Desktop& desktop_;
    QTextBrowser* browser_;
    QToolButton* contents_;
    QToolButton* back_;
    QToolButton* forward_;
    QLineEdit* search_;
    QLabel* not_found_;
    QPushButton* open_in_browser_;
};

} // namespace dir5
