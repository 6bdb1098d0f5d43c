// The trim session window as the builder uses it: Workshop > Trim session…, the measured
// lengths typed into the table, the colours and suggestions, the bands, the session saved
// beside the dimension file and read back, the sessions over time, and the measured profile
// drawn over the design's in the plot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "app/batch.h"
#include "files/trim_file.h"
#include "model/profile_plot.h"
#include "tests/ui/window_fixture.h"
#include "ui/workshop/trim_window.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;
using testing::near;
using testing::pixel_of;
using testing::ShownWindow;

// Binary mode keeps the "\r\n" line ends as they stand on disk, so the tests can compare whole
// files byte for byte. A file that cannot be opened reads as an empty text and so fails such a
// comparison instead of stopping the test.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own temporary folder and drives the trim window through key presses, as a
// user would. The main window is no member: each test makes its own ShownWindow, so it can choose
// the decimal separator and decide whether a dimension file is imported before or after the trim
// window opens.
class TrimWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "dir5_trim_window_XXXXXX").string();
        // mkdtemp creates the folder and overwrites the six X's in place, which is why `name` is a
        // changeable string. `folder` is set only after that has succeeded.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    // Runs after the test body has ended, so the windows made there are already destroyed when
    // their files go.
    void TearDown() override { fs::remove_all(folder); }

    // The start-up design's dimension file, written by the batch mode and imported.
    void import_kite(ShownWindow& w) {
        // The session files take their names from this one: after "kite.DIR5.txt" is imported, the
        // tests look for kite.DIR5.trim.csv, kite.DIR5.trim-2.csv and so on in the same folder.
        const std::string path = (folder / "kite.DIR5.txt").string();
        std::ostringstream out;
        std::ostringstream err;
        // A failed ASSERT leaves only this helper, not the test that called it; the import is then
        // skipped and the test goes on without a dimension file.
        ASSERT_EQ(run_batch({"--batch", "--export", path}, '.', out, err), 0);
        w.window->import_file(QString::fromStdString(path));
    }
    // Workshop > Trim session…
    static TrimWindow* open(ShownWindow& w) {
        QAction* item = w.window->findChild<QAction*>(QStringLiteral("trim_session"));
        // An ASSERT needs a function that returns void, so the missing action is recorded here and
        // the null pointer handed back; callers assert on it before they use the window.
        EXPECT_NE(item, nullptr);
        if (item == nullptr) {
            return nullptr;
        }
        item->trigger();
        TrimWindow* trim = w.window->trim_window();
        if (trim != nullptr) {
            // The wait matters because type_cell finds its editor through the application's focus
            // widget, which needs an active window. A wait that times out is not a failure in
            // itself.
            [[maybe_unused]] bool active = QTest::qWaitForWindowActive(trim);
        }
        QApplication::processEvents();
        return trim;
    }
    // The builder goes to the cell, presses F2, selects what the cell holds and types over it,
    // then Enter.
    static void type_cell(TrimWindow* trim, int row, int column, const QString& keys) {
        QTableWidget* table = trim->table();
        table->setFocus(Qt::MouseFocusReason);
        // F2 opens the editor of the current cell, so the cell has to be made current before the
        // key is pressed.
        table->setCurrentCell(row, column);
        QTest::keyClick(table, Qt::Key_F2);
        // The table hands out no editor, so it is taken from the keyboard focus. The check of its
        // parent makes sure it is a cell's editor and not one of the window's own fields, which
        // would otherwise swallow the text.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->parentWidget(), table->viewport());
        // Home, then Shift+End, selects the whole text, so the first key typed replaces it. This
        // also holds for a cell that still shows a refused text.
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        // With no keys to type nothing would replace the selection, and the old length would stay;
        // Delete is what empties the cell.
        if (keys.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Delete);
        }
        QTest::keyClicks(editor, keys);
        // Return commits the edit; the deviations, suggestion and message can be read only after
        // it.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Replaces the text of one of the window's line fields and commits it with Return. Empty
    // `keys` leave the old text in place, as there is no Delete step like the one in type_cell.
    static void type_field(QLineEdit* field, const QString& keys) {
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(field, keys);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }
    static QString cell(TrimWindow* trim, int row, int column) {
        // The item is used without a check, so the row and column must lie in the table and hold
        // an item. Tests that depend on the table's size assert it first.
        return trim->table()->item(row, column)->text();
    }
    // "p", "y" or "r": the background of a deviation cell.
    static char band_of(TrimWindow* trim, int row, int column) {
        const QBrush brush = trim->table()->item(row, column)->background();
        // Asked before the colour, because a brush that was never set still reports a colour. A
        // set brush of neither band's colour gives '?', which matches no expectation, so an
        // unexpected colour fails the test.
        if (brush.style() == Qt::NoBrush) {
            return 'p';
        }
        if (brush.color() == TrimWindow::band_colour(TrimBand::yellow)) {
            return 'y';
        }
        return brush.color() == TrimWindow::band_colour(TrimBand::red) ? 'r' : '?';
    }

    // Set by SetUp and removed with all its contents by TearDown; the dimension file, the sessions
    // and the broken files of the tests all go here.
    fs::path folder;
};

TEST_F(TrimWindowTest, TheMenuOpensTheDesignsLinesWithTheirColumns) {
    ShownWindow w;
    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    EXPECT_TRUE(trim->isVisible());
    EXPECT_EQ(trim->windowTitle(), QStringLiteral("Trim session"));
    QTableWidget* table = trim->table();
    // Twelve A lines stand in rows 0 to 11 and six B lines in rows 12 to 17. The other tests rely
    // on this order when they type into row 4 for A5, 12 for B1 or 17 for B6. The size is asserted
    // because the items read below would otherwise be null.
    ASSERT_EQ(table->rowCount(), 18);
    ASSERT_EQ(table->columnCount(), 8);
    const char* headers[] = {"line",
                             "design",
                             "measured left",
                             "measured right",
                             "left \u2212 design",
                             "right \u2212 design",
                             "left \u2212 right",
                             "suggestion"};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(table->horizontalHeaderItem(c)->text(), QString::fromUtf8(headers[c]));
    }
    EXPECT_EQ(cell(trim, 0, 0), QStringLiteral("A1"));
    EXPECT_EQ(cell(trim, 0, 1), QStringLiteral("177.33"));
    EXPECT_EQ(cell(trim, 4, 0), QStringLiteral("A5"));
    EXPECT_EQ(cell(trim, 4, 1), QStringLiteral("184.44"));
    EXPECT_EQ(cell(trim, 17, 0), QStringLiteral("B6"));
    EXPECT_EQ(cell(trim, 17, 1), QStringLiteral("124.08"));
    EXPECT_EQ(trim->tension_note()->text(), QStringLiteral("The measuring tension is not given."));
    // These are the defaults: ShownWindow clears the remembered settings before it builds the main
    // window, so bands stored by an earlier test cannot show up here.
    EXPECT_EQ(trim->plain_band_field()->text(), QStringLiteral("0.50"));
    EXPECT_EQ(trim->yellow_band_field()->text(), QStringLiteral("1.00"));
    // The design's own cells cannot be typed into; the measured ones can.
    EXPECT_FALSE(table->item(4, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(table->item(4, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(table->item(4, 4)->flags() & Qt::ItemIsEditable);
}

TEST_F(TrimWindowTest, TypedLengthsGiveColouredDeviationsAndSuggestionsAtTheTension) {
    ShownWindow w;
    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    // Typed before any length, so each suggestion below has to name the tension it was measured
    // at.
    type_field(trim->tension_field(), QStringLiteral("5"));
    EXPECT_EQ(trim->tension_note()->text(), QStringLiteral("Lines measured at 5 daN."));

    // One line of the table, with what is typed and what must then be shown. An empty `left` or
    // `right` means that the side is never typed into, not that it is emptied.
    struct Case {
        int row;
        const char* left;
        const char* right;
        // the cells as shown: left, right, left - design, right - design, left - right
        const char* shown[5];
        const char* bands; // of the three deviations
        const char* suggestion;
    };
    // With the bands at 0.50 and 1.00, A5 left is 185.64 - 184.44 = 1.20, which is red, and the
    // right at 0.00 is plain: "rpr" with the difference of 1.20 between the sides. B6 right is
    // 123.38 - 124.08 = -0.70, yellow, so the sign does not matter for the colour. A1 is 0.40 off,
    // inside the plain band, and gets no suggestion. A side not measured leaves its deviation and
    // the left-right difference empty and plain.
    const Case cases[] = {
        {4,
         "185,64",
         "184.44",
         {"185.64", "184.44", "1.20", "0.00", "1.20"},
         "rpr",
         "shorten A5 left by 1.20 cm (measured at 5 daN)"},
        {17,
         "124.08",
         "123.38",
         {"124.08", "123.38", "0.00", "-0.70", "0.70"},
         "pyy",
         "lengthen B6 right by 0.70 cm (measured at 5 daN)"},
        {0, "177.73", "", {"177.73", "", "0.40", "", ""}, "ppp", ""},
        {12,
         "",
         "175,46",
         {"", "175.46", "", "-0.90", ""},
         "pyp",
         "lengthen B1 right by 0.90 cm (measured at 5 daN)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        if (*c.left != '\0') {
            type_cell(trim, c.row, TrimWindow::left_column, QString::fromUtf8(c.left));
        }
        if (*c.right != '\0') {
            type_cell(trim, c.row, TrimWindow::right_column, QString::fromUtf8(c.right));
        }
        // Walks five neighbouring columns from the left length on, so left, right, the two
        // deviations and the left-right difference must stay next to each other in this order.
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(cell(trim, c.row, TrimWindow::left_column + k), QString::fromUtf8(c.shown[k]))
                << k;
        }
        const std::string bands{band_of(trim, c.row, TrimWindow::left_deviation_column),
                                band_of(trim, c.row, TrimWindow::right_deviation_column),
                                band_of(trim, c.row, TrimWindow::left_right_column)};
        EXPECT_EQ(bands, c.bands);
        EXPECT_EQ(cell(trim, c.row, TrimWindow::suggestion_column),
                  QString::fromUtf8(c.suggestion));
    }
    // Accepted lengths leave no message behind, including the two typed with a comma.
    EXPECT_TRUE(trim->message()->text().isEmpty()) << trim->message()->text().toStdString();
    // The design is only read.
    EXPECT_EQ(w.text("A_length_4"), "184.44");
}

TEST_F(TrimWindowTest, UnderADecimalCommaTheCellsShowCommasAndTheFileKeepsPoints) {
    // The comma is the window's separator only; import_kite still has the batch mode write its
    // file with a point.
    ShownWindow w(',');
    import_kite(w);
    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(cell(trim, 4, TrimWindow::design_column), QStringLiteral("184,44"));
    // Either separator is taken, as in the design's fields.
    type_cell(trim, 4, TrimWindow::left_column, QStringLiteral("185.64"));
    // One decimal is enough: the cell fills it up to two, so "183,9" is shown as 183,90.
    type_cell(trim, 4, TrimWindow::right_column, QStringLiteral("183,9"));
    EXPECT_EQ(cell(trim, 4, TrimWindow::left_column), QStringLiteral("185,64"));
    EXPECT_EQ(cell(trim, 4, TrimWindow::right_column), QStringLiteral("183,90"));
    EXPECT_EQ(cell(trim, 4, TrimWindow::left_right_column), QStringLiteral("1,74"));
    // Both sides are beyond the plain band of 0.50, so both are named: 185.64 - 184.44 = 1.20 is
    // too long and 183.90 - 184.44 = -0.54 too short. No tension was given, so none is mentioned.
    EXPECT_EQ(cell(trim, 4, TrimWindow::suggestion_column),
              QStringLiteral("shorten A5 left by 1,20 cm; lengthen A5 right by 0,54 cm"));
    type_field(trim->date_field(), QStringLiteral("2026-07-04"));
    QTest::mouseClick(trim->save_button(), Qt::LeftButton);
    // The whole file is compared: heading values that were not given keep their rows with nothing
    // after the comma, only the measured line is written and not all eighteen, and each row ends
    // in "\r\n".
    EXPECT_EQ(file_text(folder / "kite.DIR5.trim.csv"), "date,2026-07-04\r\n"
                                                        "flight_hours,\r\n"
                                                        "note,\r\n"
                                                        "tension_daN,\r\n"
                                                        "line,left,right\r\n"
                                                        "A5,185.64,183.90\r\n");
}

TEST_F(TrimWindowTest, TextThatIsNoLengthIsRefusedAndNothingIsLost) {
    ShownWindow w;
    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    type_cell(trim, 4, TrimWindow::left_column, QStringLiteral("185.64"));
    // A letter, a third decimal, both separators in one number and a minus sign. Each is typed
    // over the refused text before it, while the session still holds the accepted 185.64.
    for (const char* bad : {"18x.5", "185.644", "185.6,4", "-185"}) {
        SCOPED_TRACE(bad);
        type_cell(trim, 4, TrimWindow::left_column, QString::fromLatin1(bad));
        // The cell keeps what was typed, the session what it had.
        EXPECT_EQ(cell(trim, 4, TrimWindow::left_column), QString::fromLatin1(bad));
        // Still 185.64 - 184.44: the deviation follows the session's length and not the text in
        // the cell.
        EXPECT_EQ(cell(trim, 4, TrimWindow::left_deviation_column), QStringLiteral("1.20"));
        EXPECT_EQ(trim->message()->text(),
                  QStringLiteral("\u201c%1\u201d is no length for A5 left: type the length in cm "
                                 "with \u201c.\u201d or \u201c,\u201d and at most two decimals. "
                                 "The cell keeps the text until it is mended; the session keeps "
                                 "what it had.")
                      .arg(QString::fromLatin1(bad)));
        // Asserted before the first line is read, and proof that a refused text adds no second
        // entry for A5.
        ASSERT_EQ(trim->session().lines.size(), 1u);
        EXPECT_EQ(trim->session().lines[0].left->plain('.'), "185.64");
    }
    // Nor is a session with such a cell saved.
    import_kite(w);
    // The import just before gives the session a place to be saved, so the refusal can only come
    // from the cell, which still holds "-185", the last of the bad texts.
    EXPECT_FALSE(trim->save_session());
    EXPECT_EQ(trim->message()->text(), QStringLiteral("Not saved: A5 left (\u201c-185\u201d) hold "
                                                      "no length; mend or empty them first."));
    // The refusal comes before any file is made, so no empty or partial session is left beside the
    // dimension file.
    EXPECT_FALSE(fs::exists(folder / "kite.DIR5.trim.csv"));
    // Mended, the length counts.
    type_cell(trim, 4, TrimWindow::left_column, QStringLiteral("185.00"));
    // 185.00 - 184.44 = 0.56, just past the plain band of 0.50 and so yellow. The message about
    // the bad text goes away with it.
    EXPECT_EQ(cell(trim, 4, TrimWindow::left_deviation_column), QStringLiteral("0.56"));
    EXPECT_EQ(band_of(trim, 4, TrimWindow::left_deviation_column), 'y');
    EXPECT_TRUE(trim->message()->text().isEmpty());
    // Emptied, the side is no longer measured.
    type_cell(trim, 4, TrimWindow::left_column, QString());
    EXPECT_EQ(cell(trim, 4, TrimWindow::left_deviation_column), QString());
    // The entry for A5 stays in the session with no left length, so the first line can still be
    // read after the cell is emptied.
    EXPECT_FALSE(trim->session().lines[0].left);
}

TEST_F(TrimWindowTest, TheBandsAreSetInTheWindowAndKept) {
    ShownWindow w;
    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    // 177.73 - 177.33 = 0.40, plain under the default band of 0.50. The same deviation is judged
    // again below under narrower bands.
    type_cell(trim, 0, TrimWindow::left_column, QStringLiteral("177.73"));
    EXPECT_EQ(band_of(trim, 0, TrimWindow::left_deviation_column), 'p');
    // The plain band has to be narrowed first: a yellow band of 0.30 would end inside a plain one
    // still at 0.50 and be refused.
    type_field(trim->plain_band_field(), QStringLiteral("0,2"));
    type_field(trim->yellow_band_field(), QStringLiteral("0.3"));
    EXPECT_EQ(trim->plain_band_field()->text(), QStringLiteral("0.20"));
    EXPECT_EQ(trim->yellow_band_field()->text(), QStringLiteral("0.30"));
    // The cells are coloured anew as soon as the bands change, without the length being typed
    // again: 0.40 is now beyond the yellow band of 0.30. Being beyond the plain band of 0.20 as
    // well, it also gains a suggestion.
    EXPECT_EQ(band_of(trim, 0, TrimWindow::left_deviation_column), 'r');
    EXPECT_EQ(cell(trim, 0, TrimWindow::suggestion_column),
              QStringLiteral("shorten A1 left by 0.40 cm"));
    // Read from the stored settings and not from the window. The values come back without the
    // padding of the fields, "0.2" where the field shows "0.20".
    const TrimBands kept = load_trim_bands();
    EXPECT_EQ(kept.plain.plain('.'), "0.2");
    EXPECT_EQ(kept.yellow.plain('.'), "0.3");

    // Refused: no length, and a yellow band inside the plain one; the bands stay.
    type_field(trim->yellow_band_field(), QStringLiteral("0.3.1"));
    EXPECT_EQ(trim->message()->text(),
              QStringLiteral("A band must be a length in cm below 10000, with at most two "
                             "decimals."));
    // 0.1 is a proper length, but lies below the plain band of 0.20, so this refusal has its own
    // message.
    type_field(trim->yellow_band_field(), QStringLiteral("0.1"));
    EXPECT_EQ(trim->message()->text(),
              QStringLiteral("The yellow band cannot end inside the plain one."));
    EXPECT_EQ(band_of(trim, 0, TrimWindow::left_deviation_column), 'r');
    // A refused band must not reach the settings either, or the next window would start with it.
    EXPECT_EQ(load_trim_bands().yellow.plain('.'), "0.3");

    // A window opened later starts with them.
    TrimWindow later(w.window->design(),
                     TrimContext{.desktop = w.desktop,
                                 .dialog = w.window->file_dialog(),
                                 .dimension_file = [] { return QString(); },
                                 .plot = *w.window->plot(),
                                 .show_kite = [](const std::optional<DesignState>&,
                                                 const std::string&) {}},
                     nullptr);
    // This window is built directly, with callbacks that do nothing and no dimension file, while
    // the first one is still open.
    EXPECT_EQ(later.plain_band_field()->text(), QStringLiteral("0.20"));
    EXPECT_EQ(later.yellow_band_field()->text(), QStringLiteral("0.30"));
}

TEST_F(TrimWindowTest, ASessionIsSavedBesideTheDimensionFileAndReadBackEqual) {
    ShownWindow w;
    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    type_cell(trim, 4, TrimWindow::left_column, QStringLiteral("185.64"));
    // Without a dimension file there is nowhere beside it.
    EXPECT_FALSE(trim->save_session());
    EXPECT_EQ(trim->message()->text(),
              QStringLiteral("Not saved: a session is kept beside the design's dimension file. "
                             "Save the design (File > Export) or import it first."));

    // The length typed before the import must survive it: 185.64 is not typed again and yet stands
    // in the saved file.
    import_kite(w);
    type_field(trim->date_field(), QStringLiteral("2026-06-01"));
    type_field(trim->hours_field(), QStringLiteral("3,5"));
    type_field(trim->tension_field(), QStringLiteral("5"));
    // The note is a text area of several lines and not a line field, so type_field does not fit
    // it; no Return is pressed, as that would start a new line in the note.
    trim->note_field()->setFocus();
    QTest::keyClicks(trim->note_field(), QStringLiteral("gusty, first day"));
    type_cell(trim, 4, TrimWindow::right_column, QStringLiteral("184.44"));
    QTest::mouseClick(trim->save_button(), Qt::LeftButton);
    const fs::path first = folder / "kite.DIR5.trim.csv";
    // The note holds a comma and is therefore quoted; without the quotes it would be read back as
    // two fields. Hours and tension are written with two decimals, "3,5" as 3.50 and "5" as 5.00.
    EXPECT_EQ(file_text(first), "date,2026-06-01\r\n"
                                "flight_hours,3.50\r\n"
                                "note,\"gusty, first day\"\r\n"
                                "tension_daN,5.00\r\n"
                                "line,left,right\r\n"
                                "A5,185.64,184.44\r\n");
    EXPECT_EQ(trim->message()->text(), QStringLiteral("Saved as kite.DIR5.trim.csv."));
    // The file is read by the same reader the program has for trim files, and the result must
    // equal the window's session in every part that the comparison covers.
    const TrimFileRead read = read_trim_file(first);
    ASSERT_TRUE(read.session) << read.message;
    EXPECT_EQ(*read.session, trim->session());

    // A new session goes to the next file; the first stays as it was.
    QTest::mouseClick(trim->new_button(), Qt::LeftButton);
    // New empties the measured lengths but keeps the tension: 5.00 stands in the second file
    // although it is typed only once. The note does not carry over.
    EXPECT_EQ(cell(trim, 4, TrimWindow::left_column), QString());
    type_field(trim->date_field(), QStringLiteral("2026-08-15"));
    type_field(trim->hours_field(), QStringLiteral("11.25"));
    type_cell(trim, 4, TrimWindow::left_column, QStringLiteral("185.90"));
    type_cell(trim, 17, TrimWindow::right_column, QStringLiteral("123.50"));
    QTest::mouseClick(trim->save_button(), Qt::LeftButton);
    // A line measured on one side keeps the place of the other, "A5,185.90," and "B6,,123.50", so
    // a left length cannot be taken for a right one.
    EXPECT_EQ(file_text(folder / "kite.DIR5.trim-2.csv"), "date,2026-08-15\r\n"
                                                          "flight_hours,11.25\r\n"
                                                          "note,\r\n"
                                                          "tension_daN,5.00\r\n"
                                                          "line,left,right\r\n"
                                                          "A5,185.90,\r\n"
                                                          "B6,,123.50\r\n");
    EXPECT_EQ(*read_trim_file(first).session, *read.session);

    // Opened again through Open…, the first session is in the window as it was saved.
    w.picker.answer = QString::fromStdString(first.string());
    // The scripted picker answers with the first file's path, so no dialog waits for a user.
    QTest::mouseClick(trim->open_button(), Qt::LeftButton);
    EXPECT_EQ(trim->session(), *read.session);
    // The window takes over the opened file's path, so the Save that follows writes to this file
    // again and not to the next free number.
    EXPECT_EQ(trim->session_file(), QString::fromStdString(first.string()));
    EXPECT_EQ(trim->date_field()->text(), QStringLiteral("2026-06-01"));
    EXPECT_EQ(trim->hours_field()->text(), QStringLiteral("3.50"));
    EXPECT_EQ(trim->note_field()->toPlainText(), QStringLiteral("gusty, first day"));
    EXPECT_EQ(cell(trim, 4, TrimWindow::right_column), QStringLiteral("184.44"));
    // Saved unchanged, it is the same bytes.
    QTest::mouseClick(trim->save_button(), Qt::LeftButton);
    EXPECT_EQ(*read_trim_file(first).session, *read.session);
    // No box had to be closed on the way; the refusal at the start was told in the window's
    // message line.
    EXPECT_TRUE(w.desktop.shown.empty());
}

// The sessions after -999999 are listed by number however wide it grows, and a
// new session is saved after the highest without writing over any of them; a
// note a spreadsheet would run as a formula is saved as text and shown as
// typed.
TEST_F(TrimWindowTest, ANewSessionGoesAfterTheHighestWhateverItsWidth) {
  ShownWindow w;
  import_kite(w);
  // Only the table, with no date, hours, note or tension rows before it: such a file must still
  // count as a session. The two files hold different lengths, so an exchange or overwriting of
  // either would show.
  const std::string old_one = "line,left,right\r\nA5,185.00,\r\n";
  const std::string wide_one = "line,left,right\r\nA5,185.10,\r\n";
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before the window looks for sessions.
  std::ofstream(folder / "kite.DIR5.trim-999999.csv", std::ios::binary)
      << old_one;
  std::ofstream(folder / "kite.DIR5.trim-1000000.csv", std::ios::binary)
      << wide_one;

  TrimWindow *trim = open(w);
  ASSERT_NE(trim, nullptr);
  QTableWidget *list = trim->sessions();
  // The order is by number. Sorted as text, "1000000" would come before "999999", and the next
  // number would be taken from the wrong file.
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->item(0, 0)->text(),
            QStringLiteral("kite.DIR5.trim-999999.csv"));
  EXPECT_EQ(list->item(1, 0)->text(),
            QStringLiteral("kite.DIR5.trim-1000000.csv"));

  type_field(trim->date_field(), QStringLiteral("2026-09-01"));
  trim->note_field()->setFocus();
  QTest::keyClicks(trim->note_field(), QStringLiteral("=1+1"));
  type_cell(trim, 4, TrimWindow::left_column, QStringLiteral("185.20"));
  QTest::mouseClick(trim->save_button(), Qt::LeftButton);
  // One more than the highest number there is, 1000000 + 1. Gaps below it are not filled: neither
  // the name without a number nor -2 is taken, though both are free.
  EXPECT_EQ(trim->message()->text(),
            QStringLiteral("Saved as kite.DIR5.trim-1000001.csv."));
  // The note gets an apostrophe in front in the file only; the list further down must show it
  // without one.
  EXPECT_EQ(file_text(folder / "kite.DIR5.trim-1000001.csv"),
            "date,2026-09-01\r\n"
            "flight_hours,\r\n"
            "note,'=1+1\r\n"
            "tension_daN,\r\n"
            "line,left,right\r\n"
            "A5,185.20,\r\n");
  EXPECT_EQ(file_text(folder / "kite.DIR5.trim-999999.csv"), old_one);
  EXPECT_EQ(file_text(folder / "kite.DIR5.trim-1000000.csv"), wide_one);
  // Saving refreshes the list by itself, and the new session comes last because its number is the
  // highest.
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->item(2, 0)->text(),
            QStringLiteral("kite.DIR5.trim-1000001.csv"));
  EXPECT_EQ(list->item(2, 3)->text(), QStringLiteral("=1+1"));

  // The next new session takes the next number again.
  QTest::mouseClick(trim->new_button(), Qt::LeftButton);
  type_cell(trim, 4, TrimWindow::left_column, QStringLiteral("185.30"));
  QTest::mouseClick(trim->save_button(), Qt::LeftButton);
  EXPECT_EQ(trim->message()->text(),
            QStringLiteral("Saved as kite.DIR5.trim-1000002.csv."));
  // The first 17 characters are the date row: 5 for "date,", 10 for the date and 2 for the line
  // end. The session saved before keeps its own date, so the later save did not write over it.
  EXPECT_EQ(file_text(folder / "kite.DIR5.trim-1000001.csv").substr(0, 17),
            "date,2026-09-01\r\n");
  EXPECT_EQ(list->rowCount(), 4);
  EXPECT_TRUE(w.desktop.shown.empty());
}
TEST_F(TrimWindowTest, AChangedSessionIsNotGivenUpUnasked) {
    ShownWindow w;
    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    type_cell(trim, 4, TrimWindow::left_column, QStringLiteral("185.64"));
    // The answer is the position of the chosen button in the list that the question offers, and
    // RecordingDesktop returns it without showing anything.
    w.desktop.answer = 1; // Cancel
    QTest::mouseClick(trim->new_button(), Qt::LeftButton);
    ASSERT_EQ(w.desktop.asked.size(), 1u);
    EXPECT_EQ(w.desktop.asked[0], QStringLiteral("The measurements of this session have not been "
                                                 "saved; they would be lost."));
    // Cancel leaves the window as it was, the typed length included.
    EXPECT_EQ(cell(trim, 4, TrimWindow::left_column), QStringLiteral("185.64"));
    w.desktop.answer = 0; // Discard them
    QTest::mouseClick(trim->new_button(), Qt::LeftButton);
    // The same click with the other answer goes through, so it was the answer alone that held the
    // first one back.
    EXPECT_EQ(cell(trim, 4, TrimWindow::left_column), QString());
    // A file that is no session is said in a box and changes nothing.
    type_cell(trim, 0, TrimWindow::left_column, QStringLiteral("177.33"));
    const fs::path bad = folder / "bad.csv";
    std::ofstream(bad, std::ios::binary) << "line,left,right\nA5,abc,\n";
    // The length just typed makes the session unsaved again; with this answer a question about it
    // cannot be what stops the opening.
    w.desktop.answer = 0;
    trim->open_session(QString::fromStdString(bad.string()));
    // Exactly one box, and it names the file, the line, the text and the side, so the user can
    // find the bad value in a spreadsheet.
    ASSERT_EQ(w.desktop.shown.size(), 1u);
    EXPECT_EQ(w.desktop.shown[0],
              QStringLiteral("The trim file %1, line 2: \"abc\" is not a number for A5 left "
                             "(digits with a decimal point, at most two decimals)")
                  .arg(QString::fromStdString(bad.string())));
}

TEST_F(TrimWindowTest, TheSessionsOfTheKiteAreListedAndTwoCompared) {
    ShownWindow w;
    import_kite(w);
    TrimSession first;
    first.date = "2026-06-01";
    first.flight_hours = Decimal::parse_or_fail("3.5", '.');
    first.note = "first";
    first.lines = {
        {"A5", Decimal::parse_or_fail("185.64", '.'), Decimal::parse_or_fail("184.44", '.')}};
    TrimSession later;
    later.date = "2026-08-15";
    later.flight_hours = Decimal::parse_or_fail("11.25", '.');
    later.lines = {{"A5", Decimal::parse_or_fail("185.90", '.'), std::nullopt},
                   {"B6", std::nullopt, Decimal::parse_or_fail("123.50", '.')}};
    // Both files are written before the window opens. The later session has no note and measures
    // each of its lines on one side only, which gives the empty cells expected below.
    std::ofstream(folder / "kite.DIR5.trim.csv", std::ios::binary) << trim_session_csv(first);
    std::ofstream(folder / "kite.DIR5.trim-2.csv", std::ios::binary) << trim_session_csv(later);

    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    // The list is on the second page. It has to be in front before the clicks, which are aimed at
    // where its rows are drawn.
    trim->pages()->setCurrentIndex(1);
    QTableWidget* list = trim->sessions();
    ASSERT_EQ(list->rowCount(), 2);
    // Joins a row into one text, so a single comparison covers each column; an empty cell shows as
    // two bars side by side or as a bar at the end.
    auto row = [&](QTableWidget* t, int r) {
        QStringList texts;
        for (int c = 0; c < t->columnCount(); ++c) {
            texts << t->item(r, c)->text();
        }
        return texts.join(u'|');
    };
    EXPECT_EQ(row(list, 0), QStringLiteral("kite.DIR5.trim.csv|2026-06-01|3.50|first"));
    EXPECT_EQ(row(list, 1), QStringLiteral("kite.DIR5.trim-2.csv|2026-08-15|11.25|"));

    // One selected is not two.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0, 1)).center());
    QTest::mouseClick(trim->compare_button(), Qt::LeftButton);
    EXPECT_EQ(trim->changes_title()->text(), QStringLiteral("Select two sessions to compare."));
    // A plain click without Ctrl has to add this row to the one already selected, or there would
    // again be only one session to compare.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1, 1)).center());
    QTest::mouseClick(trim->compare_button(), Qt::LeftButton);
    EXPECT_EQ(trim->changes_title()->text(),
              QStringLiteral("From kite.DIR5.trim.csv (2026-06-01) to kite.DIR5.trim-2.csv "
                             "(2026-08-15), in cm:"));
    // A line appears when either session has measured it: A5 is in both, B6 only in the later one.
    ASSERT_EQ(trim->changes()->rowCount(), 2);
    // The columns are the line, then earlier, later and change for the left, and the same for the
    // right. The left changed by 185.90 - 185.64 = 0.26; the right was not measured the second
    // time, so it has no later length and no change.
    EXPECT_EQ(row(trim->changes(), 0), QStringLiteral("A5|185.64|185.90|0.26|184.44||"));
    EXPECT_EQ(row(trim->changes(), 1), QStringLiteral("B6|||||123.50|"));
}

TEST_F(TrimWindowTest, CascadeBridlingListsItsOwnLines) {
    ShownWindow w;
    // Chosen before the window is opened, so the table is first filled with the lines of this
    // bridling.
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton);
    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(cell(trim, 0, 0), QStringLiteral("A1+A2"));
    EXPECT_EQ(cell(trim, 0, 1), QStringLiteral("97.83"));
    EXPECT_EQ(cell(trim, 1, 0), QStringLiteral("A1"));
    type_cell(trim, 0, TrimWindow::left_column, QStringLiteral("99"));
    // 99.00 - 97.83 = 1.17, beyond the yellow band of 1.00: lines of this bridling are judged like
    // the others.
    EXPECT_EQ(cell(trim, 0, TrimWindow::left_deviation_column), QStringLiteral("1.17"));
    EXPECT_EQ(band_of(trim, 0, TrimWindow::left_deviation_column), 'r');
    // Back in standard bridling the table holds the eighteen lines again.
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_0")), Qt::LeftButton);
    QApplication::processEvents();
    // The window stays open through the change, so it has to follow the design and rebuild its
    // table itself.
    EXPECT_EQ(trim->table()->rowCount(), 18);
    // A1+A2 has no row any more, but its length is not dropped. The message tells the user that
    // the session still holds something the table cannot show.
    EXPECT_EQ(trim->message()->text(),
              QStringLiteral("Measured, but no line of this design (kept in the session): "
                             "A1+A2."));
}

TEST_F(TrimWindowTest, TheMeasuredProfileIsDrawnWhereTheSolverPutsIt) {
    ShownWindow w;
    import_kite(w);
    // Every A line came out 6 cm long on the left and 2 cm on the right: the measured
    // canopy lies clear of the design's.
    TrimSession grown;
    // The design's fields count from 0 and the line names from 1, so A_length_0 gives A1 and
    // A_length_11 gives A12. The B lines are left unmeasured.
    for (int k = 0; k < 12; ++k) {
        const std::string field = "A_length_" + std::to_string(k);
        // Read with a point, which is right because this window was made with the default
        // separator.
        const Decimal length = Decimal::parse_or_fail(w.text(field.c_str()), '.');
        grown.lines.push_back({"A" + std::to_string(k + 1), length + Decimal::from_int(6),
                               length + Decimal::from_int(2)});
    }
    const fs::path file = folder / "kite.DIR5.trim.csv";
    std::ofstream(file, std::ios::binary) << trim_session_csv(grown);
    TrimWindow* trim = open(w);
    ASSERT_NE(trim, nullptr);
    trim->open_session(QString::fromStdString(file.string()));
    // 6.00 on the left shows that the file was matched to the design's lines before the plot is
    // looked at.
    EXPECT_EQ(cell(trim, 2, TrimWindow::left_deviation_column), QStringLiteral("6.00"));

    const QColor yellow(A_profile_colour.red, A_profile_colour.green, A_profile_colour.blue);
    // Samples along the A profile of `solution`, and how many of them are drawn yellow.
    auto samples = [&](const ProfileSolution& solution, int& on, int& total) {
        // The plot is grabbed afresh on each call, so the count is of what it shows at that
        // moment. Both numbers start again from zero: 19 samples for each segment of the A
        // profile.
        dir5::testing::count_along_A_profile(*w.window->plot(), w.plot_image(), solution,
                                             yellow, on, total);
    };
    // The expected place is solved here from the same design and lengths, apart from the window,
    // so the drawing is checked against the solver and not against itself.
    const MeasuredProfile mean =
        measured_profile(w.window->design().state(), grown, MeasuredSide::mean);
    ASSERT_TRUE(mean.solution) << mean.failure;
    int before = 0;
    int total = 0;
    samples(*mean.solution, before, total);
    // With no samples the comparisons by fractions below would say nothing.
    ASSERT_GT(total, 0);
    // The count before the overlay is drawn. It need not be zero, as the design's own yellow
    // profile may cross the measured one, but it must stay under an eighth for the later counts to
    // mean anything.
    EXPECT_LT(before, total / 8) << before << " of " << total;

    QTest::mouseClick(trim->measured_profile_box(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(trim->measured_profile_box()->isChecked());
    const auto& overlay = w.window->plot()->overlay(PlotPicture::OverlayKind::measured);
    ASSERT_TRUE(overlay.has_value());
    EXPECT_EQ(overlay->caption, QStringLiteral("measured (mean)"));
    int after = 0;
    samples(*mean.solution, after, total);
    // Drawn along its whole length, but dotted: with gaps.
    EXPECT_GT(after, total / 3) << after << " of " << total;
    EXPECT_LT(after, total) << after << " of " << total;

    // Left and right apart: two profiles, the left where the left lengths put it.
    trim->measured_side_choice()->setCurrentIndex(1);
    QApplication::processEvents();
    // With the sides apart, the slot that held the mean now holds the left profile, and the right
    // one gets a slot of its own.
    EXPECT_EQ(w.window->plot()->overlay(PlotPicture::OverlayKind::measured)->caption,
              QStringLiteral("measured left"));
    EXPECT_EQ(w.window->plot()->overlay(PlotPicture::OverlayKind::measured_right)->caption,
              QStringLiteral("measured right"));
    const MeasuredProfile left =
        measured_profile(w.window->design().state(), grown, MeasuredSide::left);
    ASSERT_TRUE(left.solution);
    int on_left = 0;
    samples(*left.solution, on_left, total);
    // The left lengths are 4 cm longer than the right ones, so the left profile is solved anew and
    // looked for in its own place. This also shows that the captions were not merely exchanged.
    EXPECT_GT(on_left, total / 3) << on_left << " of " << total;

    // Closed, the window leaves the plot to the design.
    trim->close();
    QApplication::processEvents();
    // Both slots are emptied, not only the one that was filled first.
    EXPECT_FALSE(w.window->plot()->overlay(PlotPicture::OverlayKind::measured).has_value());
    EXPECT_FALSE(w.window->plot()->overlay(PlotPicture::OverlayKind::measured_right).has_value());
    int closed = 0;
    samples(*mean.solution, closed, total);
    // Exactly the count from before the box was ticked: no dot of the overlay is left along the
    // measured profile.
    EXPECT_EQ(closed, before);
}

} // namespace
} // namespace dir5
