// The cut list: its numbers against the design's lengths and allowances in both bridling
// modes, and the reading of the allowances.
#include <gtest/gtest.h>

#include <string>

#include "model/cut_list.h"
#include "tests/model/cut_list_fixture.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::dec;
using testing::StartedDesign;

// The length a field shows, as a number.
Decimal shown(const StartedDesign& d, FieldId id) {
    return Decimal::parse_or_fail(d.text(id), d.design.separator());
}

class CutListTest : public ::testing::TestWithParam<testing::ModeCase> {};

TEST_P(CutListTest, EveryCutLengthIsTheDesignLengthPlusTheAllowances) {
    StartedDesign d(GetParam().separator);
    d.design.set_check(Check_brake_A_id(8), 1); // A9 braked: A9 and A10 stay single
    if (GetParam().cascade) {
        d.design.select_bridling(1);
        d.design.paint();
    }
    d.design.set_cut_allowances(testing::allowances());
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

INSTANTIATE_TEST_SUITE_P(Modes, CutListTest, ::testing::ValuesIn(testing::bridling_modes),
                         testing::mode_name);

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
