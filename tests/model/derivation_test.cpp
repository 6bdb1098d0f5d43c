// The design derived at a size from a reference set, and the sizes at which a value would show
// as 0.00, refused by the derivation and the design alike.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/arithmetic_failure.h"
#include "model/derivation.h"
#include "model/dimension_values.h"
#include "tests/model/design_fixture.h"
#include "tests/model/size_table.h"

namespace dir5 {
namespace {

Decimal dec(const char* dotted) {
    return Decimal::parse_or_fail(dotted, '.');
}
std::string shown(const Decimal& value) {
    return value.format(DecimalFormat::two_decimals, '.');
}

ReferenceSet reference_kite() {
    return {reference_planform, start_up_primary, start_up_primary, reference_A_lengths,
            reference_B_lengths};
}

class DerivationTest : public ::testing::TestWithParam<testing::SizeRow> {};

TEST_P(DerivationTest, EveryValueIsScaledAndRoundedAsItsFieldShowsIt) {
    const testing::SizeRow& c = GetParam();
    const DerivedDesign d = derive_design(reference_kite(), dec(c.A));
    EXPECT_EQ(shown(d.A), c.shown_A);
    const Decimal* values[16] = {&d.B, &d.C, &d.D, &d.E, &d.F, &d.G,   &d.H,   &d.I,
                                 &d.K, &d.L, &d.M, &d.N, &d.T, &d.A_A, &d.B_B, &d.surface};
    const char* names = "BCDEFGHIKLMNTabs";
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(shown(*values[k]), c.letters[k]) << names[k];
    }
    EXPECT_EQ(shown(d.A_length[0]), c.A1);
    EXPECT_EQ(shown(d.B_length[5]), c.B6);
    EXPECT_EQ(shown(d.A_pri), c.primary);
    EXPECT_EQ(shown(d.B_pri), c.primary);
    // The values are held at two decimals, not merely shown so.
    EXPECT_TRUE(*values[6] == dec(c.letters[6]));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DerivationTest, ::testing::ValuesIn(testing::size_rows),
                         [](const ::testing::TestParamInfo<testing::SizeRow>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 ch = ch == ' ' ? '_' : ch;
                             }
                             return name;
                         });

TEST(DerivationRefusalTest, ASizeThatOverflowsAFieldIsRefusedButTheReferenceSizeIsNot) {
    EXPECT_THROW(derive_design(reference_kite(), dec("9999999999.99")), ArithmeticFailure);
    // A1 of 177.33 at 1 000 000 000 cm would be 1 182 200 000.00: ten digits, still a field.
    EXPECT_EQ(shown(derive_design(reference_kite(), dec("1000000000")).A_length[0]),
              "1182200000.00");
    EXPECT_THROW(derive_design(reference_kite(), dec("9000000000")), ArithmeticFailure);

    // At the reference size the reference values are taken as they stand, even one that a
    // field would not hold.
    ReferenceSet huge = reference_kite();
    huge.A_rel[3] = 5e10;
    EXPECT_EQ(shown(derive_design(huge, dec("150.00")).A_length[3]), "50000000000.00");
    EXPECT_THROW(derive_design(huge, dec("150.01")), ArithmeticFailure);

    ReferenceSet no_size = reference_kite();
    no_size.planform.A = 0;
    EXPECT_THROW(derive_design(no_size, dec("150")), ArithmeticFailure);
}

// A dimension file holds only positive dimensions: the first letter or spacing that shows 0.00
// on a tiny kite is named. The surface is only a note in the file.
TEST(DerivationZeroTest, TheFirstDimensionShownAsZeroIsNamed) {
    struct Case {
        const char* A;
        const char* zero; // nullptr: none
    };
    const Case cases[] = {
        {"0.23", nullptr},
        {"0.225", nullptr}, // shown as 0.23
        {"0.22", "K would be 0.00 at this size, and a dimension file holds no dimension of 0"},
        {"0.13", "K would be 0.00 at this size, and a dimension file holds no dimension of 0"},
        {"0.12", "T would be 0.00 at this size, and a dimension file holds no dimension of 0"},
        {"0.01", "H would be 0.00 at this size, and a dimension file holds no dimension of 0"},
    };
    for (const Case& c : cases) {
        const DerivedDesign d = derive_design(reference_kite(), dec(c.A));
        const std::optional<std::string> zero = dimension_shown_as_zero(reference_kite(), d);
        if (c.zero == nullptr) {
            EXPECT_EQ(zero, std::nullopt) << c.A;
            EXPECT_EQ(shown(d.K), "0.01") << c.A;
            EXPECT_EQ(shown(d.surface), "0.00") << c.A;
        } else {
            EXPECT_EQ(zero, std::optional<std::string>(c.zero)) << c.A;
        }
    }
    // A planform whose letters are long beside A: the spacings are the first to vanish.
    ReferenceSet wide = reference_kite();
    wide.planform = {.A = 150,
                     .B = 1000,
                     .C = 1000,
                     .D = 1000,
                     .E = 1000,
                     .F = 150,
                     .G = 1000,
                     .H = 1000,
                     .I = 1000,
                     .K = 1000,
                     .L = 1000,
                     .M = 1000,
                     .N = 1000,
                     .T = 1000};
    EXPECT_EQ(dimension_shown_as_zero(wide, derive_design(wide, dec("0.05"))),
              std::optional<std::string>("the A spacing A_A would be 0.00 at this size, and a "
                                         "dimension file holds no dimension of 0"));

    // A short line on a kite made smaller: a tenth of the size shows 0.49 cm as 0.05, a
    // hundredth as 0.00. A line the user set to 0 is left alone.
    ReferenceSet short_line = reference_kite();
    short_line.A_rel[8] = 0.49;
    short_line.B_rel[2] = 0;
    EXPECT_EQ(dimension_shown_as_zero(short_line, derive_design(short_line, dec("15"))),
              std::nullopt);
    EXPECT_EQ(dimension_shown_as_zero(short_line, derive_design(short_line, dec("1.5"))),
              std::optional<std::string>(
                  "A9 would be 0.00 at this size, and a dimension file holds no length of 0"));
}

// A reference set in which some values are short enough to show 0.00 at a small size: the
// start-up kite, in which every value still shows at least 0.01 at 1.5 cm, or with every letter
// 1000 cm, so that at 0.05 cm only the spacings are short enough; each named letter or line is
// then 0.004 cm at the size (0.4 cm at the reference size of 150 cm for a size of 1.5), which
// shows 0.00, and 0.04 cm at ten times the size.
struct ZeroCase {
    const char* name;
    const char* size;
    bool long_letters;
    std::vector<std::string> short_values; // letters, "A1" to "A12", "B1" to "B6"
    const char* named;                     // the value the refusal names
};

void PrintTo(const ZeroCase& c, std::ostream* out) {
    *out << c.name;
}

ReferenceSet with_short_values(const ZeroCase& c) {
    ReferenceSet set = reference_kite();
    ReferencePlanform& p = set.planform;
    double* letters[] = {&p.B, &p.C, &p.D, &p.E, &p.G, &p.H, &p.I, &p.K, &p.L, &p.M, &p.N, &p.T};
    const char* names = "BCDEGHIKLMNT";
    if (c.long_letters) {
        for (double* letter : letters) {
            *letter = 1000;
        }
    }
    const double short_value = 0.004 * p.A / std::stod(c.size);
    for (const std::string& value : c.short_values) {
        if (value.size() == 1) {
            *letters[std::string_view(names).find(value[0])] = short_value;
        } else {
            const std::size_t line = std::stoul(value.substr(1)) - 1;
            (value[0] == 'A' ? set.A_rel.at(line) : set.B_rel.at(line)) = short_value;
        }
    }
    return set;
}

std::string refusal_naming(const char* named) {
    const bool line = named[0] != '\0' && named[1] >= '0' && named[1] <= '9';
    return std::string(named) + " would be 0.00 at this size, and a dimension file holds no " +
           (line ? "length" : "dimension") + " of 0";
}

// Each value of the list is named when it alone shows 0.00, and before every value that follows
// it in the list when they all do: the letters H B E G C I T D K L M N, the spacing A_A, the
// lines A1 to A12, then B1 to B6. (B_B, F / 6, is never 0.00 while A_A, A / 12, is not.)
const ZeroCase zero_cases[] = {
    {.name = "H", .size = "1.5", .short_values = {"H"}, .named = "H"},
    {.name = "B", .size = "1.5", .short_values = {"B"}, .named = "B"},
    {.name = "E", .size = "1.5", .short_values = {"E"}, .named = "E"},
    {.name = "G", .size = "1.5", .short_values = {"G"}, .named = "G"},
    {.name = "C", .size = "1.5", .short_values = {"C"}, .named = "C"},
    {.name = "I", .size = "1.5", .short_values = {"I"}, .named = "I"},
    {.name = "T", .size = "1.5", .short_values = {"T"}, .named = "T"},
    {.name = "D", .size = "1.5", .short_values = {"D"}, .named = "D"},
    {.name = "K", .size = "1.5", .short_values = {"K"}, .named = "K"},
    {.name = "L", .size = "1.5", .short_values = {"L"}, .named = "L"},
    {.name = "M", .size = "1.5", .short_values = {"M"}, .named = "M"},
    {.name = "N", .size = "1.5", .short_values = {"N"}, .named = "N"},
    {.name = "A_A", .size = "0.05", .long_letters = true, .named = "the A spacing A_A"},
    {.name = "A1", .size = "1.5", .short_values = {"A1"}, .named = "A1"},
    {.name = "A12", .size = "1.5", .short_values = {"A12"}, .named = "A12"},
    {.name = "B1", .size = "1.5", .short_values = {"B1"}, .named = "B1"},
    {.name = "B6", .size = "1.5", .short_values = {"B6"}, .named = "B6"},
    {.name = "H_first",
     .size = "1.5",
     .short_values = {"H", "B", "E", "G", "C", "I", "T", "D", "K", "L", "M", "N", "A1", "B1"},
     .named = "H"},
    {.name = "B_first",
     .size = "1.5",
     .short_values = {"B", "E", "G", "C", "I", "T", "D", "K", "L", "M", "N"},
     .named = "B"},
    {.name = "E_first",
     .size = "1.5",
     .short_values = {"E", "G", "C", "I", "T", "D", "K", "L", "M", "N"},
     .named = "E"},
    {.name = "G_first",
     .size = "1.5",
     .short_values = {"G", "C", "I", "T", "D", "K", "L", "M", "N"},
     .named = "G"},
    {.name = "C_first",
     .size = "1.5",
     .short_values = {"C", "I", "T", "D", "K", "L", "M", "N"},
     .named = "C"},
    {.name = "I_first",
     .size = "1.5",
     .short_values = {"I", "T", "D", "K", "L", "M", "N"},
     .named = "I"},
    {.name = "T_first",
     .size = "1.5",
     .short_values = {"T", "D", "K", "L", "M", "N"},
     .named = "T"},
    {.name = "D_first", .size = "1.5", .short_values = {"D", "K", "L", "M", "N"}, .named = "D"},
    {.name = "K_first", .size = "1.5", .short_values = {"K", "L", "M", "N"}, .named = "K"},
    {.name = "L_first", .size = "1.5", .short_values = {"L", "M", "N"}, .named = "L"},
    {.name = "M_first", .size = "1.5", .short_values = {"M", "N"}, .named = "M"},
    {.name = "N_first", .size = "1.5", .short_values = {"N", "A1", "B1"}, .named = "N"},
    {.name = "A_A_first",
     .size = "0.05",
     .long_letters = true,
     .short_values = {"A1", "B1"},
     .named = "the A spacing A_A"},
    {.name = "A1_first", .size = "1.5", .short_values = {"A1", "A12", "B1"}, .named = "A1"},
    {.name = "A12_first", .size = "1.5", .short_values = {"A12", "B1"}, .named = "A12"},
    {.name = "B1_first", .size = "1.5", .short_values = {"B1", "B6"}, .named = "B1"},
};

class DerivationZeroOrderTest : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(DerivationZeroOrderTest, TheFirstValueOfTheListShownAsZeroIsNamed) {
    const ZeroCase& c = GetParam();
    const ReferenceSet set = with_short_values(c);
    // A tenth of the way down, every value still shows.
    EXPECT_EQ(dimension_shown_as_zero(set, derive_design(set, dec(c.size) * dec("10"))),
              std::nullopt);
    EXPECT_EQ(dimension_shown_as_zero(set, derive_design(set, dec(c.size))),
              std::optional<std::string>(refusal_naming(c.named)));
}

// The design whose file gave that reference set refuses the size, names the same value and
// stays as it was.
TEST_P(DerivationZeroOrderTest, TheDesignRefusesTheSizeNamingTheSameValue) {
    const ReferenceSet set = with_short_values(GetParam());
    DimensionValues file;
    const ReferencePlanform& p = set.planform;
    const double letters[14] = {p.A, p.B, p.C, p.D, p.E, p.F, p.G,
                                p.H, p.I, p.K, p.L, p.M, p.N, p.T};
    for (std::size_t k = 0; k < 14; ++k) {
        file.planform[k] = Decimal::from_double(letters[k]);
    }
    for (std::size_t k = 0; k < 12; ++k) {
        file.A_lines[k].length = Decimal::from_double(set.A_rel[k]);
    }
    for (std::size_t k = 0; k < 6; ++k) {
        file.B_lines[k].length = Decimal::from_double(set.B_rel[k]);
    }
    testing::StartedDesign d;
    ASSERT_EQ(d.design.adopt(file), std::nullopt);
    const DesignState before = d.design.state();
    EXPECT_FALSE(d.design.set_size(dec(GetParam().size)));
    EXPECT_EQ(d.design.refusal(), refusal_naming(GetParam().named));
    EXPECT_TRUE(d.design.state() == before);
}

INSTANTIATE_TEST_SUITE_P(Values, DerivationZeroOrderTest, ::testing::ValuesIn(zero_cases),
                         [](const ::testing::TestParamInfo<ZeroCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DerivationSurfaceTest, TheSurfaceIsThePanelAndBothWingsInSquareMetres) {
    EXPECT_EQ(shown(planform_surface(dec("75"), dec("106.07"), dec("150"))), "2.72");
    EXPECT_TRUE(planform_surface(dec("75"), dec("106.07"), dec("150")) == dec("2.71605"));
    EXPECT_TRUE(planform_surface(dec("0"), dec("0"), dec("150")).is_zero());
}

} // namespace
} // namespace dir5
