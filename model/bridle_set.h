// The eighteen bridle lines, their brake flags, the primaries, the handle and the mode.
#pragma once

#include <array>

#include "model/controls.h"
#include "model/reference_design.h"

namespace dir5 {

// Twelve A lines along the keel (A1 is index 0) and six B lines along the wing edge F. The
// field texts are the shown lengths; the relative lengths are the same lines expressed at the
// reference size, so that the whole bridle scales with the kite.
struct BridleSet {
    // Before the start-up the fields show the reference bridle.
    std::array<TextField, 12> A_length = make_row(FieldId::A_length0, reference_A_lengths);
    std::array<TextField, 6> B_length = make_row(FieldId::B_length0, reference_B_lengths);
    std::array<double, 12> A_rel{};
    std::array<double, 6> B_rel{};
    std::array<double, 12> A_std{}; // the standard lengths as last shown in standard bridling
    std::array<double, 6> B_std{};
    double A_pri_ref = 0;
    double B_pri_ref = 0;
    TextField A_pri{FieldId::A_pri, start_up_text(start_up_primary), black, true, false};
    TextField B_pri{FieldId::B_pri, start_up_text(start_up_primary), black, true, false};
    std::array<TextField, 1> handle{TextField{FieldId::handle0, start_up_text(start_up_handle)}};
    // Only A7..A12 and B5, B6 can be changed by the user; the others only by an import.
    std::array<CheckBox, 12> Check_brake_A = make_brakes<12>(CheckId::Check_brake_A0, 6);
    std::array<CheckBox, 6> Check_brake_B = make_brakes<6>(CheckId::Check_brake_B0, 4);
    OptionGroup bridling_Option; // 0 standard, 1 cascade bridling

    bool standard() const { return bridling_Option.selected == 0; }
    bool operator==(const BridleSet&) const = default;

private:
    template <size_t count>
    static std::array<TextField, count> make_row(FieldId first,
                                                 const std::array<double, count>& lengths) {
        std::array<TextField, count> row;
        for (size_t k = 0; k < count; ++k) {
            row[k].id = static_cast<FieldId>(static_cast<int>(first) + static_cast<int>(k));
            row[k].text = start_up_text(lengths[k]);
        }
        return row;
    }
    // The last two boxes of each row start checked; the boxes before `first_enabled` are
    // disabled for good.
    template <size_t count>
    static std::array<CheckBox, count> make_brakes(CheckId first, size_t first_enabled) {
        std::array<CheckBox, count> row;
        for (size_t k = 0; k < count; ++k) {
            row[k].id = static_cast<CheckId>(static_cast<int>(first) + static_cast<int>(k));
            row[k].value = k >= count - 2 ? 1 : 0;
            row[k].enabled = k >= first_enabled;
        }
        return row;
    }
};

} // namespace dir5
