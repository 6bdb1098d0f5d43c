// The words a builder reads about a line's fit, written out in full: what fits, by how much a
// length misses, in either decimal notation.
#include "model/fit_report.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace dir5 {
namespace {

constexpr double up = std::numeric_limits<double>::infinity();

struct RangeCase {
    const char* name;
    LineRange range;
    const char* point;
    const char* comma;
};

// The lower end is rounded up and the upper one down to the hundredth, so that every length
// shown inside the range fits.
const RangeCase range_cases[] = {
    {"bounded",
     {61.334, 85.2049, true},
     "fits from 61.34 to 85.20 cm",
     "fits from 61,34 to 85,20 cm"},
    {"exact hundredths",
     {61.34, 85.2, true},
     "fits from 61.34 to 85.20 cm",
     "fits from 61,34 to 85,20 cm"},
    {"unbounded", {1.75, up, true}, "fits from 1.75 cm up", "fits from 1,75 cm up"},
    {"from zero", {0, 12.5, true}, "fits from 0.00 to 12.50 cm", "fits from 0,00 to 12,50 cm"},
    {"none", {0, 0, false}, "fits at no length", "fits at no length"},
};

TEST(FitReportTest, RangeTexts) {
    for (const RangeCase& c : range_cases) {
        EXPECT_EQ(range_text(c.range, '.'), c.point) << c.name;
        EXPECT_EQ(range_text(c.range, ','), c.comma) << c.name;
    }
}

struct WordsCase {
    const char* name;
    Misfit misfit;
    const char* point;
    const char* comma;
};

const WordsCase words_cases[] = {
    {"too short", {-56.58, ""}, "56.58 cm too short", "56,58 cm too short"},
    {"too long", {0.01, ""}, "0.01 cm too long", "0,01 cm too long"},
    {"with its reason",
     {-0.29, "standard length"},
     "standard length 0.29 cm too short",
     "standard length 0,29 cm too short"},
    {"no amount",
     {std::nullopt, "no length of it fits"},
     "no length of it fits",
     "no length of it fits"},
};

TEST(FitReportTest, MisfitWords) {
    for (const WordsCase& c : words_cases) {
        EXPECT_EQ(misfit_words(c.misfit, '.'), c.point) << c.name;
        EXPECT_EQ(misfit_words(c.misfit, ','), c.comma) << c.name;
    }
}

// A line's own misfit: the amount it must change by, negative when it is too short.
TEST(FitReportTest, LineMisfits) {
    EXPECT_EQ(line_misfit({61.34, 85.20, true}, 5.0), (Misfit{-56.34, ""}));
    EXPECT_EQ(line_misfit({61.34, 85.20, true}, 87.30), (Misfit{2.10, ""}));
    EXPECT_EQ(line_misfit({61.34, 85.20, true}, 70.0), std::nullopt);
    EXPECT_EQ(line_misfit({0, 0, false}, 70.0), (Misfit{std::nullopt, "no length of it fits"}));
}

} // namespace
} // namespace dir5
