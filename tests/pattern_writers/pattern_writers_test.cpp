// The sail pattern's DXF and SVG: the start-up design's files byte for byte, and their rows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "exporters/exporter_table.h"
#include "model/arithmetic_failure.h"
#include "pattern_writers/dxf_writer.h"
#include "pattern_writers/pattern_number.h"
#include "pattern_writers/svg_writer.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

std::string golden(const std::string& name) {
    std::ifstream in(std::string(DIR5_TEST_DATA) + "/pattern/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(PatternNumber, WritesMicrometresWithAPointAndNoNegativeZero) {
    EXPECT_EQ(pattern_number(1500), "1500.000");
    EXPECT_EQ(pattern_number(1060.69821219528), "1060.698");
    EXPECT_EQ(pattern_number(-5.3073372946), "-5.307");
    EXPECT_EQ(pattern_number(-0.0002), "0.000");
}

struct GoldenCase {
    std::string name;
    ExporterId id;
    void (*write)(const SailPattern&, std::ostream&);
    std::string file;
};

class PatternGolden : public ::testing::TestWithParam<GoldenCase> {};

// The start-up design with the default allowances, 10 mm at the seams and 15 mm at the hems,
// under either separator.
TEST_P(PatternGolden, TheStartUpDesignWritesItsReviewedFile) {
    const GoldenCase& c = GetParam();
    const std::string expected = golden(c.file);
    for (char separator : {'.', ','}) {
        StartedDesign d(separator);
        std::ostringstream out;
        c.write(build_sail_pattern(d.design.state()), out);
        EXPECT_EQ(out.str(), expected) << separator;
        EXPECT_EQ(export_text(exporter(c.id), d.design.state()), expected) << separator;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PatternGolden,
    ::testing::Values(GoldenCase{"dxf", ExporterId::pattern_dxf, write_pattern_dxf, "startup.dxf"},
                      GoldenCase{"svg", ExporterId::pattern_svg, write_pattern_svg, "startup.svg"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

TEST(PatternRows, AreOutputsOfTheBatchModeThatMayGoToStandardOutput) {
    const Exporter* dxf = find_exporter("--pattern-dxf");
    const Exporter* svg = find_exporter("--pattern-svg");
    ASSERT_NE(dxf, nullptr);
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(dxf->id, ExporterId::pattern_dxf);
    EXPECT_EQ(svg->id, ExporterId::pattern_svg);
    EXPECT_TRUE(dxf->to_standard_output);
    EXPECT_TRUE(svg->to_standard_output);
    EXPECT_FALSE(dxf->needs_window_library);
    EXPECT_STREQ(dxf->menu_name, "pattern_dxf_export");
    EXPECT_STREQ(svg->menu_name, "pattern_svg_export");
}

TEST(PatternRows, ADesignWhoseWingCannotCloseWritesNothing) {
    StartedDesign d;
    DesignState state = d.design.state();
    state.planform.G.text = "400.00";
    EXPECT_THROW(export_text(exporter(ExporterId::pattern_dxf), state), ArithmeticFailure);
    EXPECT_THROW(export_text(exporter(ExporterId::pattern_svg), state), ArithmeticFailure);
}

// The allowances and the layout the builder chose travel with the design to the writer.
TEST(PatternRows, WriteTheLayoutAndAllowancesOfTheDesign) {
    StartedDesign d;
    CutAllowances allowances = d.design.state().cut_allowances;
    allowances.sail = {Decimal::from_int(0), Decimal::from_int(0), true};
    d.design.set_cut_allowances(allowances);
    const std::string svg = export_text(exporter(ExporterId::pattern_svg), d.design.state());
    // One piece 10 + 2 x 1060.698 + 750 + 10 wide, 10 + 1500 + 10 high.
    EXPECT_NE(svg.find("width=\"2891.396mm\" height=\"1520.000mm\" viewBox=\"0 0 2891.396 "
                       "1520.000\""),
              std::string::npos);
    EXPECT_NE(svg.find("<g id=\"sail\">"), std::string::npos);
    EXPECT_EQ(svg.find("<g id=\"centre-panel\">"), std::string::npos);
}

} // namespace
} // namespace dir5
