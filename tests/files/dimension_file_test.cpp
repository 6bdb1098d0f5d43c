// Reading a dimension file into its values and messages, with no design anywhere: what each
// line gives, what a line error costs, where a reading stops and what it read until then.
#include <gtest/gtest.h>

#include "files/dimension_reader.h"
#include "tests/files/file_helpers.h"

namespace dir5 {
namespace {

using testing::with_line;

Decimal number(const char* dotted) {
    return Decimal::parse_or_fail(dotted, '.');
}

class ReadingTest : public ::testing::TestWithParam<char> {
protected:
    // A line written with "." as the file of this separator writes it.
    std::string local(std::string text) const {
        for (char& c : text) {
            c = c == '.' ? GetParam() : c;
        }
        return text;
    }
    std::string start_up() const { return testing::startup_file(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Separators, ReadingTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

TEST_P(ReadingTest, TheStartUpFileGivesEveryValueAtItsOwnPrecision) {
    const DimensionFile file =
        read_dimension_file(with_line(start_up(), 10, local("C =\t106.0749")));
    EXPECT_EQ(file.reading, DimensionFile::Reading::complete);
    EXPECT_EQ(file.messages, std::vector<LineMessage>{});
    EXPECT_FALSE(file.end.has_value());
    const DimensionValues& v = file.values;
    EXPECT_EQ(v.extent, DimensionValues::Extent::whole);
    const char* planform[14] = {"150",   "75",    "106.0749", "106.07", "43.93", "150", "114.81",
                                "13.05", "93.02", "3.3",      "15",     "12.45", "5.4", "6"};
    for (std::size_t k = 0; k < 14; ++k) {
        ASSERT_TRUE(v.planform[k].has_value()) << k;
        EXPECT_EQ(*v.planform[k], number(planform[k])) << k;
    }
    EXPECT_EQ(v.A_A, number("12.5"));
    EXPECT_EQ(v.B_B, number("25"));
    EXPECT_EQ(v.A_lines[0].length, number("177.33"));
    EXPECT_EQ(v.A_lines[11].length, number("161.33"));
    EXPECT_EQ(v.B_lines[5].length, number("124.08"));
    EXPECT_EQ(v.A_lines[9].brake, 0);
    EXPECT_EQ(v.A_lines[10].brake, 1);
    EXPECT_EQ(v.B_lines[3].brake, 0);
    EXPECT_EQ(v.B_lines[4].brake, 1);
}

// Each line error costs the value of its line, and its message keeps the line's number.
TEST_P(ReadingTest, ALineErrorCostsOnlyItsValue) {
    std::string text = start_up();
    text = with_line(text, 8, "A =\t0.004");
    text = with_line(text, 9, local("B = 75.00"));
    text = with_line(text, 29, local("X_B spacing =\t25.00"));
    text = with_line(text, 34, local("A2 = 184.83  brake line =  0"));
    text = with_line(text, 35, local("A3 =\t184.68"));
    text = with_line(text, 38, local("A6 =\t190.00\t brake line = \t2"));
    text = with_line(text, 39, local("A7 =\t180.00\t brake line = "));
    const DimensionFile file = read_dimension_file(text);
    EXPECT_EQ(file.reading, DimensionFile::Reading::complete);
    EXPECT_EQ(file.messages,
              (std::vector<LineMessage>{
                  {8, "error line 8 : expected positive value (0.004 is 0.00 with two decimals)"},
                  {9, "error line 9 : expected TAB between fields"},
                  {29, "error line 29 : expected B = string"},
                  {35, "error line 35 : expected  TAB between fields"},
                  {38, "error line 38 : expected  0 or 1 for brake value"},
                  {39, "error line 39 : expected  TAB between fields"}}));
    const DimensionValues& v = file.values;
    EXPECT_EQ(v.extent, DimensionValues::Extent::whole);
    EXPECT_FALSE(v.planform[0].has_value());
    EXPECT_FALSE(v.planform[1].has_value());
    EXPECT_EQ(v.planform[2], number("106.07"));
    EXPECT_EQ(v.A_A, number("12.5"));
    EXPECT_FALSE(v.B_B.has_value());
    // Passed over without a message, and with one: neither length nor brake.
    EXPECT_FALSE(v.A_lines[1].length.has_value());
    EXPECT_FALSE(v.A_lines[1].brake.has_value());
    EXPECT_FALSE(v.A_lines[2].length.has_value());
    EXPECT_FALSE(v.A_lines[2].brake.has_value());
    // A wrong or missing flag costs the flag, not the length.
    EXPECT_EQ(v.A_lines[5].length, number("190"));
    EXPECT_FALSE(v.A_lines[5].brake.has_value());
    EXPECT_EQ(v.A_lines[6].length, number("180"));
    EXPECT_FALSE(v.A_lines[6].brake.has_value());
    EXPECT_EQ(v.A_lines[7].brake, 0);
}

struct StopCase {
    const char* name;
    int line;         // the line replaced
    const char* text; // its new text, "." for the separator; none: the file ends before it
    const char* end;  // the reason the reading stopped
    DimensionValues::Extent extent;
};

const StopCase stops[] = {
    {"EndBeforeTheSize", 8, nullptr, "error line 8 : unexpected end of file",
     DimensionValues::Extent::none},
    {"SizeTooLarge", 8, "A =\t12345678901", "error line 8 : number too large",
     DimensionValues::Extent::none},
    {"EndAfterTheSize", 9, nullptr, "error line 9 : unexpected end of file",
     DimensionValues::Extent::partial},
    {"WrongBLetter", 47, "A2 =\t172.58\t brake line = \t0", "error line 47 : expected B = string",
     DimensionValues::Extent::partial},
    {"BrakeFlagInLetters", 40, "A8 =\t190.00\t brake line = \tyes",
     "error line 40 : expected  0 or 1 for brake value", DimensionValues::Extent::partial},
};

TEST_P(ReadingTest, AReadingThatStopsKeepsWhatItReadBeforeTheStop) {
    for (const StopCase& c : stops) {
        std::vector<std::string> lines = testing::lines_of(start_up());
        if (c.text == nullptr) {
            lines.resize(static_cast<std::size_t>(c.line - 1));
        } else {
            lines[static_cast<std::size_t>(c.line - 1)] = local(c.text);
        }
        const DimensionFile file = read_dimension_file(testing::join(lines));
        EXPECT_EQ(file.reading, DimensionFile::Reading::stopped) << c.name;
        ASSERT_TRUE(file.end.has_value()) << c.name;
        EXPECT_EQ(*file.end, (LineMessage{c.line, c.end})) << c.name;
        EXPECT_EQ(file.values.extent, c.extent) << c.name;
    }
    // The length of a line whose flag stops the reading was read; the lines after it were not.
    const DimensionFile file =
        read_dimension_file(with_line(start_up(), 40, local("A8 =\t190.00\t brake line = \tyes")));
    EXPECT_EQ(file.values.A_lines[6].length, number("184.38"));
    EXPECT_EQ(file.values.A_lines[7].length, number("190"));
    EXPECT_FALSE(file.values.A_lines[7].brake.has_value());
    EXPECT_FALSE(file.values.A_lines[8].length.has_value());
}

// A value above 0 that shows as 0.00 would be written back as 0.00, which no import takes: it
// is refused as not positive, and the message names its field. A planform or spacing line
// keeps the value in force; a bridle line ends the reading, as a length of 0 does.
struct TinyValueCase {
    const char* name;
    int line;
    const char* text;  // "." for the separator
    const char* field; // as the message names it
    const char* value; // as the line writes it
    DimensionFile::Reading reading;
};

const TinyValueCase tiny_values[] = {
    {"Letter", 9, "B =\t0.004", "B", "0.004", DimensionFile::Reading::complete},
    {"LastLetter", 21, "T =\t0.0049", "T", "0.0049", DimensionFile::Reading::complete},
    {"Spacing", 28, "A_A spacing =\t0.001", "A_A", "0.001", DimensionFile::Reading::complete},
    {"ALine", 33, "A1 =\t0.004\t brake line = \t0", "A1", "0.004", DimensionFile::Reading::stopped},
    {"BLine", 51, "B6 =\t0.003\t brake line = \t1", "B6", "0.003", DimensionFile::Reading::stopped},
};

TEST_P(ReadingTest, AValueThatShowsAsZeroIsRefusedByItsName) {
    for (const TinyValueCase& c : tiny_values) {
        const DimensionFile file =
            read_dimension_file(with_line(start_up(), c.line, local(c.text)));
        EXPECT_EQ(file.reading, c.reading) << c.name;
        const LineMessage expected{c.line, "error line " + std::to_string(c.line) +
                                               " : expected positive value (" + c.field + " = " +
                                               local(c.value) + " is 0.00 with two decimals)"};
        if (c.reading == DimensionFile::Reading::complete) {
            EXPECT_EQ(file.messages, std::vector<LineMessage>{expected}) << c.name;
        } else {
            EXPECT_EQ(file.messages, std::vector<LineMessage>{}) << c.name;
            EXPECT_EQ(file.end, expected) << c.name;
        }
    }
    const DimensionFile file = read_dimension_file(with_line(start_up(), 9, local("B =\t0.004")));
    EXPECT_FALSE(file.values.planform[1].has_value());
    // 0.005 shows as 0.01, and is taken.
    const DimensionFile shown =
        read_dimension_file(with_line(start_up(), 34, local("A2 =\t0.005\t brake line = \t0")));
    EXPECT_EQ(shown.reading, DimensionFile::Reading::complete);
    EXPECT_EQ(shown.values.A_lines[1].length, number("0.005"));
}

// An editor may start a file with the UTF-8 byte-order mark: a file that is ASCII behind it is
// read as if the mark were not there. The mark anywhere else is a character like any other.
TEST_P(ReadingTest, AByteOrderMarkAtTheStartIsPassedOver) {
    const std::string mark = "\xEF\xBB\xBF";
    const DimensionFile plain = read_dimension_file(start_up());
    const DimensionFile marked = read_dimension_file(mark + start_up());
    EXPECT_EQ(marked.reading, DimensionFile::Reading::complete);
    EXPECT_EQ(marked.messages, std::vector<LineMessage>{});
    EXPECT_EQ(marked.values.planform, plain.values.planform);
    EXPECT_EQ(marked.values.B_lines[5].length, number("124.08"));

    const DimensionFile accented = read_dimension_file(
        mark + with_line(start_up(), 3, "for detailed information refer to caf\xc3\xa9"));
    EXPECT_EQ(accented.reading, DimensionFile::Reading::refused);
    EXPECT_EQ(accented.end, (LineMessage{3, "error line 3 : character that is not ASCII"}));
    const DimensionFile inside = read_dimension_file(with_line(start_up(), 2, mark));
    EXPECT_EQ(inside.reading, DimensionFile::Reading::refused);
    EXPECT_EQ(inside.end, (LineMessage{2, "error line 2 : character that is not ASCII"}));
}

TEST(RefusedReadingTest, ARefusedFileGivesNoValue) {
    const DimensionFile header =
        read_dimension_file(with_line(testing::startup_file('.'), 1, "Reda ZevoVove"));
    EXPECT_EQ(header.reading, DimensionFile::Reading::refused);
    EXPECT_EQ(header.end,
              (LineMessage{1, "error line 1 : expected Reda ZevoVove DIR5 dimension file"}));
    EXPECT_EQ(header.values.extent, DimensionValues::Extent::none);
    const DimensionFile binary = read_dimension_file(std::string("Reda\0", 5));
    EXPECT_EQ(binary.reading, DimensionFile::Reading::refused);
    EXPECT_EQ(binary.end, (LineMessage{1, "error line 1 : NUL byte: the file is not a text file"}));
    EXPECT_EQ(binary.values.extent, DimensionValues::Extent::none);
}

} // namespace
} // namespace dir5
