// The cut list with line types and a kite load as its CSV and its copied table carry it: the
// start-up lists without a kite load as they always were, and the columns of the type, the
// correction and a line's own loops.
#include <gtest/gtest.h>

#include <string>

#include "files/cut_list_csv.h"
#include "model/cut_list.h"
#include "tests/files/file_helpers.h"
#include "tests/model/cut_list_fixture.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::dec;
using testing::StartedDesign;
using testing::typed_rows;

std::string golden(const char* name) {
    return testing::read_bytes(std::string(DIR5_TEST_DATA) + "/cut_list/" + name);
}

// Without a kite load the list is today's, every column of it: the two columns of the line type
// say "none" and 0.00 by default, and the cut lengths stay.
TEST(LineTypeCutListTest, WithoutAKiteLoadEveryCutLengthStaysAsItWas) {
    StartedDesign d('.');
    EXPECT_EQ(cut_list_csv(cut_list(d.design.state())), golden("startup_no_kite_load.csv"));
}

TEST(LineTypeCutListTest, WithoutAKiteLoadTheCascadeListStaysAsItWas) {
    StartedDesign d('.');
    d.design.select_bridling(1);
    d.design.paint();
    d.design.set_cut_allowances(testing::cascade_allowances());
    EXPECT_EQ(cut_list_csv(cut_list(d.design.state())), golden("cascade_no_kite_load.csv"));
}

// The type and the correction of a row under a kite load, in the CSV and in the people's
// titles of the window and the clipboard; A5 is polyester, corrected by 0.29 cm.
TEST(LineTypeCutListTest, TheTypeAndTheCorrectionHaveColumnsOfTheirOwn) {
    StartedDesign d('.');
    CutAllowances a = typed_rows();
    a.kite_load = dec("108");
    d.design.set_cut_allowances(a);
    const CutList list = cut_list(d.design.state());
    const auto rows = cut_list_table(list, '.', false);
    EXPECT_EQ(csv_text({rows[0], rows[5]}),
              "line,row,quantity,brake,design_length,fits_from,fits_to,kite_fits_from,"
              "kite_fits_to,fits,misfit_cm,loops,loop_allowance,sleeve_allowance,line_type,"
              "stretch_correction,cut_length,tolerance\r\n"
              "A5,A,2,no,184.44,172.04,197.03,172.34,196.54,yes,,2,0.00,0.00,polyester 2 mm,0.29,"
              "184.73,0.50\r\n");
    // The people's titles of the window and the clipboard, in the comma's notation.
    const auto people = cut_list_table(list, ',', true);
    EXPECT_EQ(people[0][line_type_column], "line type");
    EXPECT_EQ(people[0][stretch_correction_column], "stretch correction (cm)");
    EXPECT_EQ(people[5][line_type_column], "polyester 2 mm");
    EXPECT_EQ(people[5][stretch_correction_column], "0,29");
    EXPECT_EQ(people[5][cut_length_column], "184,73");
}

// A line's own loops stand in its row of the table, and only there.
TEST(LineTypeCutListTest, ALinesOwnLoopsStandInItsRow) {
    StartedDesign d('.');
    CutAllowances a;
    a.loop_allowance = dec("2.5");
    a.line_loops["B3"] = 4;
    d.design.set_cut_allowances(a);
    const auto table = cut_list_table(cut_list(d.design.state()), '.', false);
    ASSERT_EQ(table[15][0], "B3");
    EXPECT_EQ(table[15][loops_column], "4");
    EXPECT_EQ(table[14][loops_column], "2");
}

// A type whose name a spreadsheet would run as a formula is written as text, with the
// apostrophe before it that the spreadsheet reads as such; the copied table shows it as typed.
TEST(LineTypeCutListTest, ATypeNamedLikeAFormulaIsWrittenAsText) {
    StartedDesign d('.');
    CutAllowances a;
    LineType formula{.name = "=HYPERLINK(\"http://x\",\"A\")"};
    LineType at{.name = "@SUM(A1)"};
    a.line_types.push_back(formula);
    a.line_types.push_back(at);
    a.line_type_choice.A = formula.name;
    a.line_type_choice.B = at.name;
    d.design.set_cut_allowances(a);
    const CutList list = cut_list(d.design.state());
    const auto rows = cut_list_table(list, '.', false);
    EXPECT_EQ(csv_text({rows[5], rows[13]}),
              "A5,A,2,no,184.44,172.04,197.03,172.34,196.54,yes,,2,0.00,0.00,"
              "\"'=HYPERLINK(\"\"http://x\"\",\"\"A\"\")\",0.00,184.44,0.50\r\n"
              "B1,B,2,no,176.36,161.56,193.10,161.56,192.00,yes,,2,0.00,0.00,'@SUM(A1),0.00,"
              "176.36,0.50\r\n");
    EXPECT_EQ(cut_list_tsv(list, ',').find('\''), std::string::npos);
}

} // namespace
} // namespace dir5
