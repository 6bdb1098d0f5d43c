// The line types in the cut list window as a builder works them: a kite load typed, a type
// chosen for a row and for one line, loops of a line's own, the catalogue edited, and what
// the settings keep of it.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "files/cut_list_csv.h"
#include "model/design.h"
#include "tests/ui/window_fixture.h"
#include "ui/workshop/cut_list_window.h"
#include "ui/platform/remembered_places.h"

namespace dir5::testing {
namespace {

class LineTypesWindow : public ::testing::TestWithParam<char> {
protected:
    CutListWindow* open(ShownWindow& w) {
        QTest::keyClick(w.window.get(), Qt::Key_L, Qt::ControlModifier);
        CutListWindow* list = w.window->cut_list_window();
        EXPECT_NE(list, nullptr);
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        return list;
    }
    template <class T> T* child(CutListWindow* list, const char* name) {
        T* found = list->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void type_into(CutListWindow* list, const char* name, const std::string& keys) {
        QLineEdit* field = child<QLineEdit>(list, name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromStdString(keys));
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Picks an entry of a drop-down list with the keyboard, as a user does: open it, go to the
    // entry, Enter.
    void choose(CutListWindow* list, const char* name, const QString& entry) {
        QComboBox* box = child<QComboBox>(list, name);
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << name << " " << entry.toStdString();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int k = 0; k < index; ++k) {
            QTest::keyClick(box, Qt::Key_Down);
        }
        ASSERT_EQ(box->currentText(), entry);
    }
    // Types over a cell of the catalogue with its editor, and Enter.
    void edit_cell(QTableWidget* types, int row, int column, const QString& keys) {
        types->setCurrentCell(row, column);
        types->editItem(types->item(row, column));
        QLineEdit* editor = types->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text from its event loop, and deletes the editor later.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString cut_length(CutListWindow* list, int row) {
        return list->table()->item(row, static_cast<int>(cut_length_column))->text();
    }
    QString cell(CutListWindow* list, int row, std::size_t column) {
        return list->table()->item(row, static_cast<int>(column))->text();
    }
};

TEST_P(LineTypesWindow, AKiteLoadAndATypeChangeTheCutLengthsAndALinesOwnTypeOnlyItsRow) {
    ShownWindow w(GetParam());
    CutListWindow* list = open(w);
    // Nothing set: today's lengths, "none", no correction.
    EXPECT_EQ(cut_length(list, 4), QString::fromStdString(w.local("184.44")));
    EXPECT_EQ(cell(list, 4, line_type_column), QStringLiteral("none"));
    EXPECT_EQ(cell(list, 4, stretch_correction_column), QString::fromStdString(w.local("0.00")));

    // A type without a load corrects nothing.
    choose(list, "line_type_A", QStringLiteral("polyester 2 mm"));
    EXPECT_EQ(cell(list, 4, line_type_column), QStringLiteral("polyester 2 mm"));
    EXPECT_EQ(cut_length(list, 4), QString::fromStdString(w.local("184.44")));

    // 108 daN: 3 daN a line, A5 cut 0.29 cm longer; B keeps "none".
    type_into(list, "kite_load", w.local("108"));
    EXPECT_EQ(child<QLineEdit>(list, "kite_load")->text(),
              QString::fromStdString(w.local("108.00")));
    EXPECT_EQ(cell(list, 4, stretch_correction_column), QString::fromStdString(w.local("0.29")));
    EXPECT_EQ(cut_length(list, 4), QString::fromStdString(w.local("184.73")));
    EXPECT_EQ(cut_length(list, 0), QString::fromStdString(w.local("177.61")));
    EXPECT_EQ(cut_length(list, 12), QString::fromStdString(w.local("176.36")));

    // A12 chosen in the table, and given "none" and 4 loops of its own: only its row changes.
    std::vector<QString> before;
    for (int r = 0; r < 18; ++r) {
        before.push_back(cut_length(list, r));
    }
    list->table()->selectRow(11);
    EXPECT_EQ(child<QLabel>(list, "chosen_line")->text(), QStringLiteral("A12"));
    choose(list, "line_type_of_line", QStringLiteral("none"));
    type_into(list, "loop_allowance", w.local("2.5"));
    list->table()->selectRow(11);
    QLineEdit* loops = child<QLineEdit>(list, "loops_of_line");
    loops->setFocus();
    QTest::keyClicks(loops, QStringLiteral("4"));
    EXPECT_EQ(cell(list, 11, line_type_column), QStringLiteral("none"));
    EXPECT_EQ(cell(list, 11, loops_column), QStringLiteral("4"));
    EXPECT_EQ(cut_length(list, 11), QString::fromStdString(w.local("171.33"))); // 161.33 + 4 x 2.5
    for (int r = 0; r < 18; ++r) {
        if (r != 11) {
            // Every other line has gained its 2 loops of 2.50 cm, and nothing else.
            const double was = before[static_cast<std::size_t>(r)]
                                   .replace(QChar::fromLatin1(w.separator), u'.')
                                   .toDouble();
            const double now =
                cut_length(list, r).replace(QChar::fromLatin1(w.separator), u'.').toDouble();
            EXPECT_NEAR(now, was + 5, 1e-9) << r;
        }
    }

    // What was chosen is kept for the next run.
    const CutAllowances kept = load_cut_allowances();
    EXPECT_EQ(kept.kite_load, Decimal::from_int(108));
    EXPECT_EQ(kept.line_type_choice.A, "polyester 2 mm");
    EXPECT_EQ(kept.line_type_choice.lines.at("A12"), "none");
    EXPECT_EQ(kept.line_loops.at("A12"), 4);
    EXPECT_EQ(kept, w.window->design().state().cut_allowances);
}

TEST_P(LineTypesWindow, TheCatalogueIsEditedInItsTableAndARefusedEntryChangesNothing) {
    ShownWindow w(GetParam());
    CutListWindow* list = open(w);
    QTableWidget* types = child<QTableWidget>(list, "line_types");
    EXPECT_FALSE(types->isVisible());
    QTest::mouseClick(child<QPushButton>(list, "edit_line_types"), Qt::LeftButton);
    EXPECT_TRUE(types->isVisible());
    ASSERT_EQ(types->rowCount(), 3);
    EXPECT_EQ(types->item(1, 0)->text(), QStringLiteral("Dyneema 1.5 mm"));
    EXPECT_EQ(types->item(1, 2)->text(), QString::fromStdString(w.local("1.00")));
    EXPECT_FALSE(types->item(0, 2)->flags() & Qt::ItemIsEditable); // "none" stays as it is
    choose(list, "line_type_B", QStringLiteral("Dyneema 1.5 mm"));
    type_into(list, "kite_load", w.local("720")); // 20 daN a line

    // 3 % instead of 1 %, typed into its cell.
    edit_cell(types, 1, 2, QString::fromStdString(w.local("3")));
    EXPECT_EQ(types->item(1, 2)->text(), QString::fromStdString(w.local("3.00")));
    // B1 176.36 at 20 daN: x 1.003 / 1.012 = 174.79.
    EXPECT_EQ(cut_length(list, 12), QString::fromStdString(w.local("174.79")));

    // A name already taken is refused in words, and the type keeps its own.
    edit_cell(types, 1, 0, QStringLiteral("polyester 2 mm"));
    EXPECT_EQ(types->item(1, 0)->text(), QStringLiteral("Dyneema 1.5 mm"));
    EXPECT_TRUE(
        child<QLabel>(list, "cut_list_message")->text().contains(QStringLiteral("already")));

    // Renamed, the rows cut from it follow the new name.
    edit_cell(types, 1, 0, QStringLiteral("Dyneema 2 mm"));
    EXPECT_EQ(cell(list, 12, line_type_column), QStringLiteral("Dyneema 2 mm"));
    EXPECT_EQ(child<QComboBox>(list, "line_type_B")->currentText(), QStringLiteral("Dyneema 2 mm"));

    // A new type, then the renamed one removed: B goes back to "none" and its lengths with it.
    QTest::mouseClick(child<QPushButton>(list, "add_line_type"), Qt::LeftButton);
    EXPECT_EQ(types->rowCount(), 4);
    EXPECT_EQ(types->item(3, 0)->text(), QStringLiteral("new type"));
    types->setCurrentCell(1, 0);
    QTest::mouseClick(child<QPushButton>(list, "remove_line_type"), Qt::LeftButton);
    EXPECT_EQ(types->rowCount(), 3);
    EXPECT_EQ(cell(list, 12, line_type_column), QStringLiteral("none"));
    EXPECT_EQ(cut_length(list, 12), QString::fromStdString(w.local("176.36")));
    const CutAllowances kept = load_cut_allowances();
    ASSERT_EQ(kept.line_types.size(), 3u);
    EXPECT_EQ(kept.line_types[1].name, "polyester 2 mm");
    EXPECT_EQ(kept.line_types[2].name, "new type");
    EXPECT_EQ(kept.line_type_choice.B, "none");
}

// A catalogue emptied of every type but "none" stays so in the next run.
TEST_P(LineTypesWindow, ACatalogueOfNoneAloneIsKept) {
    ShownWindow w(GetParam());
    CutListWindow* list = open(w);
    QTableWidget* types = child<QTableWidget>(list, "line_types");
    QTest::mouseClick(child<QPushButton>(list, "edit_line_types"), Qt::LeftButton);
    for (int k = 0; k < 2; ++k) {
        types->setCurrentCell(1, 0);
        QTest::mouseClick(child<QPushButton>(list, "remove_line_type"), Qt::LeftButton);
    }
    EXPECT_EQ(types->rowCount(), 1);
    // "none" itself is not removed, and says why.
    types->setCurrentCell(0, 0);
    QTest::mouseClick(child<QPushButton>(list, "remove_line_type"), Qt::LeftButton);
    EXPECT_EQ(types->rowCount(), 1);
    EXPECT_TRUE(child<QLabel>(list, "cut_list_message")->text().contains(
        QStringLiteral("corrects nothing")));
    const CutAllowances kept = load_cut_allowances();
    ASSERT_EQ(kept.line_types.size(), 1u);
    EXPECT_EQ(kept.line_types[0].name, "none");
    EXPECT_EQ(child<QComboBox>(list, "line_type_A")->count(), 1);
}

// The settings are read as a builder's file may hold them: whatever does not read is left out.
TEST_P(LineTypesWindow, SettingsThatDoNotReadKeepTheDefaults) {
    ShownWindow w(GetParam());
    {
        QSettings settings = user_settings();
        settings.setValue(QStringLiteral("cut_list/kite_load"), QStringLiteral("-3"));
        settings.beginWriteArray(QStringLiteral("cut_list/line_types"));
        const char* rows[3][6] = {{"kevlar", "aramid", "0.5", "50", "5", "black"},
                                  {"none", "", "1", "10", "5", ""},
                                  {"bad", "", "1.234", "10", "5", ""}};
        for (int k = 0; k < 3; ++k) {
            settings.setArrayIndex(k);
            const char* keys[6] = {"name",        "material",          "elongation",
                                   "stated_load", "measuring_tension", "colour"};
            for (int c = 0; c < 6; ++c) {
                settings.setValue(QString::fromLatin1(keys[c]), QString::fromUtf8(rows[k][c]));
            }
        }
        settings.endArray();
        settings.setValue(QStringLiteral("cut_list/line_type_A"), QStringLiteral("kevlar"));
        settings.setValue(QStringLiteral("cut_list/line_type_B"), QStringLiteral("gone"));
        settings.setValue(QStringLiteral("cut_list/line_type_of/A5"), QStringLiteral("kevlar"));
        settings.setValue(QStringLiteral("cut_list/line_type_of/A13"), QStringLiteral("kevlar"));
        settings.setValue(QStringLiteral("cut_list/loops_of/B2"), QStringLiteral("3"));
        settings.setValue(QStringLiteral("cut_list/loops_of/B3"), QStringLiteral("30"));
        settings.sync();
    }
    const CutAllowances a = load_cut_allowances();
    EXPECT_TRUE(a.kite_load.is_zero());
    ASSERT_EQ(a.line_types.size(), 2u);
    EXPECT_EQ(a.line_types[0].name, "none");
    EXPECT_TRUE(a.line_types[0].elongation.is_zero());
    EXPECT_EQ(a.line_types[1].name, "kevlar");
    EXPECT_EQ(a.line_types[1].colour, "black");
    EXPECT_EQ(a.line_type_choice.A, "kevlar");
    EXPECT_EQ(a.line_type_choice.B, "none");
    EXPECT_EQ(a.line_type_choice.lines, (std::map<std::string, std::string>{{"A5", "kevlar"}}));
    EXPECT_EQ(a.line_loops, (std::map<std::string, int>{{"B2", 3}}));
}

INSTANTIATE_TEST_SUITE_P(Separators, LineTypesWindow, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

} // namespace
} // namespace dir5::testing
