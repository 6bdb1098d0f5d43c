// The numbers the design's planform fields and primaries show, read from their texts once.
#pragma once

#include <array>
#include <optional>

#include "model/controls.h"
#include "model/decimal.h"
#include "model/design_state.h"

namespace dir5 {

// What the fields show, as exact decimals under the design's separator: none for a field whose
// text is no number ("Text1" before the first recompute, a field the user emptied). The
// outputs that write the design as it is shown (the dimension file, the sail pattern) read
// these, never the texts again.
struct ShownNumbers {
    // A to T, in the order of planform_letters (and of their FieldIds).
    std::array<std::optional<Decimal>, 14> planform;
    std::optional<Decimal> A_A;
    std::optional<Decimal> B_B;
    std::optional<Decimal> surface;
    std::optional<Decimal> A_pri;
    std::optional<Decimal> B_pri;

    // The planform letter `id` (FieldId::A to FieldId::T), in cm.
    const std::optional<Decimal>& letter(FieldId id) const;
    // The same, raising ArithmeticFailure "the planform's G shows no number" without one.
    Decimal letter_or_fail(FieldId id) const;
};

ShownNumbers shown_numbers(const DesignState& state);

} // namespace dir5
