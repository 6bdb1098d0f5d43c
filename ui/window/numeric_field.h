// A numeric text field: keys pass the key filter, edits go to the design's field.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QLineEdit>

#include "model/controls.h"
#include "model/decimal.h"

namespace dir5 {

class Design;

// One of the six kinds of editable number field (A, the lengths, the primaries, the handle).
// The design holds the text of record: every edit is handed to Design::set_text, whose change
// handling reformats it, and the window shows what the design then holds. The caret stays
// after the character just typed (or where the deleted one stood), counted from the left, so
// that typing over the selected text of A "3", "0", "0" shows 3.00, 30.00 and 300.00.
// The longest text a user can type or paste into a numeric field: ten digits and two decimals
// hold any kite up to 99 km, the limit that files and the command line share. Much longer
// numbers would outgrow the 28 digits of the decimal arithmetic (the surface multiplies two
// sizes) and leave the design half derived.
inline constexpr int longest_entry = largest_integer_digits + 3;

class NumericField : public QLineEdit {
    Q_OBJECT
public:
    NumericField(Design& design, FieldId id, std::function<void()> beep, QWidget* parent);

    FieldId id() const { return id_; }

signals:
    // The focus left the field for another control of the window and the design validated
    // the field: the user's edit of it is complete.
    void left(dir5::FieldId id);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void edited(const QString& text);
    bool fits(const std::string& typed) const;

    Design& design_;
    FieldId id_;
    std::function<void()> beep_;
    bool typing_ = false;
};

// The keys that work on the clipboard and the selection in a numeric field, as in every text
// field of the desktop.
enum class ClipboardKey { none, copy, cut, paste, select_all };
ClipboardKey clipboard_key(const QKeyEvent& event);

// The character code a key event carries into the key filter, or nothing for a key that
// produces no character (Delete, the arrows, Home, End, Shift+Insert), which keeps its usual
// effect. Control combinations carry their control code (Ctrl+V is 22).
std::optional<int> character_code(const QKeyEvent& event);

} // namespace dir5
