// The planform of the DIR5 kite: the reference design and the shown dimensions.
#pragma once

#include "model/controls.h"
#include "model/reference_design.h"

namespace dir5 {

// A rectangular centre panel of length A and width B, a triangular wing on each side whose
// root runs along the panel's side, and a band of depth H across the nose end. The reference
// set holds the dimensions of the reference design; the fields show the current ones, as
// two-decimal texts that are the values of record.
struct Planform {
    double ref_A = 0; // the reference size: the A at which the reference set is expressed
    double ref_B = 0;
    double ref_C = 0;
    double ref_D = 0;
    double ref_E = 0;
    double ref_F = 0; // written, never read: F follows A itself
    double ref_G = 0;
    double ref_H = 0;
    double ref_I = 0;
    double ref_K = 0;
    double ref_L = 0;
    double ref_M = 0;
    double ref_N = 0;
    double ref_T = 0;
    double ref_A_A = 0; // only the import writes and reads the two spacings
    double ref_B_B = 0;

    TextField A{FieldId::A, start_up_text(reference_planform.A)};
    TextField B{FieldId::B, "Text1", black, false};
    TextField C{FieldId::C, "Text1", black, false};
    TextField D{FieldId::D, "Text1", black, false};
    TextField E{FieldId::E, "Text1", black, false};
    TextField F{FieldId::F, "Text1", black, false};
    TextField G{FieldId::G, "Text1", black, false};
    TextField H{FieldId::H, "Text1", black, false};
    TextField I{FieldId::I, "Text1", black, false};
    TextField K{FieldId::K, "Text1", black, false};
    TextField L{FieldId::L, "Text1", black, false};
    TextField M{FieldId::M, "Text1", black, false};
    TextField N{FieldId::N, "Text1", black, false};
    TextField T{FieldId::T, "Text1", black, false};
    TextField A_A{FieldId::A_A, "Text1", black, false};
    TextField B_B{FieldId::B_B, "Text1", black, false};
    TextField surface{FieldId::surface, "Text1", black, false};

    // The reference set as the letters' values at the reference size, and its replacement.
    ReferencePlanform reference() const {
        return {ref_A, ref_B, ref_C, ref_D, ref_E, ref_F, ref_G,
                ref_H, ref_I, ref_K, ref_L, ref_M, ref_N, ref_T};
    }
    void set_reference(const ReferencePlanform& r) {
        ref_A = r.A;
        ref_B = r.B;
        ref_C = r.C;
        ref_D = r.D;
        ref_E = r.E;
        ref_F = r.F;
        ref_G = r.G;
        ref_H = r.H;
        ref_I = r.I;
        ref_K = r.K;
        ref_L = r.L;
        ref_M = r.M;
        ref_N = r.N;
        ref_T = r.T;
    }

    bool operator==(const Planform&) const = default;
};

// One planform letter: its field and its reference value, in the order of the dimension file.
struct PlanformLetter {
    char letter;
    TextField Planform::*field;
    double Planform::*ref;
};

inline constexpr PlanformLetter planform_letters[14] = {
    {'A', &Planform::A, &Planform::ref_A}, {'B', &Planform::B, &Planform::ref_B},
    {'C', &Planform::C, &Planform::ref_C}, {'D', &Planform::D, &Planform::ref_D},
    {'E', &Planform::E, &Planform::ref_E}, {'F', &Planform::F, &Planform::ref_F},
    {'G', &Planform::G, &Planform::ref_G}, {'H', &Planform::H, &Planform::ref_H},
    {'I', &Planform::I, &Planform::ref_I}, {'K', &Planform::K, &Planform::ref_K},
    {'L', &Planform::L, &Planform::ref_L}, {'M', &Planform::M, &Planform::ref_M},
    {'N', &Planform::N, &Planform::ref_N}, {'T', &Planform::T, &Planform::ref_T},
};

} // namespace dir5
