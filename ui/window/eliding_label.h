// A one-line label of the status bar that fits any message into its width.
#pragma once

#include <QLabel>

namespace dir5 {

// Shows its text on one line, cut at the right with "…" where the label is narrower than the
// text; the tooltip holds the whole message. text() stays the whole message, and the label
// asks for no more width than an ellipsis, so that a long message never widens the window.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent);

    // Sets the text and the tooltip both.
    void set_message(const QString& text);
    // The text as it is painted now.
    QString shown_text() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace dir5
