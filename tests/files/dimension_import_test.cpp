// The import of a file whose values the design cannot take: it stops at that value, and what
// the file says after it is never shown; and of a file that starts with a byte-order mark.
#include <gtest/gtest.h>

#include "files/dimension_reader.h"
#include "tests/files/file_helpers.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::RecordingSink;
using testing::StartedDesign;
using testing::with_line;

using Messages = std::vector<std::string>;

struct UntakenCase {
    const char* name;
    const char* earlier_A; // the size of the earlier import, whose B is 9999999999.99
    std::vector<std::pair<int, std::string>> lines;
    Messages messages;
};

const UntakenCase untaken_cases[] = {
    // At a shown A of 0.01 for 0.005 the earlier B would double: the size is not taken, and
    // neither the error of line 10 nor the fatal line 40 is shown.
    {"Size",
     "150.00",
     {{8, "A =\t0.005"}, {10, "C =\tabc"}, {40, "X8 =\t183.53\t brake line = \t0"}},
     {"error line 8 : number too large"}},
    // The size's own line error comes first: the reference size in force, 0.005, shows as
    // 0.01, at which the earlier B would double again.
    {"SizeAfterItsLineError",
     "0.005",
     {{8, "A =\tabc"}, {10, "C =\tabc"}},
     {"error line 8 : expected numeric value", "error line 8 : number too large"}},
    // 0.0149 shows as 0.01: A4 at the reference size would be 1.49 times longer than a field
    // holds. The earlier line's error is shown, the later ones and A4's own flag are not.
    {"Length",
     "150.00",
     {{8, "A =\t0.0149"},
      {9, "B =\t75.00"},
      {10, "C =\tabc"},
      {36, "A4 =\t9999999999.99\t brake line = "},
      {40, "A8 =\t183.53\t brake line = \t2"}},
     {"error line 10 : expected numeric value", "error line 36 : number too large"}},
};

class UntakenValueTest : public ::testing::TestWithParam<UntakenCase> {};

INSTANTIATE_TEST_SUITE_P(Files, UntakenValueTest, ::testing::ValuesIn(untaken_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(UntakenValueTest, StopsAtThatValueAndShowsNothingAfterIt) {
    const UntakenCase& c = GetParam();
    StartedDesign d;
    std::string earlier =
        with_line(testing::startup_file('.'), 8, std::string("A =\t") + c.earlier_A);
    earlier = with_line(earlier, 9, "B =\t9999999999.99");
    RecordingSink setup;
    ASSERT_EQ(import_dimension_text(earlier, d.design, setup).outcome, ImportOutcome::complete);
    ASSERT_EQ(setup.shown, Messages{});

    std::string file = testing::startup_file('.');
    for (const auto& [n, text] : c.lines) {
        file = with_line(file, n, text);
    }
    const DesignState before = d.design.state();
    RecordingSink sink;
    const ImportResult result = import_dimension_text(file, d.design, sink);
    EXPECT_EQ(result.outcome, ImportOutcome::stopped);
    EXPECT_EQ(sink.shown, c.messages);
    EXPECT_EQ(result.messages, static_cast<int>(c.messages.size()));
    EXPECT_EQ(d.design.state(), before);
}

// A file that an editor saved with the UTF-8 byte-order mark before its header is imported
// without a word, into the same design as the file without it.
TEST(ByteOrderMarkTest, IsPassedOverWithoutAWord) {
    const std::string file = with_line(testing::startup_file(','), 8, "A =\t210,00");
    StartedDesign plain(',');
    StartedDesign marked(',');
    RecordingSink sink;
    ASSERT_TRUE(import_dimension_text(file, plain.design, sink).clean());
    EXPECT_TRUE(import_dimension_text("\xEF\xBB\xBF" + file, marked.design, sink).clean());
    EXPECT_EQ(sink.shown, Messages{});
    EXPECT_EQ(marked.text(FieldId::A), "210,00");
    EXPECT_EQ(marked.design.state(), plain.design.state());
}

} // namespace
} // namespace dir5
