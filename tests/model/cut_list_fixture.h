// The allowances, bridling modes and misfits that the tests of the cut list start from.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/cut_list.h"
#include "tests/model/design_fixture.h"

namespace dir5::testing {

inline Decimal dec(const char* text) {
    return Decimal::parse_or_fail(text, '.');
}

// Two loops of 2.5 cm and a sleeve of 1.25 cm: every line is cut 6.25 cm longer than designed.
inline CutAllowances allowances() {
    CutAllowances a;
    a.loop_allowance = dec("2.5");
    a.sleeve_allowance = dec("1.25");
    a.tolerance = dec("0.5");
    a.loops = 2;
    return a;
}

// The same loops and sleeve, cut within a quarter of a centimetre.
inline CutAllowances cascade_allowances() {
    CutAllowances a;
    a.loop_allowance = dec("2.5");
    a.sleeve_allowance = dec("1.25");
    a.tolerance = dec("0.25");
    return a;
}

// The A lines cut from polyester, the B lines from Dyneema.
inline CutAllowances typed_rows() {
    CutAllowances a;
    a.line_type_choice.A = "polyester 2 mm";
    a.line_type_choice.B = "Dyneema 1.5 mm";
    return a;
}

// Each bridling under each decimal separator.
struct ModeCase {
    const char* name;
    char separator;
    bool cascade;
};

inline constexpr ModeCase bridling_modes[] = {
    {.name = "standard_point", .separator = '.', .cascade = false},
    {.name = "standard_comma", .separator = ',', .cascade = false},
    {.name = "cascade_point", .separator = '.', .cascade = true},
    {.name = "cascade_comma", .separator = ',', .cascade = true},
};

inline std::string mode_name(const ::testing::TestParamInfo<ModeCase>& info) {
    return info.param.name;
}

// A12 typed as 100.00 and B3 as 200.00, each taken as the user leaves its field: both red in
// the window, A12 56.58 cm too short and B3 2.43 cm too long; every other line fits.
inline void make_A12_and_B3_red(StartedDesign& d) {
    d.type(A_length_id(11), "100.00");
    d.design.validate(A_length_id(11));
    d.type(B_length_id(2), "200.00");
    d.design.validate(B_length_id(2));
}

// Cascade bridling with a shortest secondary of 500 cm, longer than any secondary can be: no
// primary helps, and B1 is 420.92 cm too short.
inline void ask_for_secondaries_of_500(StartedDesign& d) {
    d.design.select_bridling(1);
    d.design.paint();
    CutAllowances a = d.design.state().cut_allowances;
    a.shortest_secondary = Decimal::from_int(500);
    d.design.set_cut_allowances(a);
}

} // namespace dir5::testing
