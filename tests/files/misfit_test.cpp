// Lines that do not fit, as the cut list's CSV and its copied table carry them: a red length
// of a standard bridle, a pair of a cascade that cannot be tied, a primary that no length helps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/cut_list_csv.h"
#include "model/cut_list.h"
#include "tests/model/cut_list_fixture.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::ask_for_secondaries_of_500;
using testing::make_A12_and_B3_red;
using testing::StartedDesign;

// The CSV's line of one row of the list.
std::string csv_line(const std::string& csv, const std::string& line) {
    const std::size_t at = csv.find("\r\n" + line + ",");
    if (at == std::string::npos) {
        return "";
    }
    return csv.substr(at + 2, csv.find("\r\n", at + 2) - at - 2);
}

// One field of a row of the CSV, by the name its column has in the header.
std::string csv_field(const std::string& csv, const std::string& line, const std::string& column) {
    auto split = [](const std::string& text) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos;
             start = comma + 1) {
            fields.push_back(text.substr(start, comma - start));
        }
        fields.push_back(text.substr(start));
        return fields;
    };
    const std::vector<std::string> header = split(csv.substr(0, csv.find("\r\n")));
    const std::vector<std::string> fields = split(csv_line(csv, line));
    for (std::size_t k = 0; k < header.size() && k < fields.size(); ++k) {
        if (header[k] == column) {
            return fields[k];
        }
    }
    return "(no " + column + ")";
}

class MisfitCsvTest : public ::testing::TestWithParam<char> {};

// A12 at 100.00 and B3 at 200.00, red in the window: the CSV gives each its amount, signed,
// and the copied table the note beside it.
TEST_P(MisfitCsvTest, RedLinesAreMarkedInTheCsvAndItsCopy) {
    StartedDesign d(GetParam());
    make_A12_and_B3_red(d);
    const CutList list = cut_list(d.design.state());
    const char sep = d.design.separator();
    const std::string csv = cut_list_csv(list);
    EXPECT_EQ(csv_line(csv, "A12"),
              "A12,A,2,yes,100.00,156.58,181.57,,,no,-56.58,2,0.00,0.00,none,0.00,100.00,0.50");
    EXPECT_EQ(csv_line(csv, "B3"),
              "B3,B,2,no,200.00,147.58,197.57,,,no,2.43,2,0.00,0.00,none,0.00,200.00,0.50");
    EXPECT_EQ(csv_line(csv, "A11").substr(0, 40), "A11,A,2,yes,169.08,163.00,187.99,,,yes,,");

    // The copied table, for people: the note in the fits column, the amount in its own.
    const std::string tsv = cut_list_tsv(list, sep);
    EXPECT_NE(tsv.find(d.local("\tdoes not fit: 56.58 cm too short\t-56.58\t")), std::string::npos)
        << tsv;
    EXPECT_NE(tsv.find(d.local("\tdoes not fit: 2.43 cm too long\t2.43\t")), std::string::npos);
}

// A primary of 170.00 puts the junction of A11+A12 beyond the canopy: its row of the CSV does
// not fit, by how much its primary is too long; the other pairs fit.
TEST_P(MisfitCsvTest, APairThatCannotBeTiedIsMarkedInTheCsv) {
    StartedDesign d(GetParam());
    d.design.select_bridling(1);
    d.design.paint();
    d.type(FieldId::A_pri, "170.00");
    const CutList list = cut_list(d.design.state());
    const std::string csv = cut_list_csv(list);
    EXPECT_EQ(csv_line(csv, "A11+A12").substr(0, 42), "A11+A12,A,2,yes,170.00,,,,,no,10.16,2,0.00");
    EXPECT_EQ(csv_line(csv, "A9+A10").substr(0, 33), "A9+A10,A,2,no,170.00,,,,,yes,,2,0");
}

// Where no primary helps, the primary's row of the CSV does not fit and gives no amount; each
// secondary gives its own shortfall.
TEST_P(MisfitCsvTest, WhereNoPrimaryHelpsThePrimaryRowGivesNoAmount) {
    StartedDesign d(GetParam());
    ask_for_secondaries_of_500(d);
    const CutList list = cut_list(d.design.state());
    const std::string csv = cut_list_csv(list);
    EXPECT_EQ(csv_field(csv, "B1+B2", "fits"), "no");
    EXPECT_EQ(csv_field(csv, "B1+B2", "misfit_cm"), "");
    EXPECT_EQ(csv_field(csv, "B1", "fits"), "no");
    EXPECT_EQ(csv_field(csv, "B1", "misfit_cm"), "-420.92");
}

INSTANTIATE_TEST_SUITE_P(Separators, MisfitCsvTest, ::testing::Values('.', ','),
                         [](const auto& info) {
                             return std::string(info.param == '.' ? "point" : "comma");
                         });

} // namespace
} // namespace dir5
