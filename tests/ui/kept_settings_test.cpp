// Settings that do not read are named in the status bar and kept in the file as they were
// through the saves of other settings; a file that does not parse is kept beside as
// ".unreadable".
#include <algorithm>
#include <random>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"
#include "ui/window/panel_look.h"
#include "ui/workshop/cut_list_settings.h"
#include "ui/workshop/cut_list_window.h"

namespace dir5::testing {
namespace {

QString settings_path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vesk-vaz-calculator/vesk-vaz-calculator.conf");
}
QString unreadable_path() {
    return settings_path() + QStringLiteral(".unreadable");
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window as a run of the program starts it, from the settings file as the test wrote it,
// with what its status bar says of the settings.
struct KeptWindow : StartedWindow {
    QLabel* status() const { return window->findChild<QLabel*>(QStringLiteral("settings_status")); }
    // What the status bar says about the settings, or nothing while it is hidden.
    QString word() const {
        QLabel* label = status();
        return label != nullptr && label->isVisibleTo(window.get()) ? label->text() : QString();
    }
    void choose(const char* unit) {
        QAction* action = window->findChild<QAction*>(QStringLiteral("units_") + latin(unit));
        ASSERT_NE(action, nullptr) << unit;
        action->trigger();
    }
};

// The settings file holding `text` under `key` alone, written as a hand edit leaves it.
void write_setting(const char* key, const char* text) {
    QFile::remove(settings_path());
    QFile::remove(unreadable_path());
    const QString k = latin(key);
    const QString group = k.left(k.indexOf(u'/'));
    const QString name = k.mid(k.indexOf(u'/') + 1).replace(u'/', u'\\');
    ASSERT_TRUE(write_file(
        settings_path(),
        QStringLiteral("[%1]\n%2=%3\n").arg(group, name, QString::fromUtf8(text)).toUtf8()));
}

QString stored(const char* key) {
    const QSettings settings(settings_path(), QSettings::IniFormat);
    return stored_text(settings.value(latin(key)));
}

struct UnreadSetting {
    const char* name;
    const char* key;
    const char* found;
    const char* word;
};

const UnreadSetting unread_settings[] = {
    {.name = "negative_kite_load",
     .key = "cut_list/kite_load",
     .found = "-5",
     .word = "kite load -5 is negative; kept in the settings file, not used"},
    {.name = "loop_allowance_of_three_decimals",
     .key = "cut_list/loop_allowance",
     .found = "1.005",
     .word = "loop allowance 1.005 has more than two decimals; kept in the settings file, not "
             "used"},
    {.name = "loops_beyond_twenty",
     .key = "cut_list/loops",
     .found = "21",
     .word = "loops 21 is not a whole number from 0 to 20; kept in the settings file, not used"},
    {.name = "sleeve_allowance_too_long",
     .key = "cut_list/sleeve_allowance",
     .found = "10000",
     .word = "sleeve allowance 10000 is not below 10000; kept in the settings file, not used"},
    {.name = "tolerance_in_words",
     .key = "cut_list/tolerance",
     .found = "half",
     .word = "tolerance half is not a number; kept in the settings file, not used"},
    {.name = "empty_shortest_secondary",
     .key = "cut_list/shortest_secondary",
     .found = "",
     .word = "shortest secondary is empty; kept in the settings file, not used"},
    {.name = "unit_furlong",
     .key = "workshop/units",
     .found = "furlong",
     .word = "workshop unit furlong is not cm, mm or in; kept in the settings file, not used"},
    {.name = "row_type_not_in_catalogue",
     .key = "cut_list/line_type_A",
     .found = "gone",
     .word = "A lines: line type 'gone' is not in the catalogue; kept in the settings file, not "
             "used"},
    {.name = "own_type_of_no_line",
     .key = "cut_list/line_type_of/A13",
     .found = "none",
     .word = "line type of A13 'none' names no line of the design; kept in the settings file, "
             "not used"},
    {.name = "own_loops_beyond_twenty",
     .key = "cut_list/loops_of/B3",
     .found = "30",
     .word = "loops of B3 30 is not a whole number from 0 to 20; kept in the settings file, not "
             "used"},
    {.name = "seam_allowance_of_three_decimals",
     .key = "pattern/seam_allowance",
     .found = "12,555",
     .word = "seam allowance 12,555 has more than two decimals; kept in the settings file, not "
             "used"},
    {.name = "negative_hem_allowance",
     .key = "pattern/hem_allowance",
     .found = "-1",
     .word = "hem allowance -1 is negative; kept in the settings file, not used"},
    {.name = "layout_neither_true_nor_false",
     .key = "pattern/one_piece",
     .found = "maybe",
     .word = "one-piece layout maybe is neither true nor false; kept in the settings file, not "
             "used"},
    {.name = "paper_a3",
     .key = "pattern/paper",
     .found = "a3",
     .word = "paper a3 is not a4 or letter; kept in the settings file, not used"},
    {.name = "plain_band_in_words",
     .key = "trim/plain_band",
     .found = "abc",
     .word = "plain trim band abc is not a number; kept in the settings file, not used"},
    {.name = "yellow_band_inside_the_plain_one",
     .key = "trim/yellow_band",
     .found = "0.3",
     .word = "yellow trim band 0.30 ends inside the plain trim band 0.50; kept in the settings "
             "file, not used"},
};

class UnreadSettingTest : public ::testing::TestWithParam<UnreadSetting> {};

// Named once at the start, and kept as found through a Units choice and the save of a cut
// list entry.
TEST_P(UnreadSettingTest, IsNamedAtTheStartAndKeptThroughOtherSaves) {
    const UnreadSetting& c = GetParam();
    write_setting(c.key, c.found);
    KeptWindow w;
    EXPECT_EQ(w.word(), latin(c.word));
    // The unit in use, which for a unit that does not read leaves the file's own.
    w.choose("cm");
    w.window->show_cut_list();
    CutListWindow* list = w.window->cut_list_window();
    ASSERT_NE(list, nullptr);
    QLineEdit* sleeve = list->findChild<QLineEdit*>(QStringLiteral("sleeve_allowance"));
    ASSERT_NE(sleeve, nullptr);
    sleeve->setFocus();
    sleeve->selectAll();
    if (std::string_view(c.key) != "cut_list/sleeve_allowance") {
        QTest::keyClicks(sleeve, QStringLiteral("3"));
        EXPECT_EQ(stored("cut_list/sleeve_allowance"), QStringLiteral("3.00"));
    }
    EXPECT_EQ(stored(c.key), QString::fromUtf8(c.found));
    // Said once, however often the settings are read again.
    w.window->show_sail_pattern();
    EXPECT_EQ(w.word(), latin(c.word));
}

INSTANTIATE_TEST_SUITE_P(Settings, UnreadSettingTest, ::testing::ValuesIn(unread_settings),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user gives anew replaces what the file held, even the value that stood in its
// place.
TEST(KeptSettings, AnEntryTheUserGivesAnewReplacesTheOneThatDidNotRead) {
    write_setting("cut_list/kite_load", "-5");
    KeptWindow w;
    w.window->show_cut_list();
    QLineEdit* load =
        w.window->cut_list_window()->findChild<QLineEdit*>(QStringLiteral("kite_load"));
    ASSERT_NE(load, nullptr);
    load->setFocus();
    load->selectAll();
    QTest::keyClicks(load, QStringLiteral("0"));
    EXPECT_EQ(stored("cut_list/kite_load"), QStringLiteral("0.00"));
}

TEST(KeptSettings, AUnitChosenReplacesOneThatDidNotRead) {
    write_setting("workshop/units", "furlong");
    KeptWindow w;
    w.choose("mm");
    EXPECT_EQ(stored("workshop/units"), QStringLiteral("mm"));
    w.choose("cm");
    EXPECT_EQ(stored("workshop/units"), QStringLiteral("cm"));
}

// The lines of the raw file that hold the catalogue and the rows' choices.
QList<QByteArray> catalogue_lines(const QByteArray& file) {
    QList<QByteArray> lines;
    for (const QByteArray& line : file.split('\n')) {
        if (line.startsWith("line_types\\") || line.startsWith("line_type_A=")) {
            lines.append(line);
        }
    }
    // QSettings writes the keys of a group in its own order.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Forty types, the third with an elongation of three decimals: the third and every type beyond
// the thirtieth are named and not used, and a Units choice leaves every line of the catalogue
// as it was.
TEST(KeptSettings, ACatalogueOfFortyTypesWithOneThatDoesNotReadSurvivesAUnitsChoice) {
    QFile::remove(unreadable_path());
    QByteArray file = "[cut_list]\nline_type_A=type 5\n";
    for (int k = 1; k <= 40; ++k) {
        const QByteArray row = "line_types\\" + QByteArray::number(k) + '\\';
        const QByteArray name = k == 3 ? "my line" : "type " + QByteArray::number(k);
        file += row + "colour=red\n" + row + "elongation=" + (k == 3 ? "2.505" : "1.5") + '\n' +
                row + "material=polyester\n" + row + "measuring_tension=5\n" + row +
                "name=" + name + '\n' + row + "stated_load=50\n";
    }
    file += "line_types\\size=40\n";
    ASSERT_TRUE(write_file(settings_path(), file));
    KeptWindow w;
    const QString tip = w.status()->toolTip();
    const QStringList words = tip.split(u'\n');
    ASSERT_EQ(words.size(), 11) << tip.toStdString();
    EXPECT_EQ(words[0], QStringLiteral("line type 3 ('my line'): elongation 2.505 has more than "
                                       "two decimals; kept in the settings file, not used"));
    EXPECT_EQ(words[1], QStringLiteral("line type 31 ('type 31'): the cut list holds at most 30 "
                                       "line types; kept in the settings file, not used"));
    EXPECT_EQ(words[10], QStringLiteral("line type 40 ('type 40'): the cut list holds at most 30 "
                                        "line types; kept in the settings file, not used"));
    const CutAllowances& a = w.window->design().state().cut_allowances;
    ASSERT_EQ(a.line_types.size(), 30u);
    EXPECT_EQ(a.line_types[3].name, "type 4");
    EXPECT_EQ(a.line_type_choice.A, "type 5");

    const QList<QByteArray> before = catalogue_lines(file_bytes(settings_path()));
    ASSERT_EQ(before.size(), 242);
    w.choose("mm");
    EXPECT_EQ(catalogue_lines(file_bytes(settings_path())), before);
    EXPECT_EQ(stored("workshop/units"), QStringLiteral("mm"));

    // A type edited in the window writes the catalogue again, the rows that are not used after
    // it as they were.
    CutAllowances edited = a;
    edited.line_types[1].colour = "blue";
    save_cut_allowances(edited);
    QSettings settings(settings_path(), QSettings::IniFormat);
    ASSERT_EQ(settings.beginReadArray(QStringLiteral("cut_list/line_types")), 40);
    settings.setArrayIndex(0);
    EXPECT_EQ(settings.value(QStringLiteral("colour")).toString(), QStringLiteral("blue"));
    settings.setArrayIndex(29);
    EXPECT_EQ(settings.value(QStringLiteral("name")).toString(), QStringLiteral("my line"));
    EXPECT_EQ(settings.value(QStringLiteral("elongation")).toString(), QStringLiteral("2.505"));
    settings.setArrayIndex(39);
    EXPECT_EQ(settings.value(QStringLiteral("name")).toString(), QStringLiteral("type 40"));
    settings.endArray();
}

// 64 KiB of random bytes, as a broken disk or a wrong copy leaves the file.
QByteArray random_bytes(unsigned seed) {
    std::mt19937 generator(seed);
    QByteArray bytes(64 * 1024, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(generator() & 0xff);
    }
    return bytes;
}

TEST(KeptSettings, AFileThatDoesNotParseIsKeptBesideAsUnreadable) {
    QFile::remove(unreadable_path());
    const QByteArray first = random_bytes(33);
    ASSERT_TRUE(write_file(settings_path(), first));
    {
        KeptWindow w;
        const QString word = w.word();
        EXPECT_TRUE(word.startsWith(QStringLiteral("The settings file ..."))) << word.toStdString();
        EXPECT_TRUE(word.endsWith(QStringLiteral(
            "/vesk-vaz-calculator.conf.unreadable, and the program starts with its defaults.")))
            << word.toStdString();
        EXPECT_TRUE(word.contains(
            QStringLiteral("/vesk-vaz-calculator.conf could not be read: it is kept as ...")))
            << word.toStdString();
        EXPECT_TRUE(file_bytes(unreadable_path()) == first);
        w.window->close();
    }
    // The window's place was saved into the emptied file, which reads; the copy stays.
    const QSettings kept(settings_path(), QSettings::IniFormat);
    EXPECT_EQ(kept.status(), QSettings::NoError);
    EXPECT_TRUE(kept.contains(QStringLiteral("window/geometry")));
    EXPECT_TRUE(file_bytes(unreadable_path()) == first);

    // A second such file replaces the copy: one copy, the newest.
    const QByteArray second = random_bytes(34);
    ASSERT_TRUE(write_file(settings_path(), second));
    StartedWindow again;
    EXPECT_TRUE(file_bytes(unreadable_path()) == second);
    EXPECT_EQ(QDir(QFileInfo(settings_path()).absolutePath())
                  .entryList({QStringLiteral("*.unreadable*")}, QDir::Files)
                  .size(),
              1);
}

} // namespace
} // namespace dir5::testing
