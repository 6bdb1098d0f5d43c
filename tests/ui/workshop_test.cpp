// The builder's workshop in the window: what each line fits in its tooltip and the status
// bar, and the cut list window as a user works it.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "model/design.h"
#include "model/fit_report.h"
#include "tests/ui/window_fixture.h"
#include "ui/workshop/cut_list_window.h"
#include "ui/platform/remembered_places.h"

namespace dir5::testing {
namespace {

QString status(const ShownWindow& w) {
    return w.window->fit_status()->text();
}

std::string tip(const ShownWindow& w, const char* name) {
    return w.field(name)->toolTip().toStdString();
}

// Types a new length into a field and leaves it with Tab, as a user does.
void enter(const ShownWindow& w, const char* name, const char* dotted) {
    w.type_over(name, w.local(dotted).c_str());
    QTest::keyClick(w.field(name), Qt::Key_Tab);
}

// Each window starts from empty settings (ShownWindow), which the test program keeps apart
// from the user's.
class WorkshopWindow : public ::testing::TestWithParam<char> {};

TEST_P(WorkshopWindow, TooltipsAndTheStatusBarSayWhatEachLineFitsAndByHowMuchOneMisses) {
    ShownWindow w(GetParam());
    EXPECT_EQ(status(w), QStringLiteral("every line fits"));
    const std::string base = "enter A bridle length in cm. Becomes red if incorrect length "
                             "value for this profile\nA6 fits from ";
    EXPECT_EQ(tip(w, "A_length_5").rfind(base, 0), 0u) << tip(w, "A_length_5");
    EXPECT_NE(tip(w, "A_length_0").find(" up; the whole kite fits from "), std::string::npos)
        << tip(w, "A_length_0");

    enter(w, "A_length_11", "100.00");
    enter(w, "B_length_2", "200.00");
    const DesignState& state = w.window->design().state();
    ASSERT_EQ(w.text_colour("A_length_11"), QColor(255, 0, 0));
    ASSERT_EQ(w.text_colour("B_length_2"), QColor(255, 0, 0));
    // The amounts as the builder reads them, in the window's notation.
    auto local = [&](std::string text) {
        std::replace(text.begin(), text.end(), '.', w.separator);
        return text;
    };
    const std::string short_by = local("56.58 cm too short");
    const std::string long_by = local("2.43 cm too long");
    EXPECT_EQ(status(w).toStdString(), "A12: " + short_by + "; B3: " + long_by);
    EXPECT_NE(tip(w, "A_length_11").find("\n" + short_by), std::string::npos);
    EXPECT_NE(tip(w, "B_length_2").find("B3 " + range_text(state.ranges.B[2], w.separator)),
              std::string::npos);
    EXPECT_NE(tip(w, "B_length_2").find("\n" + long_by), std::string::npos);
    // A12 short by that much: typing the length it names turns it black.
    enter(w, "A_length_11", "156.58");
    EXPECT_EQ(w.text_colour("A_length_11"), QColor(0, 0, 0));
    EXPECT_EQ(status(w).toStdString(), "B3: " + long_by);
}

TEST_P(WorkshopWindow, ACascadePrimaryTooLongIsNamedWithTheRangeOfItsRow) {
    ShownWindow w(GetParam());
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton);
    EXPECT_EQ(status(w), QStringLiteral("every line fits"));
    EXPECT_NE(tip(w, "A_pri").find("length for all A primary bridles\nfits from "),
              std::string::npos);
    w.type_over("A_pri", "190");
    QApplication::processEvents();
    const std::string text = status(w).toStdString();
    EXPECT_NE(text.find("cm is shorter than " + w.local("5.00") + " cm"), std::string::npos)
        << text;
    EXPECT_NE(text.find("A primary fits from " + w.local("0.00") + " to "), std::string::npos)
        << text;
    EXPECT_EQ(text.find("B primary"), std::string::npos) << text;
    EXPECT_NE(tip(w, "A_pri").find("secondary A"), std::string::npos) << tip(w, "A_pri");
    EXPECT_EQ(tip(w, "B_pri").find("shorter"), std::string::npos) << tip(w, "B_pri");
}

double cell(QTableWidget* table, int row, int column, char separator) {
    std::string text = table->item(row, column)->text().toStdString();
    for (char& c : text) {
        if (c == separator) {
            c = '.';
        }
    }
    return std::stod(text);
}

// An allowance the list took shows with its two decimals once the user leaves its field; a
// refused one stays as typed, beside its message.
TEST_P(WorkshopWindow, AnAcceptedAllowanceShowsTwoDecimalsOnLeavingItsField) {
    ShownWindow w(GetParam());
    QTest::keyClick(w.window.get(), Qt::Key_L, Qt::ControlModifier);
    CutListWindow* list = w.window->cut_list_window();
    ASSERT_NE(list, nullptr);
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    struct Typed {
        const char* field;
        const char* keys;
        const char* shown;
    };
    const Typed cases[] = {
        {"loop_allowance", "3", "3.00"},  {"sleeve_allowance", "0.3", "0.30"},
        {"tolerance", "1.5", "1.50"},     {"loops", "3", "3"},
        {"sleeve_allowance", "1x", "1x"},
    };
    for (const Typed& c : cases) {
        QLineEdit* field = list->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromStdString(w.local(c.keys)));
        // Enter ends the entry as leaving the field does.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text().toStdString(), w.local(c.shown)) << c.field << " " << c.keys;
    }
}

// Closing the program while an allowance is half typed: the field loses its focus as the
// windows go, after the design they show is gone, and must not reach back into it.
TEST_P(WorkshopWindow, QuittingWithAnAllowanceHalfTypedLeavesNothingBehind) {
    ShownWindow w(GetParam());
    QTest::keyClick(w.window.get(), Qt::Key_L, Qt::ControlModifier);
    QPointer<CutListWindow> list = w.window->cut_list_window();
    ASSERT_NE(list, nullptr);
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    QLineEdit* field = list->findChild<QLineEdit*>(QStringLiteral("loop_allowance"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromStdString(w.local("4.5")));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    w.window.reset();
    EXPECT_TRUE(list.isNull());
}

TEST_P(WorkshopWindow, TheCutListFollowsTheDesignTakesAllowancesAndCopiesItsShape) {
    ShownWindow w(GetParam());
    QTest::keyClick(w.window.get(), Qt::Key_L, Qt::ControlModifier);
    CutListWindow* list = w.window->cut_list_window();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    QTableWidget* table = list->table();
    ASSERT_EQ(table->rowCount(), 18 + 3);
    ASSERT_EQ(table->columnCount(), 18);
    EXPECT_EQ(table->item(11, 0)->text(), QStringLiteral("A12"));
    EXPECT_EQ(table->item(11, 4)->text(), QString::fromStdString(w.local("161.33")));

    // 2.5 cm for each of the two loops, 1 for the sleeve.
    auto type_into = [&](const char* name, const char* keys) {
        QLineEdit* field = list->findChild<QLineEdit*>(QString::fromLatin1(name));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromStdString(w.local(keys)));
    };
    type_into("loop_allowance", "2.5");
    type_into("sleeve_allowance", "1");
    for (int r = 0; r < 18; ++r) {
        EXPECT_NEAR(cell(table, r, 16, w.separator), cell(table, r, 4, w.separator) + 6, 1e-9) << r;
    }
    // Something that is no length is refused in words and changes nothing.
    type_into("sleeve_allowance", "1x");
    EXPECT_FALSE(list->findChild<QLabel*>(QStringLiteral("cut_list_message"))->text().isEmpty());
    EXPECT_NEAR(cell(table, 0, 16, w.separator), cell(table, 0, 4, w.separator) + 6, 1e-9);
    EXPECT_EQ(load_cut_allowances().sleeve_allowance, Decimal::from_int(1));
    // They are kept in the program's one settings file, beside the remembered places.
    EXPECT_EQ(user_settings().value(QStringLiteral("cut_list/sleeve_allowance")).toString(),
              QStringLiteral("1.00"));
    // A third decimal is refused too: the fields and the settings show two, so the list keeps
    // the 0.12 typed before it.
    type_into("sleeve_allowance", "0.125");
    EXPECT_FALSE(list->findChild<QLabel*>(QStringLiteral("cut_list_message"))->text().isEmpty());
    EXPECT_NEAR(cell(table, 0, 16, w.separator), cell(table, 0, 4, w.separator) + 5.12, 1e-9);
    EXPECT_EQ(load_cut_allowances().sleeve_allowance, Decimal::parse_or_fail("0.12", '.'));

    // The table follows the design: a new A1 in the window is a new row in the list.
    enter(w, "A_length_0", "170.00");
    EXPECT_EQ(table->item(0, 4)->text(), QString::fromStdString(w.local("170.00")));

    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("copy")), Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), table->rowCount() + 1);
    for (int r = 0; r < table->rowCount(); ++r) {
        const QStringList fields = lines[r + 1].split(u'\t');
        ASSERT_EQ(fields.size(), table->columnCount()) << r;
        for (int c = 0; c < table->columnCount(); ++c) {
            EXPECT_EQ(fields[c], table->item(r, c)->text()) << r << "," << c;
        }
    }

    // In cascade bridling the list holds primaries and secondaries, without ranges.
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton);
    EXPECT_EQ(table->rowCount(), 9 * 3 + 3);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("A1+A2"));
    EXPECT_TRUE(table->isColumnHidden(5));
}

// Workshop > Units: the cut list, its totals and its copy follow the unit chosen at once; the
// choice is checked in the menu and kept in the settings, and a setting that names no unit
// reads as cm.
TEST_P(WorkshopWindow, WorkshopUnitsShowTheCutListInTheChosenUnit) {
    ShownWindow w(GetParam());
    QTest::keyClick(w.window.get(), Qt::Key_L, Qt::ControlModifier);
    CutListWindow* list = w.window->cut_list_window();
    ASSERT_NE(list, nullptr);
    QTableWidget* table = list->table();
    QAction* cm = w.find<QAction>(QStringLiteral("units_cm"));
    QAction* mm = w.find<QAction>(QStringLiteral("units_mm"));
    QAction* in = w.find<QAction>(QStringLiteral("units_in"));
    EXPECT_EQ(cm->text(), QStringLiteral("&Centimetres (cm)"));
    EXPECT_EQ(mm->text(), QStringLiteral("&Millimetres (mm)"));
    EXPECT_EQ(in->text(), QStringLiteral("&Inches (in)"));
    EXPECT_TRUE(cm->isChecked());
    QMenu* units = w.find<QMenu>(QStringLiteral("units"));
    EXPECT_EQ(units->title(), QStringLiteral("&Units"));
    EXPECT_EQ(units->actions().size(), 3);

    struct Case {
        QAction* item;
        const char* setting;
        const char* title; // of the design length column
        const char* A12;   // its design length, with "." for the separator
        const char* range; // where the whole kite fits with A12, from and to
        const char* total; // the line to buy
    };
    const Case cases[] = {
        {mm, "mm", "design length (mm)", "1613.3", "1565.8 1815.7",
         "Line to buy \u2014 A row: 24 lines, 43159.8 mm; B row: 12 lines, 18835.8 mm; all: 36 "
         "lines, 61995.6 mm"},
        {in, "in", "design length (in)", "63.5157", "61.6457 71.4843",
         "Line to buy \u2014 A row: 24 lines, 1699.2047 in; B row: 12 lines, 741.5669 in; all: "
         "36 lines, 2440.7717 in"},
        {cm, "cm", "design length (cm)", "161.33", "156.58 181.57",
         "Line to buy \u2014 A row: 24 lines, 4315.98 cm; B row: 12 lines, 1883.58 cm; all: 36 "
         "lines, 6199.56 cm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        c.item->trigger();
        EXPECT_TRUE(c.item->isChecked());
        EXPECT_EQ(table->horizontalHeaderItem(4)->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(table->item(11, 0)->text(), QStringLiteral("A12"));
        EXPECT_EQ(table->item(11, 4)->text(), QString::fromStdString(w.local(c.A12)));
        EXPECT_EQ(table->item(11, 7)->text() + u' ' + table->item(11, 8)->text(),
                  QString::fromStdString(w.local(c.range)));
        // No allowance yet: the cut length is the design length.
        EXPECT_EQ(table->item(11, 16)->text(), QString::fromStdString(w.local(c.A12)));
        EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("cut_list_totals"))->text(),
                  QString::fromStdString(w.local(c.total)));
        EXPECT_EQ(user_settings().value(QStringLiteral("workshop/units")).toString(),
                  QString::fromLatin1(c.setting));
        EXPECT_EQ(unit_name(load_cut_allowances().unit), c.setting);
        // The copy is the table, titles and all.
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("copy")), Qt::LeftButton);
        const QStringList lines = QApplication::clipboard()->text().split(u'\n');
        EXPECT_EQ(lines[0].split(u'\t')[4], QString::fromLatin1(c.title));
        EXPECT_EQ(lines[12].split(u'\t')[4], QString::fromStdString(w.local(c.A12)));
    }
    // By the keyboard, as a user goes through the menu: Workshop, then Units, then Millimetres.
    QMenu* workshop = w.find<QMenu>(QStringLiteral("Workshop"));
    workshop->popup(w.window->mapToGlobal(QPoint(20, 20)));
    QTest::keyClick(workshop, Qt::Key_U);
    QWidget* submenu = QApplication::activePopupWidget();
    ASSERT_EQ(submenu, units);
    QTest::keyClick(submenu, Qt::Key_M);
    EXPECT_TRUE(mm->isChecked());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(table->item(11, 4)->text(), QString::fromStdString(w.local("1613.3")));

    in->trigger();
    user_settings().setValue(QStringLiteral("workshop/units"), QStringLiteral("furlong"));
    EXPECT_EQ(load_cut_allowances().unit, WorkshopUnit::cm);
    user_settings().setValue(QStringLiteral("workshop/units"), QStringLiteral("in"));
    EXPECT_EQ(load_cut_allowances().unit, WorkshopUnit::in);
}

// A line that does not fit is red across its row of the cut list window, with what is wrong
// in its fits column, under a red banner naming every such line; the copy carries the same.
TEST_P(WorkshopWindow, TheCutListMarksALineThatDoesNotFitUnderABannerAtItsTop) {
    ShownWindow w(GetParam());
    QTest::keyClick(w.window.get(), Qt::Key_L, Qt::ControlModifier);
    CutListWindow* list = w.window->cut_list_window();
    ASSERT_NE(list, nullptr);
    QLabel* banner = list->findChild<QLabel*>(QStringLiteral("cut_list_banner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
    QTableWidget* table = list->table();
    EXPECT_EQ(table->item(11, 9)->text(), QStringLiteral("yes"));

    enter(w, "A_length_11", "100.00");
    enter(w, "B_length_2", "200.00");
    QApplication::processEvents();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text().toStdString(),
              w.local("2 lines do not fit: A12 56.58 cm too short; B3 2.43 cm too long"));
    EXPECT_EQ(table->item(11, 9)->text().toStdString(),
              w.local("does not fit: 56.58 cm too short"));
    EXPECT_EQ(table->item(11, 10)->text().toStdString(), w.local("-56.58"));
    EXPECT_EQ(table->item(14, 9)->text().toStdString(), w.local("does not fit: 2.43 cm too long"));
    const QColor red_row(200, 0, 0);
    for (int c = 0; c < table->columnCount(); ++c) {
        EXPECT_EQ(table->item(11, c)->foreground().color(), red_row) << c;
        EXPECT_NE(table->item(10, c)->foreground().color(), red_row) << c;
    }

    // B3 as it was, the list opened again: the banner names A12 alone, and B3's row fits.
    list->close();
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    enter(w, "B_length_2", "166.83");
    EXPECT_EQ(status(w).toStdString(), w.local("A12: 56.58 cm too short"));
    QTest::keyClick(w.window.get(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(banner->text().toStdString(), w.local("1 line does not fit: A12 56.58 cm too short"));
    EXPECT_EQ(table->item(14, 9)->text(), QStringLiteral("yes"));
    EXPECT_NE(table->item(14, 0)->foreground().color(), red_row);

    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("copy")), Qt::LeftButton);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(
        QString::fromStdString(w.local("\tdoes not fit: 56.58 cm too short\t-56.58\t"))));
}

// In cascade bridling the longest primary of the row fits, black; a hundredth longer it is red
// with the secondaries of the pair that cannot be tied, and its tooltip says by how much.
TEST_P(WorkshopWindow, ACascadePrimaryAHundredthTooLongIsRedWithItsPair) {
    ShownWindow w(GetParam());
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton);
    w.type_over("A_pri", w.local("159.84").c_str());
    QApplication::processEvents();
    EXPECT_EQ(status(w), QStringLiteral("every line fits"));
    EXPECT_EQ(w.text_colour("A_pri"), QColor(0, 0, 0));
    EXPECT_EQ(w.text_colour("A_length_11"), QColor(0, 0, 0));
    EXPECT_EQ(w.field("A_length_11")->text().toStdString(), w.local("5.00"));

    w.type_over("A_pri", w.local("159.85").c_str());
    QApplication::processEvents();
    EXPECT_EQ(w.text_colour("A_pri"), QColor(255, 0, 0));
    EXPECT_EQ(w.text_colour("A_length_10"), QColor(255, 0, 0));
    EXPECT_EQ(w.text_colour("A_length_11"), QColor(255, 0, 0));
    EXPECT_EQ(w.text_colour("A_length_9"), QColor(0, 0, 0));
    EXPECT_EQ(w.text_colour("B_pri"), QColor(0, 0, 0));
    EXPECT_NE(tip(w, "A_pri").find(w.local("fits from 0.00 to 159.84 cm\n0.01 cm too long\n")),
              std::string::npos)
        << tip(w, "A_pri");
    EXPECT_EQ(status(w).toStdString(),
              w.local("A11+A12: secondary A12 4.99 cm is shorter than 5.00 cm; A primary fits "
                      "from 0.00 to 159.84 cm (0.01 cm too long)"));
}

INSTANTIATE_TEST_SUITE_P(Separators, WorkshopWindow, ::testing::Values('.', ','),
                         [](const auto& info) {
                             return std::string(info.param == '.' ? "point" : "comma");
                         });

} // namespace
} // namespace dir5::testing
