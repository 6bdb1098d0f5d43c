// Reading the numbers the design's fields show.
#include "model/shown_numbers.h"

#include <string>

#include "model/arithmetic_failure.h"
#include "model/planform.h"

namespace dir5 {

// Parses each field's text once into an optional decimal, then finds a planform letter by using
// its FieldId as the array index, so A to T must number 0 to 13; at() throws std::out_of_range
// beyond that.
const std::optional<Decimal>& ShownNumbers::letter(FieldId id) const {
    return planform.at(static_cast<size_t>(id));
}

Decimal ShownNumbers::letter_or_fail(FieldId id) const {
    const std::optional<Decimal>& value = letter(id);
    if (!value) {
        // An id past T has already thrown in letter(), so this unchecked index stays below 14.
        throw ArithmeticFailure(std::string("the planform's ") +
                                planform_letters[static_cast<size_t>(id)].letter +
                                " shows no number");
    }
    return *value;
}

ShownNumbers shown_numbers(const DesignState& state) {
    const auto number = [&](const TextField& field) {
        return Decimal::parse(field.text, state.decimal_separator);
    };
    ShownNumbers shown;
    for (size_t k = 0; k < shown.planform.size(); ++k) {
        // Each entry holds a pointer to member, which picks the text field whose number lands at
        // the same index k.
        shown.planform[k] = number(state.planform.*planform_letters[k].field);
    }
    shown.A_A = number(state.planform.A_A);
    shown.B_B = number(state.planform.B_B);
    shown.surface = number(state.planform.surface);
    shown.A_pri = number(state.bridles.A_pri);
    shown.B_pri = number(state.bridles.B_pri);
    return shown;
}

} // namespace dir5
