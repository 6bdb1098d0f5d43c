// The cut list with line types, a kite load and loops of a line's own: the stretch correction
// of each row and the rows it leaves alone.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "model/cut_list.h"
#include "tests/model/cut_list_fixture.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::cascade_allowances;
using testing::dec;
using testing::StartedDesign;
using testing::typed_rows;

// The cut length of each line by its name, as the CSV shows it.
std::map<std::string, std::string> cut_lengths(const CutList& list) {
    std::map<std::string, std::string> lengths;
    for (const CutRow& row : list.rows) {
        lengths[row.line] = row.cut_length.format(DecimalFormat::two_decimals, '.');
    }
    return lengths;
}

const CutRow& row_of(const CutList& list, const std::string& line) {
    for (const CutRow& row : list.rows) {
        if (row.line == line) {
            return row;
        }
    }
    throw std::runtime_error("no line " + line);
}

std::string shown(const Decimal& value) {
    return value.format(DecimalFormat::two_decimals, '.');
}

// Without a kite load a line type changes no cut length: the rows are cut as designed, each
// from the type its row was given.
TEST(LineTypeCutListTest, WithoutAKiteLoadATypeChangesNoCutLength) {
    StartedDesign d('.');
    d.design.set_cut_allowances(typed_rows());
    const CutList typed = cut_list(d.design.state());
    const std::map<std::string, std::string> today = {
        {"A1", "177.33"},  {"A2", "184.83"},  {"A3", "184.68"}, {"A4", "184.53"}, {"A5", "184.44"},
        {"A6", "184.40"},  {"A7", "184.38"},  {"A8", "183.53"}, {"A9", "181.23"}, {"A10", "178.23"},
        {"A11", "169.08"}, {"A12", "161.33"}, {"B1", "176.36"}, {"B2", "172.58"}, {"B3", "166.83"},
        {"B4", "158.36"},  {"B5", "143.58"},  {"B6", "124.08"}};
    EXPECT_EQ(cut_lengths(typed), today);
    for (const CutRow& row : typed.rows) {
        EXPECT_TRUE(row.stretch_correction.is_zero()) << row.line;
    }
    EXPECT_EQ(shown(typed.totals[2].length), "6199.56");
    EXPECT_EQ(row_of(typed, "A5").type.name, "polyester 2 mm");
    EXPECT_EQ(row_of(typed, "B5").type.name, "Dyneema 1.5 mm");
}

// 108 daN over the 36 ends at the canopy: 3 daN a line. Polyester (4 % at 50 daN, measured at
// 5 daN) flies shorter than it was measured and is cut longer; A5: 184.44 x 1.004 / 1.0024.
TEST(LineTypeCutListTest, AKiteLoadCorrectsEachRowByItsType) {
    StartedDesign d('.');
    CutAllowances a = typed_rows();
    a.kite_load = dec("108");
    d.design.set_cut_allowances(a);
    const CutList list = cut_list(d.design.state());
    struct Expected {
        const char* line;
        const char* correction;
        const char* cut;
    };
    for (const Expected& e : {Expected{"A1", "0.28", "177.61"}, Expected{"A5", "0.29", "184.73"},
                              Expected{"A12", "0.26", "161.59"}, Expected{"B1", "0.07", "176.43"},
                              Expected{"B6", "0.05", "124.13"}}) {
        const CutRow& row = row_of(list, e.line);
        EXPECT_EQ(shown(row.flight_load), "3.00") << e.line;
        EXPECT_EQ(shown(row.stretch_correction), e.correction) << e.line;
        EXPECT_EQ(shown(row.cut_length), e.cut) << e.line;
    }
}

// A line's own type and its own loops change that row and no other.
TEST(LineTypeCutListTest, ALinesOwnTypeAndLoopsChangeOnlyThatRow) {
    StartedDesign d('.');
    CutAllowances a;
    a.kite_load = dec("720"); // 20 daN a line
    a.loop_allowance = dec("2.5");
    d.design.set_cut_allowances(a);
    const std::map<std::string, std::string> before = cut_lengths(cut_list(d.design.state()));
    EXPECT_EQ(before.at("A5"), "189.44"); // "none": 184.44 + 2 x 2.50

    a.line_type_choice.lines["A5"] = "polyester 2 mm";
    d.design.set_cut_allowances(a);
    std::map<std::string, std::string> after = cut_lengths(cut_list(d.design.state()));
    EXPECT_EQ(after.at("A5"), "187.26"); // 184.44 - 2.18 + 5.00
    after["A5"] = before.at("A5");
    EXPECT_EQ(after, before);

    a.line_type_choice.lines.clear();
    a.line_loops["B3"] = 4;
    d.design.set_cut_allowances(a);
    const CutList looped = cut_list(d.design.state());
    after = cut_lengths(looped);
    EXPECT_EQ(after.at("B3"), "176.83"); // 166.83 + 4 x 2.50
    EXPECT_EQ(row_of(looped, "B3").loops, 4);
    EXPECT_EQ(row_of(looped, "B2").loops, 2);
    after["B3"] = before.at("B3");
    EXPECT_EQ(after, before);
}

// In cascade bridling a primary holds the two shares of its secondaries, and the primaries and
// the secondaries may each be cut from a type of their own.
TEST(LineTypeCutListTest, APrimaryCarriesTwoSharesAndHasItsOwnType) {
    StartedDesign d('.');
    d.design.select_bridling(1);
    d.design.paint();
    CutAllowances a = cascade_allowances();
    a.kite_load = dec("108");
    a.line_type_choice.primaries = "polyester 2 mm";
    a.line_type_choice.secondaries = "Dyneema 1.5 mm";
    d.design.set_cut_allowances(a);
    const CutList list = cut_list(d.design.state());
    const CutRow& primary = row_of(list, "A1+A2");
    EXPECT_EQ(shown(primary.flight_load), "6.00");
    EXPECT_EQ(primary.type.name, "polyester 2 mm");
    EXPECT_EQ(shown(primary.stretch_correction), "-0.08");
    EXPECT_EQ(shown(primary.cut_length), "104.00"); // 97.83 - 0.08 + 6.25
    const CutRow& secondary = row_of(list, "A1");
    EXPECT_EQ(secondary.type.name, "Dyneema 1.5 mm");
    EXPECT_EQ(shown(secondary.flight_load), "3.00");
    EXPECT_EQ(shown(secondary.cut_length), "85.89"); // 79.61 + 0.03 + 6.25
    // Without a choice of their own the primaries follow their row.
    a.line_type_choice.primaries.clear();
    d.design.set_cut_allowances(a);
    EXPECT_EQ(row_of(cut_list(d.design.state()), "A1+A2").type.name, "none");
    EXPECT_EQ(shown(row_of(cut_list(d.design.state()), "A1+A2").cut_length), "104.08");
}

// A row whose type is no longer in the catalogue is cut as with "none", and says so.
TEST(LineTypeCutListTest, ATypeThatIsGoneCorrectsNothing) {
    StartedDesign d('.');
    CutAllowances a;
    a.kite_load = dec("108");
    a.line_type_choice.A = "kevlar 1 mm";
    d.design.set_cut_allowances(a);
    const CutList list = cut_list(d.design.state());
    const CutRow& row = row_of(list, "A5");
    EXPECT_EQ(row.type.name, "none");
    EXPECT_EQ(shown(row.cut_length), "184.44");
}

} // namespace
} // namespace dir5
