// Undo and redo of the user's steps, the modified mark, the question before quitting, the
// recent files and the places the window remembers.
#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include "model/design_history.h"
#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

// Plays a user's steps on a shown window by keys, clicks and menu actions, and compares whole
// design states, action texts and the window title with what is expected. The undo test records
// the state around each step, so the same records check the way back and the way forward again.
// Questions and file dialogs are answered in advance through the recording desktop and the
// scripted picker, which also keep what they were asked. The last test runs a second window on the
// settings left by the first. The caption below is the title without the modified mark.
const QString caption = QStringLiteral("Vavo Vura Zuru derorur ozazozuv eriderariz");

QAction* action(const ShownWindow& w, const char* name) {
    return w.find<QAction>(QString::fromLatin1(name));
}

// The menu item's text as the user reads it, without its access key mark.
std::string shown(QAction* a) {
    // The text is a copy, so the action keeps its access key. An item "&Undo A" would be read as
    // "Undo A".
    return a->text().remove(u'&').toStdString();
}

// Tab takes the focus out of the field, which ends the edit as it does for a user.
void leave(const ShownWindow& w, const char* field) {
    QTest::keyClick(w.field(field), Qt::Key_Tab);
}

// A failed assertion returns from this helper only, and the calling test goes on.
void click(const ShownWindow& w, const char* name) {
    QWidget* widget = w.find<QWidget>(QString::fromLatin1(name));
    ASSERT_NE(widget, nullptr);
    // The point lies near the top left corner, where QTest would otherwise click in the middle of
    // the widget.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
}

// True when the window's flag and the title of the native window both show the change. The window
// must have been shown before, because until then it has no native window to ask.
bool modified(const ShownWindow& w) {
    // The title the desktop shows carries the mark.
    const QString title = w.window->windowHandle()->title();
    EXPECT_TRUE(title == caption || title == caption + QStringLiteral(" *")) << title.toStdString();
    return w.window->isWindowModified() && title.endsWith(u'*');
}

// The parameter is the decimal separator, and every run gets a window of its own that uses it.
class Undo : public ::testing::TestWithParam<char> {
protected:
    ShownWindow w{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Separators, Undo, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             // Names of parameterized tests may hold only letters, digits and
                             // underscores, so the separators are spelled out as words.
                             return std::string(info.param == '.' ? "point" : "comma");
                         });

TEST_P(Undo, EveryKindOfStepGoesBackToTheStartAndForwardAgain) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("large.DIR5.txt"));
    const DesignState start = w.window->design().state();
    // Compared after the last undo, to show that the picture goes back along with the numbers.
    const QImage start_plot = w.plot_image();
    EXPECT_FALSE(action(w, "undo")->isEnabled());
    EXPECT_FALSE(action(w, "redo")->isEnabled());
    EXPECT_EQ(shown(action(w, "undo")), "Undo");
    EXPECT_FALSE(modified(w));

    const struct {
        std::function<void()> act;
        // The name the Undo item shows after the step, or null for an act that leaves nothing to
        // undo, as the export does.
        const char* step;
    } steps[] = {
        {[&] { w.type_over("A", "300"), leave(w, "A"); }, "A"},
        {[&] {
             // Saved here and read back at the end, after the design moved on.
             w.picker.answer = file;
             action(w, "export")->trigger();
         },
         nullptr},
        {[&] { w.type_over("A_length_11", "100"), leave(w, "A_length_11"); }, "A12 bridle length"},
        {[&] { click(w, "Check_brake_A_10"); }, "A11 brake line"},
        {[&] { click(w, "Check_show_B"); }, "Show B profile"},
        {[&] { click(w, "show_lines"); }, "show lines"},
        {[&] { click(w, "bridling_Option_1"); }, "cascade bridling"},
        {[&] { w.type_over("B_pri", "90"), leave(w, "B_pri"); }, "B primary"},
        {[&] { click(w, "bridling_Option_0"); }, "standard bridling"},
        // Still in the field when the user asks for the undo: the edit is one step too.
        {[&] { w.type_over("handle_0", "40"); }, "Handle"},
        {[&] {
             w.picker.answer = file;
             action(w, "import")->trigger();
         },
         "import"},
    };
    // These two lists run in parallel with one entry for each undoable step. The export is left
    // out, so the eleven acts give ten entries.
    std::vector<DesignState> before;
    std::vector<std::string> names;
    for (const auto& step : steps) {
        const DesignState was = w.window->design().state();
        step.act();
        if (step.step == nullptr) {
            continue;
        }
        EXPECT_FALSE(w.window->design().state() == was) << step.step;
        before.push_back(was);
        names.push_back(step.step);
        // The handle is still being edited here, so its label is not checked at this point. It is
        // checked on the way back, once the import has been undone.
        if (std::string(step.step) != "Handle") {
            EXPECT_EQ(shown(action(w, "undo")), std::string("Undo ") + step.step);
        }
        // A new step leaves nothing to redo.
        EXPECT_FALSE(action(w, "redo")->isEnabled()) << step.step;
    }
    EXPECT_FALSE(modified(w)); // the import is the design as saved
    // The keys below are pressed without naming a widget, and this field still has the keyboard.
    // The undo therefore has to work from within a field.
    ASSERT_TRUE(w.field("handle_0")->hasFocus());
    EXPECT_TRUE(w.desktop.shown.empty());

    std::vector<DesignState> after(before.size());
    // The index is unsigned, so it is tested before it is lowered: with ten entries it runs from 9
    // down to 0 and stops without wrapping.
    for (size_t k = before.size(); k-- > 0;) {
        EXPECT_EQ(shown(action(w, "undo")), "Undo " + names[k]);
        // The state just before step k is undone is the state that step produced, so the redo loop
        // can compare with it.
        after[k] = w.window->design().state();
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(w.window->design().state() == before[k]) << "undo " << names[k];
        EXPECT_EQ(shown(action(w, "redo")), "Redo " + names[k]);
    }
    EXPECT_TRUE(w.window->design().state() == start);
    EXPECT_FALSE(action(w, "undo")->isEnabled());
    EXPECT_TRUE(w.plot_image() == start_plot);
    EXPECT_EQ(w.text("A"), w.local("150.00"));
    // The design last saved or read is the imported one, so the start of the session now counts as
    // a change.
    EXPECT_TRUE(modified(w));

    for (size_t k = 0; k < before.size(); ++k) {
        // Ctrl+Shift+Z and Ctrl+Y in turn.
        if (k % 2 == 0) {
            press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            press(Qt::Key_Y, Qt::ControlModifier);
        }
        EXPECT_TRUE(w.window->design().state() == after[k]) << "redo " << names[k];
    }
    EXPECT_FALSE(action(w, "redo")->isEnabled());
    // The last redo brings the import back, and with it the design that matches the file.
    EXPECT_FALSE(modified(w));
    EXPECT_EQ(w.desktop.beeps, 0);

    // A new step after an undo drops what could be redone.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(action(w, "redo")->isEnabled());
    // The import was undone just before, so this click takes its place as the latest step and the
    // import can no longer be redone.
    click(w, "Check_show_A");
    EXPECT_FALSE(action(w, "redo")->isEnabled());
    EXPECT_EQ(shown(action(w, "undo")), "Undo Show A profile");
}

// A plain test beside the parameterized ones: it runs once, with the fixture's default separator.
TEST(Undo, InAFieldCtrlZAndTheContextMenuAreTheDesignsUndo) {
    ShownWindow w;
    QLineEdit* a = w.field("A");
    a->setFocus(Qt::MouseFocusReason);
    // Nothing to take back yet: the key beeps.
    QTest::keyClick(a, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.desktop.beeps, 1);
    EXPECT_EQ(w.text("A"), "150.00");

    w.type_over("A", "300");
    leave(w, "A");
    a->setFocus(Qt::MouseFocusReason);
    // The event is sent as the keyboard would cause it, with the position both in the field and on
    // the screen. The menu must open without blocking, since the lines below look at it while it
    // is up.
    QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2), a->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(a, &open);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QAction* undo = nullptr;
    for (QAction* item : popup->actions()) {
        // Only the window's Undo, not the line edit's own.
        EXPECT_FALSE(item->text() == QStringLiteral("&Undo"));
        // The item is found by its object name, because its text changes with the step it would
        // take back.
        if (item->objectName() == QStringLiteral("undo")) {
            undo = item;
        }
    }
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(shown(undo), "Undo A");
    popup->close();
    // Triggered after the menu has closed, so the action has to outlive the menu it was found in.
    undo->trigger();
    EXPECT_EQ(w.text("A"), "150.00");
    // B follows A, with 75.00 for 150.00, so taking back the step on A must restore B too.
    EXPECT_EQ(w.text("B"), "75.00");
}

TEST(ModifiedMark, ShowsAChangeSinceTheStartTheImportOrTheExport) {
    ShownWindow w;
    QTemporaryDir folder;
    EXPECT_FALSE(modified(w));
    // The mark comes with the first key, before the field is left.
    w.type_over("A", "3");
    EXPECT_TRUE(modified(w));
    w.picker.answer = folder.filePath(QStringLiteral("kite.DIR5.txt"));
    // The export is asked for while the field is still being edited, so the unfinished entry has
    // to reach the file.
    QTest::keyClick(w.field("A"), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(modified(w));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("kite.DIR5.txt"))));
    click(w, "Check_show_B");
    EXPECT_TRUE(modified(w));
    // The mark depends on the design being equal to the exported one, not on whether steps were
    // made since: one click and its undo clear it.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(modified(w)); // back to the design as exported
    w.type_over("A", "400");
    leave(w, "A");
    EXPECT_TRUE(modified(w));
    w.picker.answer = folder.filePath(QStringLiteral("kite.DIR5.txt"));
    action(w, "import")->trigger();
    EXPECT_FALSE(modified(w));
    // The value 3 was typed but not left before the export. Reading it back shows that it was
    // written.
    EXPECT_EQ(w.text("A"), "3.00");
}

// The mark goes to the desktop with the title, and the title through the display server:
// it is told when the mark comes or goes, not at every key of the user's.
TEST(ModifiedMark, IsToldTheDesktopOnlyWhenItComesOrGoes) {
    ShownWindow w;
    struct Changes : QObject {
        int marks = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            // Qt sends this event to the window when its modified flag is set, so the count
            // follows what the desktop is told.
            marks += event->type() == QEvent::ModifiedChange ? 1 : 0;
            // False lets the event go on to the window, which behaves as if it were not watched.
            return false;
        }
    } changes;
    w.window->installEventFilter(&changes);
    // Each key is a step of the design's: 4, 40, 400.
    w.type_over("A", "400");
    EXPECT_TRUE(modified(w));
    EXPECT_EQ(changes.marks, 1);
    w.type_over("A", "300");
    // The design was already marked, so typing another value adds no notice.
    EXPECT_EQ(changes.marks, 1);
    // Back to the design of the start, one step after another: the mark goes, once.
    for (int k = 0; k < 2; ++k) {
        // Two presses have to take back both entries, though six keys were typed: undo goes by
        // entry here, not by key.
        press(Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(w.text("A"), "150.00");
    EXPECT_FALSE(modified(w));
    // One notice for the mark coming and one for its going.
    EXPECT_EQ(changes.marks, 2);
    w.window->removeEventFilter(&changes);
}

// The value none stands for a case in which no question may be asked.
enum class Answer { none, export_it, discard, cancel };

struct QuitCase {
    const char* name;
    bool change;
    Answer answer;
    bool export_chosen; // the user picks a file in the export dialog
    bool closes;
};

class Quit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(Quit, AsksOnlyWhenThereAreUnsavedChanges) {
    const QuitCase& c = GetParam();
    ShownWindow w;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("before quitting.DIR5.txt"));
    if (c.change) {
        w.type_over("A", "300");
    }
    // The answer is an index into the choices in the order checked below: 0 exports, 1 discards, 2
    // cancels. The case without a question also gets 2, so a question asked by mistake would keep
    // the window open and fail the test.
    w.desktop.answer = c.answer == Answer::export_it ? 0 : c.answer == Answer::discard ? 1 : 2;
    // No value means that the user closed the file dialog without choosing.
    w.picker.answer = c.export_chosen ? std::optional<QString>(file) : std::nullopt;
    press(Qt::Key_Q, Qt::ControlModifier);
    if (c.answer == Answer::none) {
        EXPECT_TRUE(w.desktop.asked.empty());
    } else {
        ASSERT_EQ(w.desktop.asked.size(), 1u);
        EXPECT_EQ(w.desktop.asked[0], QStringLiteral("Export the design before quitting?"));
        EXPECT_EQ(w.desktop.choices_offered,
                  QStringList({QStringLiteral("Export"), QStringLiteral("Discard"),
                               QStringLiteral("Cancel")}));
    }
    EXPECT_EQ(w.window->isVisible(), !c.closes);
    // The file dialog appears only after Export was chosen, and then once.
    EXPECT_EQ(w.picker.requests.size(), c.answer == Answer::export_it ? 1u : 0u);
    EXPECT_EQ(QFile::exists(file), c.answer == Answer::export_it && c.export_chosen);
    if (!c.closes) {
        // A window that stays open still holds the user's entry, so cancelling loses nothing.
        EXPECT_EQ(w.text("A"), c.change ? "300.00" : "150.00");
    }
}

// In the last case the user chooses Export and then gives up the file dialog. That cancels the
// quitting too: the window stays, no file is written and A is still 300.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, Quit,
    ::testing::Values(QuitCase{"unchanged", false, Answer::none, false, true},
                      QuitCase{"cancel", true, Answer::cancel, false, false},
                      QuitCase{"discard", true, Answer::discard, false, true},
                      QuitCase{"export", true, Answer::export_it, true, true},
                      QuitCase{"export_cancelled", true, Answer::export_it, false, false}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

QStringList recent_entries(const ShownWindow& w) {
    QStringList entries;
    // The menu is read anew at each call, so the result shows its present order. The texts include
    // the access key, as in "&1 " before the path.
    for (QAction* a : w.find<QMenu>(QStringLiteral("recent_files"))->actions()) {
        entries.append(a->text());
    }
    return entries;
}

TEST(RecentFiles, TheLastFiveNewestFirstAndAGoneOneIsTakenOff) {
    ShownWindow w;
    QTemporaryDir folder;
    EXPECT_TRUE(recent_entries(w).isEmpty());
    auto path = [&](int k) { return folder.filePath(QStringLiteral("kite%1.DIR5.txt").arg(k)); };
    // Six exports are one more than the list holds, so the first file drops off. Each file gets
    // its own A, 100 plus its number, which later tells which one was imported.
    for (int k = 1; k <= 6; ++k) {
        w.type_over("A", std::to_string(100 + k).c_str());
        w.picker.answer = path(k);
        action(w, "export")->trigger();
    }
    const QStringList expected = {
        QStringLiteral("&1 ") + path(6), QStringLiteral("&2 ") + path(5),
        QStringLiteral("&3 ") + path(4), QStringLiteral("&4 ") + path(3),
        QStringLiteral("&5 ") + path(2),
    };
    EXPECT_EQ(recent_entries(w), expected);

    // An entry imports its file.
    QList<QAction*> entries = w.find<QMenu>(QStringLiteral("recent_files"))->actions();
    // Index 3 is the fourth entry, kite3, so A must become 103.00.
    entries[3]->trigger();
    EXPECT_EQ(w.text("A"), "103.00");
    EXPECT_FALSE(w.window->isWindowModified());
    // Importing moves the file to the front, and the order is now 3, 6, 5, 4, 2.
    EXPECT_EQ(recent_entries(w)[0], QStringLiteral("&1 ") + path(3));

    // A file that has gone leaves the list with a word.
    ASSERT_TRUE(QFile::remove(path(5)));
    // The actions are fetched again because the order has changed: index 2 is now kite5, the file
    // just removed.
    w.find<QMenu>(QStringLiteral("recent_files"))->actions()[2]->trigger();
    ASSERT_EQ(w.desktop.shown.size(), 1u);
    EXPECT_TRUE(w.desktop.shown[0].contains(path(5))) << w.desktop.shown[0].toStdString();
    // The entry is gone and those after it move up and are renumbered, which leaves 3, 6, 4, 2.
    EXPECT_EQ(recent_entries(w),
              QStringList({QStringLiteral("&1 ") + path(3), QStringLiteral("&2 ") + path(6),
                           QStringLiteral("&3 ") + path(4), QStringLiteral("&4 ") + path(2)}));
    // The import that failed left the design as it was.
    EXPECT_EQ(w.text("A"), "103.00");
}

TEST(RememberedPlaces, TheNextRunOpensWhereThisOneEnded) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("kite.DIR5.txt"));
    {
        ShownWindow w;
        w.window->setGeometry(QRect(40, 30, 1250, 730));
        // Lets the window take in its new place and size before it is closed.
        QApplication::processEvents();
        w.picker.answer = file;
        action(w, "export")->trigger();
        // The export has just cleared the mark, so quitting asks nothing and the window closes at
        // once.
        press(Qt::Key_Q, Qt::ControlModifier);
        ASSERT_FALSE(w.window->isVisible());
    }
    // The next run, with the settings the first one left.
    RecordingDesktop desktop;
    ScriptedPicker picker;
    MainWindow next('.', desktop);
    next.file_dialog().set_picker(picker);
    next.load(QCoreApplication::applicationDirPath());
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_EQ(next.size(), QSize(1250, 730));
    EXPECT_EQ(next.geometry().topLeft(), QPoint(40, 30));
    QMenu* recent = next.findChild<QMenu*>(QStringLiteral("recent_files"));
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("&1 ") + file);
    // The dialogs start in the folder last used.
    next.findChild<QAction*>(QStringLiteral("VRML_export"))->trigger();
    ASSERT_EQ(picker.requests.size(), 1u);
    EXPECT_TRUE(picker.requests[0].proposed.isEmpty());
    // The folder comes from the export of the first run, though this dialog is for another kind of
    // file.
    EXPECT_EQ(picker.requests[0].folder, folder.path());
    EXPECT_EQ(picker.requests[0].extension, QStringLiteral(".wrl"));
}

} // namespace
} // namespace dir5::testing
