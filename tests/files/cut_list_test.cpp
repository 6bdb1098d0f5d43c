// The cut list's CSV read back by a real CSV parser (Python's csv module) in both bridling
// modes, and its CSV and copied table in each workshop unit.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "files/cut_list_csv.h"
#include "model/cut_list.h"
#include "tests/model/cut_list_fixture.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::allowances;
using testing::dec;
using testing::StartedDesign;

class CutListTest : public ::testing::TestWithParam<testing::ModeCase> {};

// Every row of the CSV as Python's csv module reads it, fields joined by a unit separator.
std::vector<std::vector<std::string>> read_with_python(const std::string& csv) {
    char name[] = "/tmp/dir5-cut-list-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) {
        throw std::runtime_error("no temporary file");
    }
    close(fd);
    std::ofstream(name, std::ios::binary) << csv;
    std::string command = std::string("python3 -c \"import csv,sys\n"
                                      "with open(sys.argv[1], newline='') as f:\n"
                                      "    r = csv.reader(f, strict=True)\n"
                                      "    for row in r: print(chr(31).join(row))\" ") +
                          name;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
        line += buffer.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            std::vector<std::string> fields(1);
            for (char c : line) {
                if (c == '\x1f') {
                    fields.emplace_back();
                } else {
                    fields.back() += c;
                }
            }
            rows.push_back(fields);
            line.clear();
        }
    }
    std::remove(name);
    return rows;
}

TEST_P(CutListTest, TheCsvReadsBackToTheSameTable) {
    StartedDesign d(GetParam().separator);
    if (GetParam().cascade) {
        d.design.select_bridling(1);
        d.design.paint();
    }
    d.design.set_cut_allowances(allowances());
    const CutList list = cut_list(d.design.state());
    const std::string csv = cut_list_csv(list);
    EXPECT_NE(csv.find("\r\n"), std::string::npos);
    const auto rows = read_with_python(csv);
    ASSERT_EQ(rows.size(), 1 + list.rows.size() + list.totals.size());
    EXPECT_EQ(rows[0], (std::vector<std::string>{
                           "line", "row", "quantity", "brake", "design_length", "fits_from",
                           "fits_to", "kite_fits_from", "kite_fits_to", "fits", "misfit_cm",
                           "loops", "loop_allowance", "sleeve_allowance", "line_type",
                           "stretch_correction", "cut_length", "tolerance"}));
    for (size_t k = 0; k < list.rows.size(); ++k) {
        const CutRow& row = list.rows[k];
        const auto& fields = rows[k + 1];
        SCOPED_TRACE(row.line);
        ASSERT_EQ(fields.size(), 18u);
        EXPECT_EQ(fields[0], row.line);
        EXPECT_EQ(fields[1], std::string(1, row.row));
        EXPECT_EQ(fields[2], "2");
        EXPECT_EQ(fields[3], row.brake ? "yes" : "no");
        EXPECT_EQ(dec(fields[4].c_str()), row.design_length);
        EXPECT_EQ(fields[5].empty(), GetParam().cascade);
        if (!GetParam().cascade) {
            EXPECT_GE(std::stod(fields[5]), row.range->from);
            EXPECT_LE(std::stod(fields[5]), row.range->from + 0.01);
            if (row.range->bounded()) {
                EXPECT_LE(std::stod(fields[6]), row.range->to);
            }
        }
        EXPECT_EQ(fields[9], "yes");
        EXPECT_EQ(fields[10], "");
        EXPECT_EQ(fields[11], "2");
        EXPECT_EQ(fields[12], "2.50");
        EXPECT_EQ(fields[13], "1.25");
        EXPECT_EQ(fields[14], "none");
        EXPECT_EQ(fields[15], "0.00");
        EXPECT_EQ(dec(fields[16].c_str()), row.cut_length);
        EXPECT_EQ(fields[17], "0.50");
    }
    const char* letters[3] = {"A", "B", ""};
    for (size_t t = 0; t < 3; ++t) {
        const auto& fields = rows[1 + list.rows.size() + t];
        ASSERT_EQ(fields.size(), 18u);
        EXPECT_EQ(fields[0], "total");
        EXPECT_EQ(fields[1], letters[t]);
        EXPECT_EQ(dec(fields[16].c_str()), list.totals[t].length);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CutListTest, ::testing::ValuesIn(testing::bridling_modes),
                         testing::mode_name);

// The same list in each workshop unit: the header names the unit in every length column but
// in cm, where the file keeps the names it always had; the lengths are the cm ones converted
// (1 in = 2.54 cm) and shown with the unit's decimals; the copied table titles say the unit.
struct UnitCase {
    const char* name;
    WorkshopUnit unit;
    char separator;
    const char* header;
    const char* a12;     // the CSV's row of A12
    const char* total;   // the CSV's row of the total of all lines
    const char* titles;  // the copied table's titles of the design and the cut length
    const char* a12_tsv; // the copied table's row of A12, from the design length to its fits
};

class CutListUnitTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(CutListUnitTest, TheCsvAndTheCopiedTableAreInTheChosenUnit) {
    const UnitCase& c = GetParam();
    StartedDesign d(c.separator);
    CutAllowances a = allowances();
    a.unit = c.unit;
    d.design.set_cut_allowances(a);
    const CutList list = cut_list(d.design.state());
    const auto rows = read_with_python(cut_list_csv(list));
    auto joined = [](const std::vector<std::string>& fields, const char* between) {
        std::string line;
        for (size_t k = 0; k < fields.size(); ++k) {
            line += (k == 0 ? "" : between) + fields[k];
        }
        return line;
    };
    ASSERT_EQ(rows.size(), 1u + 18 + 3);
    EXPECT_EQ(joined(rows[0], ","), c.header);
    EXPECT_EQ(joined(rows[12], ","), c.a12);
    EXPECT_EQ(joined(rows[21], ","), c.total);
    const auto table = cut_list_table(list, c.separator, true);
    EXPECT_EQ(table[0][4] + " | " + table[0][cut_length_column], c.titles);
    const std::string tsv = cut_list_tsv(list, c.separator);
    const std::size_t from = tsv.find("\nA12\t");
    ASSERT_NE(from, std::string::npos);
    const std::string a12 = tsv.substr(from + 1, tsv.find('\n', from + 1) - from - 1);
    EXPECT_EQ(a12, c.a12_tsv);
}

INSTANTIATE_TEST_SUITE_P(
    Units, CutListUnitTest,
    ::testing::Values(
        UnitCase{"cm", WorkshopUnit::cm, '.',
                 "line,row,quantity,brake,design_length,fits_from,fits_to,kite_fits_from,"
                 "kite_fits_to,fits,misfit_cm,loops,loop_allowance,sleeve_allowance,line_type,"
                 "stretch_correction,cut_length,tolerance",
                 "A12,A,2,yes,161.33,156.58,181.57,156.58,181.57,yes,,2,2.50,1.25,none,0.00,167.58,"
                 "0.50",
                 "total,,36,,,,,,,,,,,,,,6424.56,", "design length (cm) | cut length (cm)",
                 "A12\tA\t2\tyes\t161.33\t156.58\t181.57\t156.58\t181.57\tyes\t\t2\t2.50\t1.25\t"
                 "none\t0.00\t167.58\t0.50"},
        UnitCase{"mm", WorkshopUnit::mm, '.',
                 "line,row,quantity,brake,design_length_mm,fits_from_mm,fits_to_mm,"
                 "kite_fits_from_mm,kite_fits_to_mm,fits,misfit_mm,loops,loop_allowance_mm,"
                 "sleeve_allowance_mm,line_type,stretch_correction_mm,cut_length_mm,tolerance_mm",
                 "A12,A,2,yes,1613.3,1565.8,1815.7,1565.8,1815.7,yes,,2,25.0,12.5,none,0.0,1675.8,"
                 "5.0",
                 "total,,36,,,,,,,,,,,,,,64245.6,", "design length (mm) | cut length (mm)",
                 "A12\tA\t2\tyes\t1613.3\t1565.8\t1815.7\t1565.8\t1815.7\tyes\t\t2\t25.0\t12.5\t"
                 "none\t0.0\t1675.8\t5.0"},
        UnitCase{"in_comma", WorkshopUnit::in, ',',
                 "line,row,quantity,brake,design_length_in,fits_from_in,fits_to_in,"
                 "kite_fits_from_in,kite_fits_to_in,fits,misfit_in,loops,loop_allowance_in,"
                 "sleeve_allowance_in,line_type,stretch_correction_in,cut_length_in,tolerance_in",
                 "A12,A,2,yes,63.5157,61.6457,71.4843,61.6457,71.4843,yes,,2,0.9843,0.4921,none,"
                 "0.0000,65.9764,0.1969",
                 "total,,36,,,,,,,,,,,,,,2529.3543,", "design length (in) | cut length (in)",
                 "A12\tA\t2\tyes\t63,5157\t61,6457\t71,4843\t61,6457\t71,4843\tyes\t\t2\t0,9843\t"
                 "0,4921\tnone\t0,0000\t65,9764\t0,1969"}),
    [](const auto& info) { return std::string(info.param.name); });

// The printed sheet reads inches as a tape measure does, in sixteenths; the ends of a range
// inward, so that a line cut to one still fits.
TEST(CutListUnitTest, InSixteenthsForTheSheet) {
    StartedDesign d('.');
    CutAllowances a = allowances();
    a.unit = WorkshopUnit::in;
    d.design.set_cut_allowances(a);
    const auto table = cut_list_table(cut_list(d.design.state()), '.', true, true);
    const auto& a12 = table[12];
    ASSERT_EQ(a12[0], "A12");
    // 63.5157 in, 61.6457 and 71.4843 (the lower end up, the upper down), 65.9764 in.
    EXPECT_EQ(a12[4], "63 1/2");
    EXPECT_EQ(a12[kite_fits_from_column], "61 11/16");
    EXPECT_EQ(a12[kite_fits_to_column], "71 7/16");
    EXPECT_EQ(a12[cut_length_column], "66");
    EXPECT_EQ(table[0][cut_length_column], "cut length (in)");
    // Only inches have sixteenths: in mm the sheet's table is the window's.
    a.unit = WorkshopUnit::mm;
    d.design.set_cut_allowances(a);
    EXPECT_EQ(cut_list_table(cut_list(d.design.state()), '.', true, true)[12][cut_length_column],
              "1675.8");
}

// What a spreadsheet would run as a formula is written as text; numbers, signed ones too, and
// every other text stay as they are; reading takes away exactly the apostrophe written.
TEST(CsvCellTest, AFormulaIsWrittenAsTextAndANumberAsANumber) {
    struct Case {
        const char* name;
        const char* cell;
        const char* written;
    };
    const Case cases[] = {
        {"equals", "=1+2", "'=1+2"},
        {"plus", "+A1", "'+A1"},
        {"minus", "-x", "'-x"},
        {"at", "@SUM(A1)", "'@SUM(A1)"},
        {"minus alone", "-", "'-"},
        {"command", "-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0"},
        {"negative", "-0.50", "-0.50"},
        {"negative whole", "-8", "-8"},
        {"plus number", "+1.25", "+1.25"},
        {"minus and comma", "-0,50", "'-0,50"},
        {"minus and point only", "-.5", "'-.5"},
        {"exponent", "-1e5", "'-1e5"},
        {"apostrophe before formula", "'=x", "''=x"},
        {"apostrophes before number", "''-5", "'''-5"},
        {"apostrophe before text", "'A5", "'A5"},
        {"formula later", "A1+A2", "A1+A2"},
        {"plain", "Dyneema 1.5 mm", "Dyneema 1.5 mm"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spreadsheet_text(c.cell), c.written);
        EXPECT_EQ(plain_text(c.written), c.cell);
    }
    // The CSV writes every cell so, and quotes after; the copied table pastes what it shows.
    EXPECT_EQ(csv_text({{"=a,b", "-0.08", "@x"}}), "\"'=a,b\",-0.08,'@x\r\n");
    EXPECT_EQ(tsv_text({{"=a,b", "-0.08", "@x"}}), "=a,b\t-0.08\t@x\n");
    // An apostrophe that a spreadsheet wrote before a signed number goes too; before any other
    // text it is part of the text.
    EXPECT_EQ(plain_text("'-0.50"), "-0.50");
    EXPECT_EQ(plain_text("'A5"), "'A5");
}

} // namespace
} // namespace dir5
