// Thousands of random actions through the real widgets, as a builder's hands might do them,
// with the window checked against the design after every one.
#include <iostream>
#include <random>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"
#include "tests/ui/window_invariants.h"

namespace dir5::testing {
namespace {

// What the hand does next, and with what.
class RandomHand {
public:
    // The seed fixes the sequence of draws, so a walk repeats as long as the window answers in the
    // same way. The hand keeps only a reference, so the window must outlive it.
    RandomHand(ShownWindow& w, unsigned seed) : w_(w), random_(seed) {}

    // Performs one action and returns its description for a failure message.
    std::string act() {
        // One draw picks the action and the limits below are cumulative, so each share is the gap
        // between two of them: 40 in 100 for a key, 8 for a paste (40 to 47), 5 for emptying a
        // field, and 6 (94 to 99) left over for the plot. Moving one limit changes the share on
        // both sides of it.
        const int p = below(100);
        if (p < 40) {
            return type_key();
        }
        if (p < 48) {
            return paste();
        }
        if (p < 53) {
            return empty_field();
        }
        if (p < 60) {
            return type_size();
        }
        if (p < 70) {
            return move_focus();
        }
        if (p < 82) {
            return click_box(brake_boxes());
        }
        if (p < 88) {
            return click_box(toggles());
        }
        if (p < 94) {
            return switch_mode();
        }
        QTest::mouseClick(w_.window->plot(), Qt::LeftButton, {}, QPoint(20, 20));
        return "click on the plot";
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. Callers that want the upper end included pass one
    // more.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // A numeric field the user can reach now, focused by a click at a random place in it,
    // with a random caret and, half the time, a random selection made from the keyboard.
    QLineEdit* reach_field(std::string& action) {
        // Gathered afresh on each call, because an earlier action may have changed which fields
        // are enabled or visible.
        std::vector<QLineEdit*> open;
        for (FieldId id : numeric_field_ids()) {
            QLineEdit* f = w_.window->findChild<QLineEdit*>(field_name(id));
            if (f != nullptr && f->isEnabled() && f->isVisible()) {
                open.push_back(f);
            }
        }
        // At least one field must be open here: an empty list would ask for a number below 0,
        // which the distribution does not allow.
        QLineEdit* f = open[static_cast<size_t>(below(static_cast<int>(open.size())))];
        // A field that already has the focus is clicked again only one time in three, so many
        // actions carry on with the same edit instead of starting over.
        if (!f->hasFocus() || below(3) == 0) {
            // The click stays one pixel inside the edges: a width of 100 gives x from 1 to 98. The
            // max keeps the range from running empty in a very narrow field.
            QTest::mouseClick(f, Qt::LeftButton, {},
                              QPoint(1 + below(std::max(1, f->width() - 2)), f->height() / 2));
        }
        const int length = static_cast<int>(f->text().size());
        // One more than the length, so that the caret can also stand behind the last character:
        // "12.5" allows 0 to 4.
        const int caret = below(length + 1);
        // Home drops any old selection and puts the caret at 0, so that the presses of Right below
        // count from a known place.
        QTest::keyClick(f, Qt::Key_Home);
        for (int k = 0; k < caret; ++k) {
            QTest::keyClick(f, Qt::Key_Right);
        }
        int selected = 0;
        if (below(2) == 0) {
            // Never reaches past the end: with 4 characters and the caret at 3, it is 0 or 1. A
            // draw of 0 leaves nothing selected.
            selected = below(length - caret + 1);
            for (int k = 0; k < selected; ++k) {
                QTest::keyClick(f, Qt::Key_Right, Qt::ShiftModifier);
            }
        }
        action = f->objectName().toStdString() + " caret " + std::to_string(caret) + " selecting " +
                 std::to_string(selected) + ", ";
        return f;
    }

    std::string type_key() {
        std::string action;
        QLineEdit* f = reach_field(action);
        // Half the keys are digits; the other half is spread evenly over the ten keys of the
        // table.
        const int p = below(100);
        if (p < 50) {
            const Qt::Key digit = static_cast<Qt::Key>(Qt::Key_0 + below(10));
            QTest::keyClick(f, digit);
            return action + "digit " + std::to_string(digit - Qt::Key_0);
        }
        struct Key {
            Qt::Key key;
            const char* name;
        };
        // Both the period and the comma are here, so under either separator one of them is the
        // foreign one.
        static const Key others[] = {
            {Qt::Key_Period, "period"}, {Qt::Key_Comma, "comma"}, {Qt::Key_Backspace, "Backspace"},
            {Qt::Key_Delete, "Delete"}, {Qt::Key_Minus, "minus"}, {Qt::Key_E, "letter e"},
            {Qt::Key_X, "letter x"},    {Qt::Key_Space, "space"}, {Qt::Key_Return, "Enter"},
            {Qt::Key_Left, "Left"},
        };
        const Key& k = others[below(static_cast<int>(std::size(others)))];
        QTest::keyClick(f, k.key);
        return action + k.name;
    }

    std::string paste() {
        std::string action;
        QLineEdit* f = reach_field(action);
        static const char alphabet[] = "0123456789.,-e +x";
        std::string text;
        // Mostly 0 to 6 characters, as a number might have, and one time in four up to 19. A size
        // of 0 puts an empty text on the clipboard.
        const int size = below(4) == 0 ? below(20) : below(7);
        for (int k = 0; k < size; ++k) {
            // The sizeof counts the closing zero byte, which the - 1 keeps out of the pasted text.
            text += alphabet[below(static_cast<int>(sizeof alphabet) - 1)];
        }
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier);
        return action + "paste \"" + text + "\"";
    }

    std::string empty_field() {
        std::string action;
        QLineEdit* f = reach_field(action);
        // Replaces the caret and selection that reach_field left, so that a single key removes the
        // whole text.
        w_.select_all(f);
        QTest::keyClick(f, below(2) == 0 ? Qt::Key_Backspace : Qt::Key_Delete);
        return action + "emptied";
    }

    // A whole size typed over A, from 0.01 to 99999 cm.
    std::string type_size() {
        QLineEdit* a = w_.field("A");
        if (!a->isEnabled()) {
            return switch_mode();
        }
        // The exponent is drawn, not the size, so each power of ten is equally likely. An exponent
        // of 1.5 gives 31.6228, hence 3162 hundredths and the text "31.62" or "31,62".
        const double exponent = std::uniform_real_distribution<double>(-2, 5)(random_);
        const long hundredths = std::lround(std::pow(10.0, exponent) * 100);
        // The two decimals are taken digit by digit, which keeps a zero between them and the
        // separator: 3105 becomes "31.05".
        std::string text = std::to_string(hundredths / 100) + w_.separator +
                           std::to_string(hundredths / 10 % 10) + std::to_string(hundredths % 10);
        w_.select_all(a);
        // A size below 1 cannot be typed from the left: its first key, "0", is a zero size,
        // which the field refills at once. The builder pastes it.
        if (hundredths < 100 || below(4) == 0) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
            QTest::keyClick(a, Qt::Key_Insert, Qt::ShiftModifier);
            return "size " + text + " pasted";
        }
        QTest::keyClicks(a, QString::fromStdString(text));
        return "size " + text;
    }

    std::string move_focus() {
        // With no widget in focus there is nothing to send Tab to, and the move falls through to
        // clicking into a field.
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && below(2) == 0) {
            const bool back = below(3) == 0;
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
            // set.
            QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            return back ? "Shift+Tab" : "Tab";
        }
        std::string action;
        reach_field(action);
        return action + "clicked into";
    }

    std::vector<QCheckBox*> brake_boxes() const {
        std::vector<QCheckBox*> boxes;
        for (int k = 0; k < 12; ++k) {
            boxes.push_back(w_.find<QCheckBox>(QStringLiteral("Check_brake_A_%1").arg(k)));
        }
        for (int k = 0; k < 6; ++k) {
            boxes.push_back(w_.find<QCheckBox>(QStringLiteral("Check_brake_B_%1").arg(k)));
        }
        return boxes;
    }
    std::vector<QCheckBox*> toggles() const {
        return {w_.find<QCheckBox>(QStringLiteral("Check_show_A")),
                w_.find<QCheckBox>(QStringLiteral("Check_show_B")),
                w_.window->plot()->show_lines()};
    }

    // A click on a box, an enabled one or not: a disabled box must not change.
    std::string click_box(const std::vector<QCheckBox*>& boxes) {
        QCheckBox* box = boxes[static_cast<size_t>(below(static_cast<int>(boxes.size())))];
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, 2));
        return "click on " + box->objectName().toStdString();
    }

    std::string switch_mode() {
        // Drawn without looking at the present mode, so the click may also land on the button that
        // is already chosen.
        const int k = below(2);
        QTest::mouseClick(w_.find<QRadioButton>(QStringLiteral("bridling_Option_%1").arg(k)),
                          Qt::LeftButton, {}, QPoint(4, 4));
        return k == 0 ? "click on standard" : "click on cascade";
    }

    ShownWindow& w_;
    // Every draw comes from this one engine, so adding, dropping or reordering a draw changes all
    // later actions of a seed.
    std::mt19937 random_;
};

class WindowRandomUse : public ::testing::TestWithParam<char> {};

INSTANTIATE_TEST_SUITE_P(Separators, WindowRandomUse, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

TEST_P(WindowRandomUse, EveryActionLeavesTheWindowShowingAWellFormedDesign) {
    // DIR5_RANDOM_SEED runs another walk, to hunt further or to replay a reported one.
    const QByteArray chosen = qgetenv("DIR5_RANDOM_SEED");
    // The separator's character code is added so that the two runs walk differently: by default 1
    // + 46 = 47 for '.' and 45 for ','. The printed seed is this sum, so the variable takes the
    // printed number less that code.
    const unsigned seed =
        (chosen.isEmpty() ? 1u : chosen.toUInt()) + static_cast<unsigned>(GetParam());
    std::cout << "window random use seed " << seed << " separator '" << GetParam() << "'\n";
    ShownWindow w(GetParam());
    RandomHand hand(w, seed);
    for (int step = 0; step < 3000; ++step) {
        const std::string action = hand.act();
        QApplication::processEvents();
        const std::string where = "step " + std::to_string(step) + ": " + action;
        check_window(w, where);
        // A fatal failure inside check_window ends only that function; without this test the walk
        // would go on and report the same damage at each later step.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

TEST_P(WindowRandomUse, UndoGoesBackToTheStartAndRedoForwardAgainAfterAWalk) {
    ShownWindow w(GetParam());
    // A copy, since the walk changes the design that it is compared with at the end.
    const DesignState start = w.window->design().state();
    RandomHand hand(w, 7u + static_cast<unsigned>(GetParam()));
    for (int step = 0; step < 300; ++step) {
        hand.act();
        QApplication::processEvents();
    }
    // The builder leaves the last field for the plot: the last step ends.
    QTest::mouseClick(w.window->plot(), Qt::LeftButton, {}, QPoint(20, 20));
    QAction* undo = w.find<QAction>(QStringLiteral("undo"));
    QAction* redo = w.find<QAction>(QStringLiteral("redo"));
    // The keys go where the keyboard is, a field still being edited included.
    std::vector<DesignState> walked;
    int undone = 0;
    // The limit of 1000 ends the loop even if undo never becomes disabled.
    while (undo->isEnabled() && undone < 1000) {
        // Stored before each undo, so the list runs backwards: after three undos it holds the
        // states of steps 3, 2 and 1, and the first redo must give the last entry.
        walked.push_back(w.window->design().state());
        press(Qt::Key_Z, Qt::ControlModifier);
        ++undone;
    }
    // Makes sure that the walk recorded enough steps for the comparisons to mean something.
    EXPECT_GT(undone, 30);
    EXPECT_TRUE(w.window->design().state() == start);
    check_window(w, "after undoing the walk");
    for (size_t k = walked.size(); k-- > 0;) {
        ASSERT_TRUE(redo->isEnabled()) << k;
        press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(w.window->design().state() == walked[k]) << "redo back to step " << k;
    }
    // As many redos as undos must use up the whole history.
    EXPECT_FALSE(redo->isEnabled());
    check_window(w, "after redoing the walk");
}

} // namespace
} // namespace dir5::testing
