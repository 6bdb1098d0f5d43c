// The numeric text field.
#include "ui/window/numeric_field.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

#include "model/design.h"
#include "ui/window/numeric_entry.h"

namespace dir5 {

std::optional<int> character_code(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    const int key = event.key();
    if (key == Qt::Key_Backspace) {
        return control ? 127 : backspace_code;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        return 13;
    }
    if (key == Qt::Key_Escape) {
        return 27;
    }
    if (key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        return std::nullopt;
    }
    const QString text = event.text();
    if (control) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return key - Qt::Key_A + 1;
        }
        // Any other control combination that types something is a control character too.
        return text.isEmpty() ? std::nullopt : std::optional<int>(127);
    }
    if (text.isEmpty() || text.at(0) == QChar(127)) {
        return std::nullopt;
    }
    return static_cast<int>(text.at(0).unicode());
}

ClipboardKey clipboard_key(const QKeyEvent& event) {
    // Exact combinations: Ctrl+Shift+C or Ctrl+Alt+V are control keys like any other.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_C:
        case Qt::Key_Insert:
            return ClipboardKey::copy;
        case Qt::Key_X:
            return ClipboardKey::cut;
        case Qt::Key_V:
            return ClipboardKey::paste;
        case Qt::Key_A:
            return ClipboardKey::select_all;
        default:
            return ClipboardKey::none;
        }
    }
    if (mods == Qt::ShiftModifier && key == Qt::Key_Insert) {
        return ClipboardKey::paste;
    }
    return ClipboardKey::none;
}

NumericField::NumericField(Design& design, FieldId id, std::function<void()> beep, QWidget* parent)
    : QLineEdit(parent), design_(design), id_(id), beep_(std::move(beep)) {
    connect(this, &QLineEdit::textEdited, this, &NumericField::edited);
}

bool NumericField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The line edit would claim many control keys for itself (Ctrl+E moves to the end of
        // the line, Ctrl+Z undoes its own typing). In a numeric field only the clipboard keys
        // are the field's; every other control or Alt combination belongs to the window's
        // menus, and one that no menu takes reaches the key filter, which beeps.
        auto* key = static_cast<QKeyEvent*>(event);
        if (clipboard_key(*key) != ClipboardKey::none) {
            event->accept();
            return true;
        }
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void NumericField::keyPressEvent(QKeyEvent* event) {
    switch (clipboard_key(*event)) {
    case ClipboardKey::copy:
        copy();
        return;
    case ClipboardKey::cut:
        // What stays goes through the design like any edit: an emptied field is refilled.
        cut();
        return;
    case ClipboardKey::paste:
        // The pasted text is checked in `edited`, as a paste from the context menu is.
        paste();
        return;
    case ClipboardKey::select_all:
        selectAll();
        return;
    case ClipboardKey::none:
        break;
    }
    std::optional<int> code = character_code(*event);
    if (!code) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    int key = *code;
    const Caret caret{cursorPosition(), hasSelectedText()};
    const KeyVerdict verdict =
        numeric_key_filter(text().toStdString(), caret, key, design_.separator(), beep_);
    if (verdict == KeyVerdict::stepped) {
        setCursorPosition(caret.position + 1);
    }
    if (key == 0) {
        event->accept();
        return;
    }
    if (key != backspace_code && text().size() - selectedText().size() + 1 > longest_entry) {
        beep_();
        event->accept();
        return;
    }
    // A key the filter let through edits the text as usual; the edit reaches the design
    // through textEdited. A separator key of the other notation types the design's own.
    typing_ = true;
    if (key != *code) {
        QKeyEvent own(event->type(), event->key(), event->modifiers(),
                      QString(QChar(static_cast<char16_t>(key))), event->isAutoRepeat());
        QLineEdit::keyPressEvent(&own);
        event->setAccepted(own.isAccepted());
    } else {
        QLineEdit::keyPressEvent(event);
    }
    typing_ = false;
}

// A pasted text of thirteen digits and no separator is short enough, but its value is not.
bool NumericField::fits(const std::string& typed) const {
    std::optional<Decimal> value = Decimal::parse(typed, design_.separator());
    return !value || value->fits_a_field();
}

void NumericField::edited(const QString& text) {
    const int caret = cursorPosition();
    const std::string typed = text.toStdString();
    if (!typing_ && (!acceptable_paste(typed, design_.separator()) ||
                     typed.size() > static_cast<size_t>(longest_entry) || !fits(typed))) {
        // Text that came without the key filter and is no number does not reach the design:
        // the field shows its previous text again.
        beep_();
        setText(QString::fromStdString(design_.state().field(id_).text));
        setCursorPosition(std::min(caret, static_cast<int>(this->text().size())));
        return;
    }
    if (!design_.set_text(id_, typed)) {
        // A value the design cannot be derived at (it would scale a length beyond the range
        // of the decimal numbers): the design stays whole as it was, and the key is refused.
        beep_();
        // A size whose planform would show a dimension of 0.00: the tip beside the field
        // names the dimension, so that the builder knows why the size was not taken.
        if (!design_.refusal().empty()) {
            QToolTip::showText(mapToGlobal(QPoint(0, height())),
                               QString::fromStdString(design_.refusal()), this);
        }
    }
    setCursorPosition(std::min(caret, static_cast<int>(this->text().size())));
}

void NumericField::contextMenuEvent(QContextMenuEvent* event) {
    // Undo and Redo of the menu are the window's, as Ctrl+Z and Ctrl+Y are: they take back the
    // user's steps on the whole design, not the keys of this field.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the line edit's own items only by their captions (the program has no
    // translations).
    for (QAction* action : menu->actions()) {
        const QString caption = action->text();
        const bool undo = caption.startsWith(QStringLiteral("&Undo"));
        if (undo || caption.startsWith(QStringLiteral("&Redo"))) {
            QAction* own = window()->findChild<QAction*>(undo ? QStringLiteral("undo")
                                                              : QStringLiteral("redo"));
            if (own != nullptr) {
                menu->insertAction(action, own);
            }
            menu->removeAction(action);
        }
    }
    menu->popup(event->globalPos());
}

void NumericField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Validate belongs to the focus moving to another control of the window: not to another
    // window taking over, nor to the field's own context menu or the menu bar.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason) {
        return;
    }
    // Nor to the window being disabled under it while the About box has the keyboard: the
    // focus comes back here when the box closes.
    if (!window()->isEnabled()) {
        return;
    }
    design_.validate(id_);
    emit left(id_);
}

} // namespace dir5
