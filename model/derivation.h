// The design at a size: every dimension and length derived from a reference set and A.
#pragma once

#include <array>
#include <optional>

#include <string>

#include "model/arithmetic_failure.h"
#include "model/decimal.h"
#include "model/reference_design.h"

namespace dir5 {

// A size at which a dimension of the planform would show as 0.00: the kite could be shown,
// but a dimension file holds only positive dimensions, so its file could not be read back.
// The text names the dimension.
class SizeRefused : public ArithmeticFailure {
public:
    using ArithmeticFailure::ArithmeticFailure;
};

// What a design is derived from: its planform at the reference size (A of the set is that
// size), its primaries there and each line's length there (the relative lengths).
struct ReferenceSet {
    ReferencePlanform planform;
    double A_pri = 0;
    double B_pri = 0;
    std::array<double, 12> A_rel{};
    std::array<double, 6> B_rel{};
};

// The design at one size, every value at the two decimals its field shows.
struct DerivedDesign {
    Decimal A;
    Decimal B, C, D, E, F, G, H, I, K, L, M, N, T;
    Decimal A_A; // the spacing of the A row's points along the keel, A / 12
    Decimal B_B; // the spacing of the B row's points along the wing edge, F / 6
    Decimal surface;
    Decimal A_pri, B_pri;
    std::array<Decimal, 12> A_length;
    std::array<Decimal, 6> B_length;
};

// The sail surface in square metres: the centre panel A by B and the two wings, each half of
// D by A, from the dimensions in cm as they are shown.
Decimal planform_surface(const Decimal& B, const Decimal& D, const Decimal& A);

// One value of the reference set at size `A`: scaled by A / `ref_A` and rounded to two
// decimals, half away from zero, as its field shows it, A taken as its field shows it. A value
// that would no longer fit a field raises ArithmeticFailure, except at the reference size.
Decimal scaled_to_size(double ref, const Decimal& ref_A, const Decimal& A);

// Every letter, the spacings, the surface, the primaries and the eighteen lengths at size `A`
// (taken at the two decimals its field shows): each reference value scaled by A / the
// reference size and rounded to two decimals, half away from zero, as its field shows it; F is
// A itself, and the spacings and the surface are taken from the rounded values. A size at
// which some value would no longer fit a field raises ArithmeticFailure (such a design could
// not be written and read back), except the reference size itself, which gives the reference
// values as they stand. Any other failure of the arithmetic (a reference size of 0) raises
// ArithmeticFailure too.
DerivedDesign derive_design(const ReferenceSet& reference, const Decimal& A);

// Why a dimension file of the derived design could not be read back, naming the first letter,
// spacing or line that shows 0.00 although its reference value is positive: the file holds
// only positive dimensions and lengths. Nothing when there is none. (A length the user set to
// 0 is the user's own.) The surface may show 0.00 on a tiny kite: the file holds it as a note
// that is not read.
std::optional<std::string> dimension_shown_as_zero(const ReferenceSet& reference,
                                                   const DerivedDesign& derived);

} // namespace dir5
