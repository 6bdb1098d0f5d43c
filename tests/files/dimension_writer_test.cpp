// The dimension file as the export writes it, under both decimal separators.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "files/dimension_writer.h"
#include "model/arithmetic_failure.h"
#include "model/cascade_solver.h"
#include "tests/files/file_helpers.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::line_of;
using testing::StartedDesign;

// Exports designs to memory and checks the text line by line, since the file's layout is fixed by
// line number. The parameterised tests start from the start-up design under "." or ",", change it
// by typing, by selecting a bridling or by restoring an edited state, and export again. Expected
// texts pass through the fixture's local() so that one literal serves both separators. The failure
// test edits a copy of the state directly and hands it to the writer.
class DimensionWriterTest : public ::testing::TestWithParam<char> {};

INSTANTIATE_TEST_SUITE_P(Separators, DimensionWriterTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

std::string exported(const Design& design) {
    std::ostringstream out;
    write_dimension_file(design.state(), out);
    return out.str();
}

TEST_P(DimensionWriterTest, StartUpDesignGivesTheGoldenFile) {
    StartedDesign d(GetParam());
    std::string file = exported(d.design);
    EXPECT_EQ(file, testing::startup_file(GetParam()));
    EXPECT_EQ(file, dimension_file_text(d.design.state()));
}

TEST_P(DimensionWriterTest, StandardSectionKeepsTheStoredLengthsInCascadeBridling) {
    StartedDesign d(GetParam());
    d.type(FieldId::A, "200.00");
    std::string standard = exported(d.design);
    d.design.select_bridling(1);
    d.design.paint();
    std::string cascade = exported(d.design);
    // The length fields now show the secondaries; the standard section does not follow them.
    ASSERT_NE(d.text(A_length_id(2)), d.local("246.24"));
    // These are all 75 lines of the file, so selecting the bridling must change none of them, the
    // cascade section included.
    for (int n = 1; n <= 75; ++n) {
        EXPECT_EQ(line_of(cascade, n), line_of(standard, n)) << "line " << n;
    }
    EXPECT_EQ(line_of(cascade, 35), d.local("A3 =\t246.24\t brake line = \t0"));
    // The cascade section gives the lengths as the fields show them, A1 included.
    EXPECT_EQ(line_of(cascade, 56),
              "A secondary1 =\t" + d.text(A_length_id(0)) + "\t brake line = \t0");
    // The same line again, now against the length computed from the state, so the field and the
    // computation have to agree.
    EXPECT_EQ(line_of(cascade, 56), "A secondary1 =\t" +
                                        d.design.format(cascade_A1_length(d.design.state())) +
                                        "\t brake line = \t0");
    EXPECT_EQ(line_of(cascade, 67),
              "A secondary12 =\t" + d.text(A_length_id(11)) + "\t brake line = \t1");
    EXPECT_EQ(line_of(cascade, 75),
              "B secondary6 =\t" + d.text(B_length_id(5)) + "\t brake line = \t1");
}

TEST_P(DimensionWriterTest, FieldTextsAreFormattedAgainOrWrittenAsTheyStand) {
    StartedDesign d(GetParam());
    // A copy is edited; the design changes only when restore() takes it back.
    DesignState s = d.design.state();
    s.planform.B.text = "Text1";
    s.planform.C.text = d.local("106.075");
    s.planform.D.text = "7";
    s.planform.surface.text = d.local("2.7");
    s.bridles.A_pri.text = "";
    s.bridles.A_std[0] = 0;
    s.bridles.Check_brake_A[0].value = 1;
    d.design.restore(s);
    std::string file = exported(d.design);
    EXPECT_EQ(line_of(file, 9), "B =\tText1");
    EXPECT_EQ(line_of(file, 10), d.local("C =\t106.08"));
    EXPECT_EQ(line_of(file, 11), d.local("D =\t7.00"));
    EXPECT_EQ(line_of(file, 24), d.local("Reda ZevoVove surface : 2.70 meter square"));
    EXPECT_EQ(line_of(file, 55), "A primary =\t");
    // A stored length of 0 is still written, as 0.00, whereas the empty text above leaves nothing
    // after the tab.
    EXPECT_EQ(line_of(file, 33), d.local("A1 =\t0.00\t brake line = \t1"));
    // The one check set for A[0] shows on two lines, A1 and A secondary1.
    EXPECT_EQ(line_of(file, 56).back(), '1');
}

TEST(DimensionWriterFailureTest, AValueThatCannotBeComputedWritesNothingAndIsNamed) {
    struct Case {
        const char* name;
        std::function<void(DesignState&)> spoil;
        const char* message;
    };
    // Indexes count from 0 and names from 1, so A_std[2] is reported as A3 and sec[4] as B
    // secondary5.
    const Case cases[] = {
        {"T not a number", [](DesignState& s) { s.planform.T.text = "Text1"; },
         "A secondary1 cannot be written: T is Text1"},
        {"a standard length beyond the arithmetic",
         [](DesignState& s) { s.bridles.A_std[2] = 1e30; },
         "A3 1e+30 cannot be written with two decimals"},
        {"a secondary that is no number",
         [](DesignState& s) { s.solution.B.sec[4] = std::nan(""); },
         "B secondary5 nan cannot be written with two decimals"},
    };
    for (const Case& c : cases) {
        StartedDesign d;
        DesignState state = d.design.state();
        c.spoil(state);
        std::ostringstream out;
        try {
            write_dimension_file(state, out);
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": written";
        } catch (const ArithmeticFailure& failure) {
            EXPECT_STREQ(failure.what(), c.message) << c.name;
        }
        // B secondary5 comes next to last in the file, so an empty stream here means the writer
        // formats everything before it sends the first byte.
        EXPECT_TRUE(out.str().empty()) << c.name;
    }
}

} // namespace
} // namespace dir5
