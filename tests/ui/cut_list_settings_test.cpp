// The cut allowances as the settings keep them: each under its own key, read in either notation
// and written back with two decimals; a value that does not read leaves the default.
#include <QSettings>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"
#include "ui/workshop/cut_list_settings.h"

namespace dir5::testing {
namespace {

struct KeptValue {
    const char* key;   // in the settings
    const char* found; // as the settings file holds it
    const char* saved; // as it is written back
};

// Every entry of the cut list and of the sail, each with a value that reads.
const KeptValue read_values[] = {
    {.key = "cut_list/loop_allowance", .found = "1,5", .saved = "1.50"},
    {.key = "cut_list/loops", .found = "3", .saved = "3"},
    {.key = "cut_list/sleeve_allowance", .found = " 2", .saved = "2.00"},
    {.key = "cut_list/tolerance", .found = "0.25", .saved = "0.25"},
    {.key = "cut_list/shortest_secondary", .found = "7.5", .saved = "7.50"},
    {.key = "cut_list/kite_load", .found = "40,05", .saved = "40.05"},
    {.key = "pattern/seam_allowance", .found = "12,5", .saved = "12.50"},
    {.key = "pattern/hem_allowance", .found = "20", .saved = "20.00"},
};

// The same entries with values that do not read: the defaults are written back.
const KeptValue refused_values[] = {
    {.key = "cut_list/loop_allowance", .found = "1.005", .saved = "0.00"},
    {.key = "cut_list/loops", .found = "21", .saved = "2"},
    {.key = "cut_list/sleeve_allowance", .found = "10000", .saved = "0.00"},
    {.key = "cut_list/tolerance", .found = "-1", .saved = "0.50"},
    {.key = "cut_list/shortest_secondary", .found = "five", .saved = "5.00"},
    {.key = "cut_list/kite_load", .found = "10000", .saved = "0.00"},
    {.key = "pattern/seam_allowance", .found = "1,2,3", .saved = "10.00"},
    {.key = "pattern/hem_allowance", .found = "", .saved = "15.00"},
};

// Writes `values` into fresh settings, reads the allowances and saves them again.
void read_and_save(const KeptValue* values, std::size_t count) {
    user_settings().clear();
    {
        QSettings settings = user_settings();
        for (std::size_t k = 0; k < count; ++k) {
            settings.setValue(QString::fromLatin1(values[k].key),
                              QString::fromLatin1(values[k].found));
        }
    }
    CutAllowances allowances = load_cut_allowances();
    allowances.sail = load_sail_allowances();
    user_settings().clear();
    save_cut_allowances(allowances);
    save_sail_allowances(allowances.sail);
}

TEST(CutListSettings, EachEntryIsReadFromItsKeyAndWrittenBackWithTwoDecimals) {
    FreshSettings fresh;
    read_and_save(read_values, std::size(read_values));
    const QSettings settings = user_settings();
    for (const KeptValue& v : read_values) {
        EXPECT_EQ(settings.value(QString::fromLatin1(v.key)).toString(),
                  QString::fromLatin1(v.saved))
            << v.key;
    }
    const CutAllowances a = load_cut_allowances();
    EXPECT_EQ(a.loops, 3);
    EXPECT_EQ(a.kite_load, Decimal::parse_or_fail("40.05", '.'));
    EXPECT_EQ(load_sail_allowances().seam_allowance, Decimal::parse_or_fail("12.5", '.'));
}

TEST(CutListSettings, AnEntryThatDoesNotReadKeepsItsDefault) {
    FreshSettings fresh;
    read_and_save(refused_values, std::size(refused_values));
    const QSettings settings = user_settings();
    for (const KeptValue& v : refused_values) {
        EXPECT_EQ(settings.value(QString::fromLatin1(v.key)).toString(),
                  QString::fromLatin1(v.saved))
            << v.key << " from \"" << v.found << '"';
    }
}

// The names the windows give the fields and the keys the settings keep them under, which the
// user's settings file holds from run to run.
TEST(CutListSettings, EachEntryKeepsItsFieldNameAndItsKey) {
    std::vector<std::string> names;
    std::vector<std::string> keys;
    for (const CutEntry& e : cut_list_entries) {
        names.emplace_back(e.spec.name);
        keys.emplace_back(e.spec.key);
    }
    for (const SailEntry& e : sail_entries) {
        names.emplace_back(e.spec.name);
        keys.emplace_back(e.spec.key);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"loop_allowance", "loops", "sleeve_allowance",
                                               "tolerance", "shortest_secondary", "kite_load",
                                               "seam_allowance", "hem_allowance"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"cut_list/loop_allowance", "cut_list/loops",
                                              "cut_list/sleeve_allowance", "cut_list/tolerance",
                                              "cut_list/shortest_secondary", "cut_list/kite_load",
                                              "pattern/seam_allowance", "pattern/hem_allowance"}));
}

} // namespace
} // namespace dir5::testing
