// The cut list: its numbers against the design's lengths and allowances in both bridling
// modes, and its CSV read back by a real CSV parser (Python's csv module).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "files/cut_list_csv.h"
#include "model/cut_list.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

Decimal dec(const char* text) {
    return Decimal::parse_or_fail(text, '.');
}

CutAllowances allowances() {
    CutAllowances a;
    a.loop_allowance = dec("2.5");
    a.sleeve_allowance = dec("1.25");
    a.tolerance = dec("0.5");
    a.loops = 2;
    return a;
}

// The length a field shows, as a number.
Decimal shown(const StartedDesign& d, FieldId id) {
    return Decimal::parse_or_fail(d.text(id), d.design.separator());
}

struct ModeCase {
    const char* name;
    char separator;
    bool cascade;
};

class CutListTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CutListTest, EveryCutLengthIsTheDesignLengthPlusTheAllowances) {
    StartedDesign d(GetParam().separator);
    d.design.set_check(Check_brake_A_id(8), 1); // A9 braked: A9 and A10 stay single
    if (GetParam().cascade) {
        d.design.select_bridling(1);
        d.design.paint();
    }
    d.design.set_cut_allowances(allowances());
    const CutList list = cut_list(d.design.state());
    const Decimal extra = dec("6.25"); // 2 loops of 2.5 and a sleeve of 1.25
    size_t primaries = 0;
    size_t singles = 0;
    Decimal total_A = Decimal::from_int(0);
    for (const CutRow& row : list.rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(row.cut_length, row.design_length + extra);
        EXPECT_EQ(row.quantity, 2);
        if (row.row == 'A') {
            total_A = total_A + Decimal::from_int(2) * row.cut_length;
        }
        const int number = std::stoi(row.line.substr(1));
        const FieldId field = row.row == 'A' ? A_length_id(number - 1) : B_length_id(number - 1);
        switch (row.kind) {
        case CutKind::line:
        case CutKind::secondary:
            // A line of the standard bridle and a secondary are what their field shows.
            EXPECT_EQ(row.design_length, shown(d, field));
            EXPECT_EQ(row.range.has_value(), row.kind == CutKind::line);
            break;
        case CutKind::primary:
            ++primaries;
            EXPECT_EQ(row.design_length,
                      shown(d, row.row == 'A' ? FieldId::A_pri : FieldId::B_pri));
            break;
        case CutKind::single: {
            ++singles;
            const auto& std_lengths = d.design.state().bridles;
            const double full = row.row == 'A' ? std_lengths.A_std[static_cast<size_t>(number - 1)]
                                               : std_lengths.B_std[static_cast<size_t>(number - 1)];
            EXPECT_EQ(row.design_length, Decimal::from_double(full));
            break;
        }
        }
    }
    if (GetParam().cascade) {
        // A1+A2 .. A7+A8, A9 and A10 alone, A11+A12; B1+B2, B3+B4, B5+B6.
        EXPECT_EQ(primaries, 8u);
        EXPECT_EQ(singles, 2u);
        EXPECT_EQ(list.rows.size(), 8u * 3 + 2);
    } else {
        EXPECT_EQ(list.rows.size(), 18u);
    }
    ASSERT_EQ(list.totals.size(), 3u);
    EXPECT_EQ(list.totals[0].length, total_A);
    EXPECT_EQ(list.totals[2].length, list.totals[0].length + list.totals[1].length);
}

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
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"line", "row", "quantity", "brake", "design_length",
                                        "fits_from", "fits_to", "kite_fits_from", "kite_fits_to",
                                        "fits", "misfit_cm", "loops", "loop_allowance",
                                        "sleeve_allowance", "cut_length", "tolerance"}));
    for (size_t k = 0; k < list.rows.size(); ++k) {
        const CutRow& row = list.rows[k];
        const auto& fields = rows[k + 1];
        SCOPED_TRACE(row.line);
        ASSERT_EQ(fields.size(), 16u);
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
        EXPECT_EQ(dec(fields[14].c_str()), row.cut_length);
        EXPECT_EQ(fields[15], "0.50");
    }
    const char* letters[3] = {"A", "B", ""};
    for (size_t t = 0; t < 3; ++t) {
        const auto& fields = rows[1 + list.rows.size() + t];
        ASSERT_EQ(fields.size(), 16u);
        EXPECT_EQ(fields[0], "total");
        EXPECT_EQ(fields[1], letters[t]);
        EXPECT_EQ(dec(fields[14].c_str()), list.totals[t].length);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CutListTest,
                         ::testing::Values(ModeCase{"standard_point", '.', false},
                                           ModeCase{"standard_comma", ',', false},
                                           ModeCase{"cascade_point", '.', true},
                                           ModeCase{"cascade_comma", ',', true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One reading of the allowances for the window, its settings and the command line; no more
// decimals than the window shows and the settings keep.
TEST(AllowanceTextTest, EitherNotationTwoDecimalsBelow10000CmAndWholeLoopsUpTo20) {
    struct Case {
        const char* text;
        const char* value; // nullptr: refused
    };
    for (const Case& c :
         {Case{"1.5", "1.5"}, Case{"1,5", "1.5"}, Case{" 2 ", "2"}, Case{"0", "0"},
          Case{"9999.99", "9999.99"}, Case{"10000", nullptr}, Case{"-1", nullptr},
          Case{"0.125", nullptr}, Case{"9999.995", nullptr}, Case{"0,004", nullptr},
          Case{"", nullptr}, Case{"1.2.3", nullptr}, Case{"1e3", nullptr}, Case{"abc", nullptr}}) {
        std::optional<Decimal> value = parse_allowance(c.text);
        if (c.value == nullptr) {
            EXPECT_FALSE(value) << c.text;
        } else {
            ASSERT_TRUE(value) << c.text;
            EXPECT_TRUE(*value == dec(c.value)) << c.text;
        }
    }
    EXPECT_EQ(parse_loops("0"), 0);
    EXPECT_EQ(parse_loops(" 20 "), 20);
    for (const char* refused : {"21", "-1", "+5", "2.0", "", "x", "007"}) {
        EXPECT_FALSE(parse_loops(refused)) << refused;
    }
}

} // namespace
} // namespace dir5
