// Designs at the ends of what a builder can type: the smallest and largest sizes, lengths of
// 0 and of 99999.99, every brake and none, every line too short, in both bridling modes.
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/design.h"
#include "tests/model/design_fixture.h"

namespace dir5::testing {

// `make` expects a design already started under its separator and leaves recomputing to the
// caller. `name` ends up in a gtest test name, so it must be unique and hold only letters, digits
// and underscores.
struct ExtremeDesign {
    std::string name;
    // Brings a started design to the case, as a user would through the fields and boxes.
    std::function<void(Design&)> make;
};

// Works on its own copy and asks the design for its separator when the case runs, so one `make`
// serves both notations: "99999.99" becomes "99999,99" in a comma design. Text without a point,
// such as "0", comes back unchanged.
inline std::string with_separator(std::string dotted, const Design& d) {
    for (char& c : dotted) {
        if (c == '.') {
            c = d.separator();
        }
    }
    return dotted;
}

// Each line is validated before the next is typed, so an early check sees the new length on the
// lines before it and the old one on those after it.
inline void every_length(Design& d, const char* dotted) {
    for (int i = 0; i < 12; ++i) {
        d.set_text(A_length_id(i), with_separator(dotted, d));
        d.validate(A_length_id(i));
    }
    for (int j = 0; j < 6; ++j) {
        d.set_text(B_length_id(j), with_separator(dotted, d));
        d.validate(B_length_id(j));
    }
}

// 1 ticks and 0 clears the box of all 18 lines, whatever it held before.
inline void every_brake(Design& d, int value) {
    for (int i = 0; i < 12; ++i) {
        d.set_check(Check_brake_A_id(i), value);
    }
    for (int j = 0; j < 6; ++j) {
        d.set_check(Check_brake_B_id(j), value);
    }
}

inline void size(Design& d, const char* dotted) {
    d.set_text(FieldId::A, with_separator(dotted, d));
}

// Bridling 1 is the cascade. The paint belongs to the switch, so keep the two calls together and
// in this order.
inline void cascade(Design& d) {
    d.select_bridling(1);
    d.paint();
}

// Each case starts from its own fresh design, so a `make` sets only what differs from the start-up
// values.
inline std::vector<ExtremeDesign> extreme_designs() {
    return {
        {"smallest_size", [](Design& d) { size(d, "0.23"); }},
        {"largest_size", [](Design& d) { size(d, "99999.99"); }},
        {"smallest_size_cascade",
         [](Design& d) {
             size(d, "0.23");
             cascade(d);
         }},
        {"largest_size_cascade",
         [](Design& d) {
             size(d, "99999.99");
             cascade(d);
         }},
        {"lengths_of_zero", [](Design& d) { every_length(d, "0"); }},
        {"longest_lengths", [](Design& d) { every_length(d, "99999.99"); }},
        {"longest_lengths_on_the_smallest_kite",
         [](Design& d) {
             size(d, "0.01");
             every_length(d, "99999.99");
         }},
        {"every_line_too_short", [](Design& d) { every_length(d, "1"); }},
        {"every_brake", [](Design& d) { every_brake(d, 1); }},
        {"no_brake", [](Design& d) { every_brake(d, 0); }},
        {"every_brake_on_the_largest_kite",
         [](Design& d) {
             size(d, "99999.99");
             every_brake(d, 1);
         }},
        {"primaries_and_handle_of_zero",
         [](Design& d) {
             // The mode is switched first here, so the primaries are typed into a design that is
             // already in cascade; the other cases that set primaries do the same.
             cascade(d);
             d.set_text(FieldId::A_pri, "0");
             d.set_text(FieldId::B_pri, "0");
             d.set_text(FieldId::handle0, "0");
         }},
        {"longest_primaries_and_handle",
         [](Design& d) {
             d.set_text(FieldId::handle0, with_separator("99999.99", d));
             cascade(d);
             d.set_text(FieldId::A_pri, with_separator("99999.99", d));
             d.set_text(FieldId::B_pri, with_separator("99999.99", d));
         }},
        {"too_short_lines_in_cascade",
         [](Design& d) {
             cascade(d);
             d.set_text(FieldId::A_pri, with_separator("0.01", d));
             d.set_text(FieldId::B_pri, with_separator("0.01", d));
         }},
    };
}

// Every extreme design under both separators, for the tests of each layer.
struct ExtremeCase {
    ExtremeDesign design;
    char separator;
};

// Lists all designs with a point, then all with a comma: 14 designs give 28 cases. Each case
// copies its design, because the list from `extreme_designs()` lasts only as long as the inner
// loop.
inline std::vector<ExtremeCase> extreme_cases() {
    std::vector<ExtremeCase> all;
    for (char separator : {'.', ','}) {
        for (const ExtremeDesign& d : extreme_designs()) {
            all.push_back({d, separator});
        }
    }
    return all;
}

// The separator is spelled out because gtest refuses punctuation in a parameter name; without the
// suffix the two cases of one design would clash.
inline std::string extreme_case_name(const ::testing::TestParamInfo<ExtremeCase>& info) {
    return info.param.design.name + (info.param.separator == '.' ? "_point" : "_comma");
}

} // namespace dir5::testing
