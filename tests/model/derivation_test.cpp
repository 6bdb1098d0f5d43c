// The design derived at a size from a reference set, without a design around it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/arithmetic_failure.h"
#include "model/derivation.h"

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

struct SizeCase {
    const char* name;
    const char* A;
    // B C D E F G H I K L M N T A_A B_B surface
    const char* letters[16];
    const char* A1;
    const char* B6;
    const char* primary;
};

class DerivationTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DerivationTest, EveryValueIsScaledAndRoundedAsItsFieldShowsIt) {
    const SizeCase& c = GetParam();
    const DerivedDesign d = derive_design(reference_kite(), dec(c.A));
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

INSTANTIATE_TEST_SUITE_P(
    Sizes, DerivationTest,
    ::testing::Values(
        SizeCase{"reference",
                 "150",
                 {"75.00", "106.07", "106.07", "43.93", "150.00", "114.81", "13.05", "93.02",
                  "3.30", "15.00", "12.45", "5.40", "6.00", "12.50", "25.00", "2.72"},
                 "177.33",
                 "124.08",
                 "97.83"},
        SizeCase{"double",
                 "300.00",
                 {"150.00", "212.14", "212.14", "87.86", "300.00", "229.62", "26.10", "186.04",
                  "6.60", "30.00", "24.90", "10.80", "12.00", "25.00", "50.00", "10.86"},
                 "354.66",
                 "248.16",
                 "195.66"},
        // Several letters land on half a hundredth and round away from zero.
        SizeCase{"half",
                 "75",
                 {"37.50", "53.04", "53.04", "21.97", "75.00", "57.41", "6.53", "46.51", "1.65",
                  "7.50", "6.23", "2.70", "3.00", "6.25", "12.50", "0.68"},
                 "88.67",
                 "62.04",
                 "48.92"},
        SizeCase{"tiny",
                 "1.00",
                 {"0.50", "0.71", "0.71", "0.29", "1.00", "0.77", "0.09", "0.62", "0.02", "0.10",
                  "0.08", "0.04", "0.04", "0.08", "0.17", "0.00"},
                 "1.18",
                 "0.83",
                 "0.65"},
        // A size with more decimals is taken as its field shows it.
        SizeCase{"rounded size",
                 "299.995",
                 {"150.00", "212.14", "212.14", "87.86", "300.00", "229.62", "26.10", "186.04",
                  "6.60", "30.00", "24.90", "10.80", "12.00", "25.00", "50.00", "10.86"},
                 "354.66",
                 "248.16",
                 "195.66"}),
    [](const ::testing::TestParamInfo<SizeCase>& info) {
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

TEST(DerivationSurfaceTest, TheSurfaceIsThePanelAndBothWingsInSquareMetres) {
    EXPECT_EQ(shown(planform_surface(dec("75"), dec("106.07"), dec("150"))), "2.72");
    EXPECT_TRUE(planform_surface(dec("75"), dec("106.07"), dec("150")) == dec("2.71605"));
    EXPECT_TRUE(planform_surface(dec("0"), dec("0"), dec("150")).is_zero());
}

} // namespace
} // namespace dir5
