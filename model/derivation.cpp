// The derivation of a design from its reference set at one size.
#include "model/derivation.h"

#include <iterator>
#include <string>
#include <utility>

namespace dir5 {

// Scales a set of reference values to one size and rounds each result to the two decimals a field
// shows. The derivation sends each reference value through the scaling helper, then takes the
// spacings and the surface from results already rounded. The zero check runs afterwards on the
// finished design and compares it with the same reference set. Nothing is kept between calls;
// failures leave as exceptions, a zero dimension as a returned text.
Decimal planform_surface(const Decimal& B, const Decimal& D, const Decimal& A) {
    // Centimetres times centimetres, so 10000 turns the product into square metres: B 50, D 100
    // and A 200 give 150 * 200 / 10000 = 3.
    return (B + D) * A / Decimal::from_int(10000);
}

Decimal scaled_to_size(double ref, const Decimal& ref_A, const Decimal& A) {
    const Decimal size = A.hundredths();
    // With a reference size of 120, a size of 60 turns a reference value of 30 into 0.5 * 30 = 15.
    Decimal value = size / ref_A * Decimal::from_double(ref);
    if (!(size == ref_A) && !value.fits_a_field()) {
        throw ArithmeticFailure("a derived value has more than " +
                                std::to_string(largest_integer_digits) + " integer digits");
    }
    return value.hundredths();
}

DerivedDesign derive_design(const ReferenceSet& reference, const Decimal& A) {
    DerivedDesign d;
    // The size as its field shows it.
    d.A = A.hundredths();
    const Decimal ref_A = Decimal::from_double(reference.planform.A);
    // Reads d.A by reference, so d.A must be set before the first call.
    auto scaled = [&](double ref) { return scaled_to_size(ref, ref_A, d.A); };
    const ReferencePlanform& p = reference.planform;
    // In the order the values are shown: the letters, the primaries, the lengths.
    d.H = scaled(p.H);
    d.B = scaled(p.B);
    d.E = scaled(p.E);
    d.F = d.A;
    d.G = scaled(p.G);
    d.C = scaled(p.C);
    d.I = scaled(p.I);
    d.T = scaled(p.T);
    d.D = scaled(p.D);
    d.K = scaled(p.K);
    d.L = scaled(p.L);
    d.M = scaled(p.M);
    d.N = scaled(p.N);
    d.A_pri = scaled(reference.A_pri);
    d.B_pri = scaled(reference.B_pri);
    for (size_t i = 0; i < d.A_length.size(); ++i) {
        d.A_length[i] = scaled(reference.A_rel[i]);
    }
    for (size_t j = 0; j < d.B_length.size(); ++j) {
        d.B_length[j] = scaled(reference.B_rel[j]);
    }
    // Rounded on its own: A = 100 gives 8.33, and twelve such spacings add up to 99.96, not 100.
    d.A_A = (d.A / Decimal::from_int(12)).hundredths();
    d.B_B = (d.F / Decimal::from_int(6)).hundredths();
    // Needs B, D and A already rounded, so that the surface agrees with the dimensions shown.
    d.surface = planform_surface(d.B, d.D, d.A).hundredths();
    return d;
}

std::optional<std::string> dimension_shown_as_zero(const ReferenceSet& reference,
                                                   const DerivedDesign& d) {
    const ReferencePlanform& p = reference.planform;
    // Both spacings are paired with the reference A because they derive from the size alone. At A
    // = 0.05, A_A rounds to 0.00 while B_B still shows 0.01.
    const std::pair<const Decimal*, double> letters[] = {
        {&d.H, p.H}, {&d.B, p.B}, {&d.E, p.E},   {&d.G, p.G},   {&d.C, p.C},
        {&d.I, p.I}, {&d.T, p.T}, {&d.D, p.D},   {&d.K, p.K},   {&d.L, p.L},
        {&d.M, p.M}, {&d.N, p.N}, {&d.A_A, p.A}, {&d.B_B, p.A},
    };
    // Read with the same index as the pairs above, so both lists must keep the same order and
    // length.
    const char* names[] = {"H",
                           "B",
                           "E",
                           "G",
                           "C",
                           "I",
                           "T",
                           "D",
                           "K",
                           "L",
                           "M",
                           "N",
                           "the A spacing A_A",
                           "the B spacing B_B"};
    const std::string why = " would be 0.00 at this size, and a dimension file holds no ";
    // A value whose reference is 0 is 0 at every size: not this size's doing.
    for (std::size_t k = 0; k < std::size(letters); ++k) {
        if (letters[k].second > 0 && letters[k].first->is_zero()) {
            return names[k] + why + "dimension of 0";
        }
    }
    for (std::size_t i = 0; i < d.A_length.size(); ++i) {
        if (reference.A_rel[i] > 0 && d.A_length[i].is_zero()) {
            // Lines are numbered from 1 in the text: index 0 is reported as A1.
            return "A" + std::to_string(i + 1) + why + "length of 0";
        }
    }
    for (std::size_t j = 0; j < d.B_length.size(); ++j) {
        if (reference.B_rel[j] > 0 && d.B_length[j].is_zero()) {
            return "B" + std::to_string(j + 1) + why + "length of 0";
        }
    }
    return std::nullopt;
}

} // namespace dir5
