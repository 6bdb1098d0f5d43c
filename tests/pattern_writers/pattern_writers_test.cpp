// The sail pattern's DXF and SVG: the start-up design's files byte for byte, each label once,
// and their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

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
    // Binary mode keeps the platform from translating line ends, so the comparison really is byte
    // for byte.
    std::ifstream in(std::string(DIR5_TEST_DATA) + "/pattern/" + name, std::ios::binary);
    // A value-returning function can't use an ASSERT macro, so a file that won't open is recorded
    // here by name and the empty result then fails the caller's comparison as well.
    EXPECT_TRUE(in) << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(PatternNumber, WritesMicrometresWithAPointAndNoNegativeZero) {
    EXPECT_EQ(pattern_number(1500), "1500.000");
    EXPECT_EQ(pattern_number(1060.69821219528), "1060.698");
    EXPECT_EQ(pattern_number(-5.3073372946), "-5.307");
    // Rounding -0.0002 to three decimals gives zero, and plain formatting would keep the minus
    // sign as "-0.000". The sign has to go once the rounded digits are all zero, yet stay on
    // -5.307 above.
    EXPECT_EQ(pattern_number(-0.0002), "0.000");
}

struct GoldenCase {
    std::string name;
    ExporterId id;
    // Both writers share this signature, which lets one test body serve the two formats.
    void (*write)(const SailPattern&, std::ostream&);
    std::string file;
};

class PatternGolden : public ::testing::TestWithParam<GoldenCase> {};

// The start-up design with the default allowances, 10 mm at the seams and 15 mm at the hems,
// under either separator.
TEST_P(PatternGolden, TheStartUpDesignWritesItsReviewedFile) {
    const GoldenCase& c = GetParam();
    const std::string expected = golden(c.file);
    // The separator changes how the design's letters are typed and shown. The files must not
    // follow it, so both passes compare with the same expected bytes.
    for (char separator : {'.', ','}) {
        StartedDesign d(separator);
        std::ostringstream out;
        c.write(build_sail_pattern(d.design.state()), out);
        EXPECT_EQ(out.str(), expected) << separator;
        // The same design goes out a second time through the exporter table. The row must
        // therefore build the pattern with the same default allowances and add nothing of its own
        // to the writer's text.
        EXPECT_EQ(export_text(exporter(c.id), d.design.state()), expected) << separator;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PatternGolden,
    ::testing::Values(GoldenCase{"dxf", ExporterId::pattern_dxf, write_pattern_dxf, "startup.dxf"},
                      GoldenCase{"svg", ExporterId::pattern_svg, write_pattern_svg, "startup.svg"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// How often `needle` stands in `text`.
int occurrences(const std::string& text, const std::string& needle) {
    int count = 0;
    // The search resumes after the whole match, so matches never overlap: a newline that ends one
    // match cannot also begin the next. The needle must not be empty, or the position would never
    // advance.
    for (size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}

struct LabelCase {
    std::string name;
    bool one_piece;
    int texts; // the labels of the 12 A and twice 6 B marks, and three words on each piece
};

class PatternLabels : public ::testing::TestWithParam<LabelCase> {};

// Each bridle mark's label is written once, in the DXF and the SVG alike, whatever the layout:
// A1 and A12 once on the centre line, B1 and B6 once on each wing.
TEST_P(PatternLabels, EachMarkIsLabelledOnceInEitherFile) {
    const LabelCase& c = GetParam();
    StartedDesign d;
    // The usual 10 mm and 15 mm allowances are spelled out because the one-piece flag can only be
    // given along with them.
    const SailPattern pattern = build_sail_pattern(
        d.design.state(), {Decimal::from_int(10), Decimal::from_int(15), c.one_piece});
    std::ostringstream dxf, svg;
    write_pattern_dxf(pattern, dxf);
    write_pattern_svg(pattern, svg);
    for (const auto& [label, count] :
         {std::pair{"A1", 1}, std::pair{"A12", 1}, std::pair{"B1", 2}, std::pair{"B6", 2}}) {
        // In DXF a group code and its value stand on separate lines, and code 1 carries a text's
        // string. The newline after the label matters: without it "A1" would also be found in A10,
        // A11 and A12. The closing tag does the same for the SVG below.
        EXPECT_EQ(occurrences(dxf.str(), std::string("\n  1\n") + label + "\n"), count) << label;
        EXPECT_EQ(occurrences(svg.str(), std::string(">") + label + "</text>"), count) << label;
    }
    // The four labels above are only samples. Counting all the text entities also catches a stray
    // or doubled label among the other marks, or among the words on a piece.
    EXPECT_EQ(occurrences(dxf.str(), "\n  0\nTEXT\n"), c.texts);
    EXPECT_EQ(occurrences(svg.str(), "<text "), c.texts);
}

// The header's $HANDSEED is one past the last handle the drawing gives out.
TEST_P(PatternLabels, TheHandleSeedFollowsTheLastEntity) {
    StartedDesign d;
    const SailPattern pattern = build_sail_pattern(
        d.design.state(), {Decimal::from_int(10), Decimal::from_int(15), GetParam().one_piece});
    std::ostringstream dxf;
    write_pattern_dxf(pattern, dxf);
    std::istringstream in(dxf.str());
    std::string code, value;
    unsigned seed = 0, last = 0;
    bool seed_next = false;
    // DXF is a sequence of line pairs, so code and value are read together; reading a single line
    // would swap their roles for the rest of the file. The codes compared below include their
    // leading blanks.
    while (std::getline(in, code) && std::getline(in, value)) {
        if (code == "  9") {
            // Each header variable name sets or clears the flag, so only the handle that follows
            // $HANDSEED is taken as the seed. Handles under other variables or on entities count
            // as given out.
            seed_next = value == "$HANDSEED";
        } else if (code == "  5") {
            // Handles are written in hexadecimal: "1F" is 31, and the handle after it is "20".
            const unsigned handle = static_cast<unsigned>(std::stoul(value, nullptr, 16));
            if (seed_next) {
                seed = handle;
                seed_next = false;
            } else {
                // The highest handle is kept rather than the latest one read, so the check does
                // not depend on the order in which handles appear in the file.
                last = std::max(last, handle);
            }
        }
    }
    // Without a single handle in the file, last would stay 0 and a seed of 1 would pass the
    // comparison below.
    ASSERT_GT(last, 0u);
    EXPECT_EQ(seed, last + 1);
}

// Either layout has 12 A labels and 2 x 6 B labels, 24 in all. Three pieces add 3 x 3 words,
// giving 33; one piece adds 3, giving 27.
INSTANTIATE_TEST_SUITE_P(Layouts, PatternLabels,
                         ::testing::Values(LabelCase{"three_pieces", false, 33},
                                           LabelCase{"one_piece", true, 27}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             return info.param.name;
                         });

TEST(PatternRows, AreOutputsOfTheBatchModeThatMayGoToStandardOutput) {
    const Exporter* dxf = find_exporter("--pattern-dxf");
    const Exporter* svg = find_exporter("--pattern-svg");
    // These two must be fatal, since the rows are dereferenced below.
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
    // G becomes 4000 mm while the wing's other two edges, the root and F, are 1500 mm each.
    // Together they reach only 3000 mm, so no triangle exists.
    state.planform.G.text = "400.00";
    EXPECT_THROW(export_text(exporter(ExporterId::pattern_dxf), state), ArithmeticFailure);
    EXPECT_THROW(export_text(exporter(ExporterId::pattern_svg), state), ArithmeticFailure);
}

// The allowances and the layout the builder chose travel with the design to the writer.
TEST(PatternRows, WriteTheLayoutAndAllowancesOfTheDesign) {
    StartedDesign d;
    // The current allowances are copied and only the sail's part is replaced, so whatever else
    // they hold goes back unchanged.
    CutAllowances allowances = d.design.state().cut_allowances;
    allowances.sail = {Decimal::from_int(0), Decimal::from_int(0), true};
    d.design.set_cut_allowances(allowances);
    const std::string svg = export_text(exporter(ExporterId::pattern_svg), d.design.state());
    // One piece 10 + 2 x 1060.698 + 750 + 10 wide, 10 + 1500 + 10 high.
    EXPECT_NE(svg.find("width=\"2891.396mm\" height=\"1520.000mm\" viewBox=\"0 0 2891.396 "
                       "1520.000\""),
              std::string::npos);
    EXPECT_NE(svg.find("<g id=\"sail\">"), std::string::npos);
    // A piece's name becomes its group id with a hyphen for the blank. The panel's absence shows
    // that the one-piece layout replaced the three pieces rather than joining them.
    EXPECT_EQ(svg.find("<g id=\"centre-panel\">"), std::string::npos);
}

// The files are written for a layout of up to 1 km a side; a larger one is refused before a
// byte is written, in either unit, whichever side is too long.
struct BoundCase {
    std::string name;
    std::string size;  // A, in cm, as typed
    WorkshopUnit unit; // the drawing's unit
    double width_mm;   // the layout's width set over the built one, or 0 to keep it
    double height_mm;  // likewise its height
    bool written;
};

// GoogleTest finds this overload by the argument's namespace, so it has to stay in the same one as
// BoundCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

class PatternFileBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(PatternFileBound, ALayoutOverOneKilometreIsRefusedWithNothingWritten) {
    const BoundCase& c = GetParam();
    StartedDesign d;
    d.type(FieldId::A, c.size);
    SailPattern pattern = build_sail_pattern(d.design.state());
    // The unit is set on the finished pattern, so a size has the same millimetre dimensions
    // whichever unit is tested.
    pattern.unit = c.unit;
    // Overriding a side after the build puts the layout exactly on the limit or a micrometre past
    // it, which no typed size has to hit. The pieces themselves keep their built size.
    if (c.width_mm > 0) {
        pattern.width = c.width_mm;
    }
    if (c.height_mm > 0) {
        pattern.height = c.height_mm;
    }
    for (auto write : {&write_pattern_dxf, &write_pattern_svg}) {
        // A fresh stream for each writer keeps the first one's output from hiding a partial write
        // by the second.
        std::ostringstream out;
        if (c.written) {
            EXPECT_NO_THROW(write(pattern, out));
            EXPECT_FALSE(out.str().empty());
            continue;
        }
        try {
            write(pattern, out);
            ADD_FAILURE() << "written";
        } catch (const ArithmeticFailure& failure) {
            EXPECT_STREQ(failure.what(), "the sail pattern is larger than 1 km, the largest "
                                         "drawing a viewer or a CAD program opens");
        }
        // The size must be checked before the header goes out; a check made midway would leave a
        // truncated drawing in the stream.
        EXPECT_EQ(out.str(), "");
    }
}

// The typed sizes lie close on either side of the limit: 999398.918 mm passes and 1001313.182 mm
// does not. The inch cases show that the limit is on the real size, not on the number written:
// 1001313.182 mm is only about 39422 inches and must still be refused. Exactly 1000000 mm is
// allowed. Width and height are exceeded separately, so a check of one side alone would fail.
INSTANTIATE_TEST_SUITE_P(Layouts, PatternFileBound,
                         ::testing::Values(
                             // 999398.918 mm wide, 522069.384 mm high.
                             BoundCase{.name = "A52200_in_mm",
                                       .size = "52200",
                                       .unit = WorkshopUnit::cm,
                                       .width_mm = 0,
                                       .height_mm = 0,
                                       .written = true},
                             BoundCase{.name = "A52200_in_inches",
                                       .size = "52200",
                                       .unit = WorkshopUnit::in,
                                       .width_mm = 0,
                                       .height_mm = 0,
                                       .written = true},
                             // 1001313.182 mm wide.
                             BoundCase{.name = "A52300_in_mm",
                                       .size = "52300",
                                       .unit = WorkshopUnit::mm,
                                       .width_mm = 0,
                                       .height_mm = 0,
                                       .written = false},
                             BoundCase{.name = "A52300_in_inches",
                                       .size = "52300",
                                       .unit = WorkshopUnit::in,
                                       .width_mm = 0,
                                       .height_mm = 0,
                                       .written = false},
                             BoundCase{.name = "A99999999_in_mm",
                                       .size = "99999999",
                                       .unit = WorkshopUnit::cm,
                                       .width_mm = 0,
                                       .height_mm = 0,
                                       .written = false},
                             BoundCase{.name = "exactly_1_km_wide",
                                       .size = "150",
                                       .unit = WorkshopUnit::cm,
                                       .width_mm = 1000000,
                                       .height_mm = 0,
                                       .written = true},
                             BoundCase{.name = "a_micrometre_too_wide",
                                       .size = "150",
                                       .unit = WorkshopUnit::cm,
                                       .width_mm = 1000000.001,
                                       .height_mm = 0,
                                       .written = false},
                             BoundCase{.name = "a_micrometre_too_high",
                                       .size = "150",
                                       .unit = WorkshopUnit::cm,
                                       .width_mm = 0,
                                       .height_mm = 1000000.001,
                                       .written = false}),
                         [](const auto& info) { return info.param.name; });

// Through the exporter table, as the File menu, the pattern window and the batch mode write
// them: the row's failure says that the design cannot be rendered, and why.
TEST(PatternFileBound, TheRowsSayWhyNothingWasWritten) {
    StartedDesign d;
    d.type(FieldId::A, "52300");
    for (ExporterId id : {ExporterId::pattern_dxf, ExporterId::pattern_svg}) {
        const std::string target = ::testing::TempDir() + "/bound_never_written";
        // The row reports the refusal as a returned value instead of letting the writer's
        // exception through, and puts its own words before the writer's message.
        std::optional<RowFailure> failure = write_row(exporter(id), d.design.state(), {}, target);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->stage, RowFailure::Stage::design);
        EXPECT_EQ(failure->message, "this design cannot be rendered: the sail pattern is larger "
                                    "than 1 km, the largest drawing a viewer or a CAD program "
                                    "opens");
        // Nothing may exist at the target, not even an empty file, so the design has to be
        // rendered before the target is created.
        EXPECT_FALSE(std::ifstream(target).good());
    }
}

} // namespace
} // namespace dir5
