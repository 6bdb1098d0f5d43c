// The trim table: deviations, bands and suggestions for measured lines.
#include <gtest/gtest.h>

#include "model/trim_table.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

Decimal d(const char* text) {
    return Decimal::parse_or_fail(text, '.');
}
std::optional<Decimal> side(const char* text) {
    return *text == '\0' ? std::nullopt : std::optional<Decimal>(d(text));
}
std::string shown(const std::optional<Decimal>& value) {
    return value ? value->format(DecimalFormat::two_decimals, '.') : "-";
}
char band_letter(TrimBand band) {
    return band == TrimBand::plain ? 'p' : band == TrimBand::yellow ? 'y' : 'r';
}

TEST(TrimBand, DefaultBandsSplitAtHalfAndWholeCentimetre) {
    struct Case {
        const char* deviation;
        TrimBand band;
    };
    const Case cases[] = {
        {"0", TrimBand::plain},     {"0.5", TrimBand::plain},    {"-0.5", TrimBand::plain},
        {"0.51", TrimBand::yellow}, {"-0.51", TrimBand::yellow}, {"1.0", TrimBand::yellow},
        {"-1", TrimBand::yellow},   {"1.01", TrimBand::red},     {"-1.01", TrimBand::red},
        {"12.5", TrimBand::red},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trim_band(d(c.deviation), TrimBands{}), c.band) << c.deviation;
    }
}

TEST(TrimBand, TheBuilderSetsTheBands) {
    const TrimBands tight{d("0.2"), d("0.3")};
    EXPECT_EQ(trim_band(d("0.2"), tight), TrimBand::plain);
    EXPECT_EQ(trim_band(d("-0.25"), tight), TrimBand::yellow);
    EXPECT_EQ(trim_band(d("0.31"), tight), TrimBand::red);
}

struct RowCase {
    const char* name;
    const char* left;
    const char* right;
    // left - design, right - design, left - right, and their bands
    const char* left_deviation;
    const char* right_deviation;
    const char* left_right;
    const char* bands;
    const char* suggestion;
};

TEST(TrimTable, DeviationsBandsAndSuggestionsOfEachLine) {
    // Design A5 is 184.44 cm; measured at 5 daN.
    const RowCase cases[] = {
        {"as cut", "184.44", "184.44", "0.00", "0.00", "0.00", "ppp", ""},
        {"within half a cm", "184.94", "183.94", "0.50", "-0.50", "1.00", "ppy", ""},
        {"left grew", "185.64", "184.44", "1.20", "0.00", "1.20", "rpr",
         "shorten A5 left by 1.20 cm (measured at 5 daN)"},
        {"both off", "184.00", "185.10", "-0.44", "0.66", "-1.10", "pyr",
         "shorten A5 right by 0.66 cm (measured at 5 daN)"},
        {"one long one short", "183.24", "185.05", "-1.20", "0.61", "-1.81", "ryr",
         "lengthen A5 left by 1.20 cm; shorten A5 right by 0.61 cm (measured at 5 daN)"},
        {"right only", "", "183.74", "-", "-0.70", "-", "pyp",
         "lengthen A5 right by 0.70 cm (measured at 5 daN)"},
        {"not measured", "", "", "-", "-", "-", "ppp", ""},
    };
    const std::vector<DesignLine> design = {{"A5", d("184.44")}};
    for (const RowCase& c : cases) {
        TrimSession session;
        session.tension = d("5");
        session.lines = {{"A5", side(c.left), side(c.right)}};
        const TrimTable table = trim_table(design, session, TrimBands{});
        ASSERT_EQ(table.rows.size(), 1u) << c.name;
        const TrimRow& row = table.rows[0];
        EXPECT_EQ(row.line, "A5");
        EXPECT_EQ(shown(row.design), "184.44");
        EXPECT_EQ(shown(row.left_deviation), c.left_deviation) << c.name;
        EXPECT_EQ(shown(row.right_deviation), c.right_deviation) << c.name;
        EXPECT_EQ(shown(row.left_right), c.left_right) << c.name;
        const std::string bands{band_letter(row.left_band), band_letter(row.right_band),
                                band_letter(row.left_right_band)};
        EXPECT_EQ(bands, c.bands) << c.name;
        EXPECT_EQ(row.suggestion, c.suggestion) << c.name;
        EXPECT_EQ(table.any_red(), std::string(c.bands).find('r') != std::string::npos) << c.name;
    }
}

TEST(TrimTable, ExactDecimalsAndNoTensionNamedWhenNoneIsGiven) {
    TrimSession session;
    session.lines = {{"B6", d("124.13"), d("123.02")}};
    const TrimTable table = trim_table({{"B6", d("124.08")}}, session, TrimBands{});
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].left_deviation->plain('.'), "0.05");
    EXPECT_EQ(table.rows[0].right_deviation->plain('.'), "-1.06");
    EXPECT_EQ(table.rows[0].left_right->plain('.'), "1.11");
    EXPECT_EQ(table.rows[0].suggestion, "lengthen B6 right by 1.06 cm");
}

TEST(TrimTable, MeasuredLinesThatAreNoLineOfTheDesignAreNamed) {
    TrimSession session;
    session.lines = {{"A13", d("1"), d("1")}, {"A1", d("177.33"), d("177.33")}, {"C1", d("2"), {}}};
    const TrimTable table = trim_table({{"A1", d("177.33")}, {"A2", d("184.83")}}, session, {});
    EXPECT_EQ(table.unknown, (std::vector<std::string>{"A13", "C1"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].line, "A2");
    EXPECT_FALSE(table.rows[1].left);
    EXPECT_FALSE(table.any_red());
}

TEST(TrimTable, StandardBridlingGivesTheEighteenLinesAtTheirLengths) {
    testing::StartedDesign started;
    const std::vector<DesignLine> lines = design_lines(started.design.state());
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0].line, "A1");
    EXPECT_EQ(shown(lines[0].length), "177.33");
    EXPECT_EQ(lines[4].line, "A5");
    EXPECT_EQ(shown(lines[4].length), "184.44");
    EXPECT_EQ(lines[17].line, "B6");
    EXPECT_EQ(shown(lines[17].length), "124.08");
}

TEST(TrimTable, CascadeBridlingGivesThePrimariesAmongItsLines) {
    testing::StartedDesign started;
    started.design.set_bridling(1);
    const std::vector<DesignLine> lines = design_lines(started.design.state());
    bool primary = false;
    for (const DesignLine& line : lines) {
        if (line.line.find('+') != std::string::npos) {
            primary = true;
            EXPECT_EQ(shown(line.length), "97.83") << line.line;
        }
    }
    EXPECT_TRUE(primary);
}

} // namespace
} // namespace dir5
