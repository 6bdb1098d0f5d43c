// The sheets of a full-size layout: counts, places, crosses and labels worked out by hand.
#include "tiling/page_tiling.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace dir5 {
namespace {

// Sizes are in millimetres, with the grid each one should need. Neighbouring sheets overlap by 10
// mm, so a layout wider than one sheet takes (width - 10) / step columns, rounded up: 600 on A4
// gives 590 / 180 = 3.28, so 4. Rows follow the same rule. The name ends up in the test's own
// name, so it must be unique and hold just letters, digits and underscores.
struct CountCase {
    const char* name;
    double width;
    double height;
    Paper paper;
    std::int64_t columns;
    std::int64_t rows;
};

class TileCount : public testing::TestWithParam<CountCase> {};

// A4 shows 190 by 262 mm of the layout on each sheet, a step of 180 by 252; Letter 195.9 by
// 244.4, a step of 185.9 by 234.4.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TileCount,
    testing::Values(CountCase{"small_a4", 150, 200, Paper::a4, 1, 1},
                    CountCase{"small_letter", 150, 200, Paper::letter, 1, 1},
                    CountCase{"exactly_one_a4", 190, 262, Paper::a4, 1, 1},
                    CountCase{"just_wider_a4", 190.1, 262, Paper::a4, 2, 1},
                    CountCase{"exactly_one_letter", 195.9, 244.4, Paper::letter, 1, 1},
                    CountCase{"exact_steps_a4", 370, 514, Paper::a4, 2, 2},
                    CountCase{"exact_steps_letter", 370, 514, Paper::letter, 2, 3},
                    CountCase{"three_by_four_a4", 600, 700, Paper::a4, 4, 3},
                    CountCase{"large_a4", 1000, 2000, Paper::a4, 6, 8},
                    CountCase{"large_letter", 1000, 2000, Paper::letter, 6, 9}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

// 370 by 514 on A4 is exactly two steps plus one overlap each way, so a rounding error upwards
// would add a needless sheet; 190.1 is past the 190 of one sheet and does need a second column.
TEST_P(TileCount, CoversTheLayoutWithTheFewestSheets) {
    const CountCase& c = GetParam();
    const Tiling tiling(c.width, c.height, c.paper);
    EXPECT_EQ(tiling.columns(), c.columns);
    EXPECT_EQ(tiling.rows(), c.rows);
    EXPECT_EQ(tiling.count(), c.columns * c.rows);
    EXPECT_TRUE(tiling.printable());
}

TEST(Paper, SizesInMillimetres) {
    EXPECT_EQ(paper_size(Paper::a4), (PaperSize{210, 297}));
    EXPECT_EQ(paper_size(Paper::letter), (PaperSize{215.9, 279.4}));
}

TEST(Tiling, AreaAndStepOfEachPaper) {
    const Tiling a4(100, 100, Paper::a4);
    EXPECT_DOUBLE_EQ(a4.area_width(), 190);
    EXPECT_DOUBLE_EQ(a4.area_height(), 262);
    EXPECT_DOUBLE_EQ(a4.step_x(), 180);
    EXPECT_DOUBLE_EQ(a4.step_y(), 252);
    const Tiling letter(100, 100, Paper::letter);
    // 215.9 less 20 need not give the very double written as 195.9, hence a tolerance for Letter.
    EXPECT_NEAR(letter.area_width(), 195.9, 1e-9);
    EXPECT_NEAR(letter.area_height(), 244.4, 1e-9);
}

TEST(Tiling, TheLayoutStandsInTheMiddleOfTheSheets) {
    // Six columns cover 6 * 180 + 10 = 1090 mm of a 1000 mm layout, eight rows 2026 of 2000.
    const Tiling tiling(1000, 2000, Paper::a4);
    // What the grid covers beyond the layout is split evenly between opposite sides: (1000 - 1090)
    // / 2 = -45 and (2000 - 2026) / 2 = -13.
    EXPECT_DOUBLE_EQ(tiling.grid_origin().x, -45);
    EXPECT_DOUBLE_EQ(tiling.grid_origin().y, -13);
}

TEST(Tiling, InnerSheetHasFourCrossesAndItsPlace) {
    const Tiling tiling(1000, 2000, Paper::a4);
    // The row comes first and both count from 1. With six columns the number is (2 - 1) * 6 + 3 =
    // 9. The origin lies two steps across and one down from the grid's: -45 + 360 = 315, -13 + 252
    // = 239.
    const Tile tile = tiling.tile(2, 3);
    EXPECT_EQ(tile.number, 9);
    EXPECT_DOUBLE_EQ(tile.origin.x, 315);
    EXPECT_DOUBLE_EQ(tile.origin.y, 239);
    // Crosses stand in the middle of the overlaps, 5 mm in from the origin and one step further
    // on, in the order top left, top right, bottom left, bottom right.
    ASSERT_EQ(tile.crosses.size(), 4u);
    EXPECT_EQ(tile.crosses[0], (SheetPoint{320, 244}));
    EXPECT_EQ(tile.crosses[1], (SheetPoint{500, 244}));
    EXPECT_EQ(tile.crosses[2], (SheetPoint{320, 496}));
    EXPECT_EQ(tile.crosses[3], (SheetPoint{500, 496}));
    EXPECT_EQ(tiling.label(tile), "row 2, column 3 \u2014 page 9 of 48");
    // The cross at the sheet's top left prints 5 mm into its overlap strips.
    EXPECT_EQ(tiling.on_page(tile, tile.crosses[0]), (SheetPoint{15, 15}));
    // Page places count from the paper's corner, so the 10 mm margin is added: 500 - 315 + 10 =
    // 195 and 496 - 239 + 10 = 267.
    EXPECT_EQ(tiling.on_page(tile, tile.crosses[3]), (SheetPoint{195, 267}));
}

TEST(Tiling, CornerSheetHasOnlyTheCrossesItShares) {
    const Tiling tiling(1000, 2000, Paper::a4);
    const Tile first = tiling.tile(1, 1);
    // The top left cross would be at (-40, -8), where no other sheet meets this one. It is left
    // out and the others close up, so index 0 is the top right here.
    ASSERT_EQ(first.crosses.size(), 3u);
    EXPECT_EQ(first.crosses[0], (SheetPoint{140, -8}));
    EXPECT_EQ(first.crosses[1], (SheetPoint{-40, 244}));
    EXPECT_EQ(first.crosses[2], (SheetPoint{140, 244}));
    const Tile last = tiling.tile(48);
    EXPECT_EQ(last.row, 8);
    EXPECT_EQ(last.column, 6);
    ASSERT_EQ(last.crosses.size(), 3u);
    EXPECT_EQ(last.crosses[0], (SheetPoint{860, 1756}));
}

TEST(Tiling, NeighboursShareTheirCrosses) {
    const Tiling tiling(1000, 2000, Paper::a4);
    // The top right cross of the first sheet is the top left of the second and the bottom
    // right is the top left of the one below the second.
    EXPECT_EQ(tiling.tile(1, 1).crosses[0], tiling.tile(1, 2).crosses[0]);
    EXPECT_EQ(tiling.tile(1, 1).crosses[2], tiling.tile(2, 2).crosses[0]);
}

TEST(Tiling, OneSheetHasNoCrosses) {
    const Tiling tiling(150, 200, Paper::letter);
    const Tile tile = tiling.tile(1);
    EXPECT_TRUE(tile.crosses.empty());
    EXPECT_EQ(tiling.label(tile), "row 1, column 1 \u2014 page 1 of 1");
    // A layout smaller than its sheet is centred too: (150 - 195.9) / 2 = -22.95.
    EXPECT_NEAR(tile.origin.x, -22.95, 1e-9);
    EXPECT_NEAR(tile.origin.y, -22.2, 1e-9);
}

TEST(Tiling, TheExampleSheetOfTwelve) {
    const Tiling tiling(600, 700, Paper::a4);
    EXPECT_EQ(tiling.label(tiling.tile(2, 3)), "row 2, column 3 \u2014 page 7 of 12");
    EXPECT_EQ(tiling.label(tiling.tile(7)), "row 2, column 3 \u2014 page 7 of 12");
}

TEST(Tiling, AHugeLayoutIsNotPrintable) {
    // 55556 columns by 39683 rows make about 2.2 thousand million sheets, more than a signed
    // 32-bit count can hold. Such a layout can still be built and counted; it just isn't
    // printable.
    const Tiling tiling(1e7, 1e7, Paper::a4);
    EXPECT_FALSE(tiling.printable());
    EXPECT_GT(tiling.count(), most_tiles);
}

TEST(Tiling, NoSuchSheet) {
    const Tiling tiling(600, 700, Paper::a4);
    // The grid is four columns by three rows, so each call is one step outside: numbers run from 1
    // to 12.
    EXPECT_THROW(tiling.tile(0), std::out_of_range);
    EXPECT_THROW(tiling.tile(13), std::out_of_range);
    EXPECT_THROW(tiling.tile(4, 1), std::out_of_range);
    EXPECT_THROW(tiling.tile(1, 5), std::out_of_range);
}

TEST(Tiling, RefusesAnEmptyOrEndlessLayout) {
    EXPECT_THROW(Tiling(0, 100, Paper::a4), std::invalid_argument);
    EXPECT_THROW(Tiling(100, -1, Paper::a4), std::invalid_argument);
    // NaN compares false with everything, so a plain test for width <= 0 would let it through.
    EXPECT_THROW(Tiling(std::nan(""), 100, Paper::a4), std::invalid_argument);
    EXPECT_THROW(Tiling(100, std::numeric_limits<double>::infinity(), Paper::a4),
                 std::invalid_argument);
}

} // namespace
} // namespace dir5
