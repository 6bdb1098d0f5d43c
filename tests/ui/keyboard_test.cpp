// The keyboard as a desktop user expects it: decimals typed as written, the menus' shortcuts
// from any field, the clipboard keys.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

class Keyboard : public ::testing::TestWithParam<char> {
protected:
    ShownWindow w{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Separators, Keyboard, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(info.param == '.' ? "point" : "comma");
                         });

TEST_P(Keyboard, ADecimalTypesAsItIsWritten) {
    // Written with "."; typed with the window's separator.
    const struct {
        const char* field;
        const char* keys;
        const char* shown;
        int caret;
        const char* derived_field;
        const char* derived;
    } rows[] = {
        {"A_length_2", "184.5", "184.50", 5, "A_length_2", "184.50"},
        {"A", "212.5", "212.50", 5, "B", "106.25"},
        {"A_length_0", "0.5", "0.50", 3, "A_length_0", "0.50"},
        {"handle_0", "30.25", "30.25", 5, "handle_0", "30.25"},
        {"B_length_5", "7.", "7.00", 2, "B_length_5", "7.00"},
    };
    for (const auto& row : rows) {
        w.type_over(row.field, w.local(row.keys).c_str());
        EXPECT_EQ(w.text(row.field), w.local(row.shown)) << row.field;
        EXPECT_EQ(w.field(row.field)->cursorPosition(), row.caret) << row.field;
        EXPECT_EQ(w.text(row.derived_field), w.local(row.derived)) << row.field;
    }
    EXPECT_EQ(w.desktop.beeps, 0);
    // A second separator anywhere else still beeps.
    QLineEdit* a = w.field("A");
    QTest::keyClick(a, Qt::Key_End);
    QTest::keyClicks(a, QString(QChar::fromLatin1(GetParam())));
    EXPECT_EQ(w.desktop.beeps, 1);
    EXPECT_EQ(w.text("A"), w.local("212.50"));
}

// The actions of the menus the user reaches with a shortcut from anywhere in the window.
std::vector<QAction*> shortcut_actions(MainWindow& window) {
    std::vector<QAction*> found;
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->menu() == nullptr) {
            continue;
        }
        for (QAction* action : menu->menu()->actions()) {
            if (!action->shortcuts().isEmpty()) {
                found.push_back(action);
            }
        }
    }
    return found;
}

TEST(KeyboardShortcuts, EveryMenuShortcutWorksFromANumberField) {
    ShownWindow w;
    std::vector<QAction*> actions = shortcut_actions(*w.window);
    ASSERT_GE(actions.size(), 5u);
    for (QAction* action : actions) {
        // Counted instead of run: each command is tried on its own elsewhere.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        int triggered = 0;
        QObject::connect(action, &QAction::triggered, action, [&triggered] { ++triggered; });
        for (const QKeySequence& keys : action->shortcuts()) {
            for (const char* name : {"A_length_0", "A", "handle_0"}) {
                QLineEdit* field = w.field(name);
                field->setFocus(Qt::MouseFocusReason);
                // Undo and Redo are greyed while there is nothing to take back.
                action->setEnabled(true);
                const std::string before = w.text(name);
                const int count = triggered;
                QTest::keyClick(field, keys[0].key(), keys[0].keyboardModifiers());
                EXPECT_EQ(triggered, count + 1)
                    << action->objectName().toStdString() << " " << keys.toString().toStdString()
                    << " from " << name;
                EXPECT_EQ(w.text(name), before);
            }
        }
    }
    EXPECT_EQ(w.desktop.beeps, 0);
}

TEST(KeyboardShortcuts, CtrlEFromTheFirstFieldAsksWhereToExport) {
    ShownWindow w;
    // A1 has the keyboard when the window opens.
    QLineEdit* a1 = w.field("A_length_0");
    ASSERT_TRUE(a1->hasFocus());
    QTest::keyClick(a1, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(w.picker.requests.size(), 1u);
    EXPECT_EQ(w.picker.requests[0].kind, FileRequest::Kind::save);
    EXPECT_EQ(w.picker.requests[0].title,
              QStringLiteral("Export Reda ZevoVove dimensions to file"));
}

TEST_P(Keyboard, ClipboardKeysCopySelectCutAndPaste) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QLineEdit* a1 = w.field("A_length_0");
    a1->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(a1, Qt::Key_End);
    QTest::keyClick(a1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(a1->selectedText(), QString::fromStdString(w.local("177.33")));
    clipboard->clear();
    QTest::keyClick(a1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromStdString(w.local("177.33")));
    clipboard->clear();
    QTest::keyClick(a1, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromStdString(w.local("177.33")));

    // Cut empties A, which is refilled with the reference size at once.
    w.type_over("A", "300");
    QLineEdit* a = w.field("A");
    QTest::keyClick(a, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(a, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString::fromStdString(w.local("300.00")));
    EXPECT_EQ(w.text("A"), w.local("150.00"));
    EXPECT_EQ(w.text("B"), w.local("75.00"));

    // Paste takes a number and refuses anything else, as the context menu does.
    const struct {
        const char* clip;
        Qt::KeyboardModifier modifier;
        Qt::Key key;
        const char* shown;
        int beeps;
    } pastes[] = {
        {"212.5", Qt::ControlModifier, Qt::Key_V, "212.50", 0},
        {"12a", Qt::ControlModifier, Qt::Key_V, "212.50", 1},
        {"300", Qt::ShiftModifier, Qt::Key_Insert, "300.00", 1},
        {"-5", Qt::ShiftModifier, Qt::Key_Insert, "300.00", 2},
    };
    for (const auto& p : pastes) {
        clipboard->setText(QString::fromStdString(w.local(p.clip)));
        QTest::keyClick(a, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(a, p.key, p.modifier);
        EXPECT_EQ(w.text("A"), w.local(p.shown)) << p.clip;
        EXPECT_EQ(w.desktop.beeps, p.beeps) << p.clip;
    }

    // Control keys that no menu and no clipboard rule takes still beep and change nothing.
    const DesignState before = w.window->design().state();
    QTest::keyClick(a, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(a, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(a, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.desktop.beeps, 5);
    EXPECT_TRUE(w.window->design().state() == before);
}

} // namespace
} // namespace dir5::testing
