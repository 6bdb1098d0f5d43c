// The built-in reference design: the kite every run starts from, named once.
#pragma once

#include <array>
#include <string>

#include "model/decimal.h"

namespace dir5 {

// The fourteen planform letters of a design at its reference size, in cm. A is the size the
// set belongs to; F, the wing edge, always equals A.
struct ReferencePlanform {
    double A = 0;
    double B = 0;
    double C = 0;
    double D = 0;
    double E = 0;
    double F = 0;
    double G = 0;
    double H = 0;
    double I = 0;
    double K = 0;
    double L = 0;
    double M = 0;
    double N = 0;
    double T = 0;
};

// The built-in kite, of which every run starts with the size A.
inline constexpr ReferencePlanform reference_planform{
    .A = 150,
    .B = 75,
    .C = 106.07,
    .D = 106.07,
    .E = 43.93,
    .F = 150,
    .G = 114.81,
    .H = 13.05,
    .I = 93.02,
    .K = 3.3,
    .L = 15,
    .M = 12.45,
    .N = 5.4,
    .T = 6,
};

// The default bridle of the reference kite: A1..A12 along the keel, B1..B6 along the wing
// edge, the lengths at the reference size.
inline constexpr std::array<double, 12> reference_A_lengths = {
    177.33, 184.83, 184.68, 184.53, 184.44, 184.40, 184.38, 183.53, 181.23, 178.23, 169.08, 161.33};
inline constexpr std::array<double, 6> reference_B_lengths = {176.36, 172.58, 166.83,
                                                              158.36, 143.58, 124.08};

// The primary length of both rows at start-up, and the size A it belongs to.
inline constexpr double start_up_primary = 97.83;
inline constexpr double start_up_primary_size = reference_planform.A;
// The handle, which does not scale with the kite.
inline constexpr int start_up_handle = 25;

// A reference value as a field shows it before the start-up has run: two decimals in "."
// notation.
inline std::string start_up_text(double value) {
    return Decimal::from_double(value).format(DecimalFormat::two_decimals, '.');
}

} // namespace dir5
