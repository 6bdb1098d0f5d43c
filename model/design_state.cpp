// Finding a control of the design by its identifier.
#include "model/design_state.h"

namespace dir5 {

// Forwards to the const lookup so that the mapping from identifier to control exists once. Casting
// the const away is sound because this overload runs only on a state that isn't const.
TextField& DesignState::field(FieldId id) {
    return const_cast<TextField&>(static_cast<const DesignState&>(*this).field(id));
}

const TextField& DesignState::field(FieldId id) const {
    int index = static_cast<int>(id);
    // Identifiers before A_A index planform_letters directly, so the enumeration and that table
    // must keep the same order.
    if (index < static_cast<int>(FieldId::A_A)) {
        return planform.*(planform_letters[index].field);
    }
    // Relies on the twelve identifiers being consecutive: A_length3 less A_length0 gives element
    // 3.
    if (id >= FieldId::A_length0 && id <= FieldId::A_length11) {
        return bridles.A_length[static_cast<size_t>(index - static_cast<int>(FieldId::A_length0))];
    }
    if (id >= FieldId::B_length0 && id <= FieldId::B_length5) {
        return bridles.B_length[static_cast<size_t>(index - static_cast<int>(FieldId::B_length0))];
    }
    switch (id) {
    case FieldId::A_A:
        return planform.A_A;
    case FieldId::B_B:
        return planform.B_B;
    case FieldId::surface:
        return planform.surface;
    case FieldId::A_pri:
        return bridles.A_pri;
    case FieldId::B_pri:
        return bridles.B_pri;
    // Any identifier not matched above ends here, so a field added to the enumeration without its
    // own case would silently read and write the handle.
    default:
        return bridles.handle[0];
    }
}

CheckBox& DesignState::check(CheckId id) {
    return const_cast<CheckBox&>(static_cast<const DesignState&>(*this).check(id));
}

const CheckBox& DesignState::check(CheckId id) const {
    int index = static_cast<int>(id);
    // The index is used without an offset, so the A brake flags must come first in the
    // enumeration, starting at 0. The next test needs only an upper bound, since the A flags have
    // already returned.
    if (id <= CheckId::Check_brake_A11) {
        return bridles.Check_brake_A[static_cast<size_t>(index)];
    }
    if (id <= CheckId::Check_brake_B5) {
        return bridles
            .Check_brake_B[static_cast<size_t>(index - static_cast<int>(CheckId::Check_brake_B0))];
    }
    switch (id) {
    case CheckId::Check_show_A:
        return Check_show_A;
    case CheckId::Check_show_B:
        return Check_show_B;
    default:
        return show_lines;
    }
}

Label& DesignState::label(LabelId id) {
    return const_cast<Label&>(static_cast<const DesignState&>(*this).label(id));
}

const Label& DesignState::label(LabelId id) const {
    switch (id) {
    case LabelId::Label3_0:
        return Label3[0];
    case LabelId::Label3_1:
        return Label3[1];
    case LabelId::A_pri_label:
        return A_pri_label;
    case LabelId::B_pri_label:
        return B_pri_label;
    // As with the fields, every label without a case of its own resolves to the handle's.
    default:
        return handle_label;
    }
}

bool same_design(const DesignState& a, const DesignState& b) {
    // Member by member, with no copy of the design: the window asks at every key, the design
    // at every recompute. The binding names every member, so a member added to the state
    // stops the build here until it is compared too.
    const auto& [planform, bridles, solution, decimal_separator, ranges, cut_allowances,
                 Check_show_A, Check_show_B, show_lines, Label3, A_pri_label, B_pri_label,
                 handle_label] = a;
    // cut_allowances is bound but left out of the comparison: changing only the allowances makes
    // no undo step and doesn't mark the design as modified. DesignHistory::move accordingly
    // carries the current allowances over into the design it restores.
    return planform == b.planform && bridles == b.bridles && solution == b.solution &&
           decimal_separator == b.decimal_separator && ranges == b.ranges &&
           Check_show_A == b.Check_show_A && Check_show_B == b.Check_show_B &&
           show_lines == b.show_lines && Label3 == b.Label3 && A_pri_label == b.A_pri_label &&
           B_pri_label == b.B_pri_label && handle_label == b.handle_label;
}

// With a secondary of 120 and a T of 1.5 the result is 118.5. Unlike solver_input, this fails when
// T holds no number.
Decimal cascade_A1_length(const DesignState& state) {
    // Line A1 ends T short of A point 2, where its secondary is measured to.
    return Decimal::from_double(state.solution.A.secondary(0)) -
           Decimal::parse_or_fail(state.planform.T.text, state.decimal_separator);
}

SolverInput solver_input(const DesignState& st) {
    const BridleSet& bridles = st.bridles;
    // A text that is no number gives an empty input instead of a failure, so a half-typed field
    // can still be passed on to the solver.
    auto number = [&](FieldId id) -> std::optional<double> {
        std::optional<Decimal> v = Decimal::parse(st.field(id).text, st.decimal_separator);
        if (!v) {
            return std::nullopt;
        }
        return v->to_double();
    };
    SolverInput in;
    // The lengths come from the stored standard ones, not from the length fields, which show the
    // secondaries in cascade bridling.
    in.A_std = bridles.A_std;
    in.B_std = bridles.B_std;
    for (size_t k = 0; k < 12; ++k) {
        in.brake_A[k] = bridles.Check_brake_A[k].value != 0;
    }
    for (size_t k = 0; k < 6; ++k) {
        in.brake_B[k] = bridles.Check_brake_B[k].value != 0;
    }
    in.T = number(FieldId::T);
    in.H = number(FieldId::H);
    in.A_A = number(FieldId::A_A);
    in.N = number(FieldId::N);
    in.B_B = number(FieldId::B_B);
    in.handle = number(FieldId::handle0);
    in.A_pri = number(FieldId::A_pri);
    in.B_pri = number(FieldId::B_pri);
    return in;
}

} // namespace dir5
