// The eighteen bridle lines, their brake flags, the primaries, the handle and the mode.
#pragma once

#include <array>

#include "model/controls.h"

namespace dir5 {

// The primary length of both rows in the start-up design, and the size A it belongs to.
inline constexpr double start_up_primary = 97.83;
inline constexpr double start_up_primary_size = 150;

// Twelve A lines along the keel (A1 is index 0) and six B lines along the wing edge F. The
// field texts are the shown lengths; the relative lengths are the same lines expressed at the
// reference size, so that the whole bridle scales with the kite.
struct BridleSet {
    std::array<TextField, 12> A_length = make_row<12>(
        FieldId::A_length0, {"177.33", "184.83", "184.68", "184.53", "184.44", "184.40", "184.38",
                             "183.53", "181.23", "178.23", "169.08", "161.33"});
    std::array<TextField, 6> B_length = make_row<6>(
        FieldId::B_length0, {"176.36", "172.58", "166.83", "158.36", "143.58", "124.08"});
    std::array<double, 12> A_rel{};
    std::array<double, 6> B_rel{};
    std::array<double, 12> A_std{}; // the standard lengths as last shown in standard bridling
    std::array<double, 6> B_std{};
    double A_pri_ref = 0;
    double B_pri_ref = 0;
    TextField A_pri{FieldId::A_pri, "97.83", black, true, false};
    TextField B_pri{FieldId::B_pri, "97.83", black, true, false};
    std::array<TextField, 1> handle{TextField{FieldId::handle0, "25.00"}};
    // Only A7..A12 and B5, B6 can be changed by the user; the others only by an import.
    std::array<CheckBox, 12> Check_brake_A = make_brakes<12>(CheckId::Check_brake_A0, 6);
    std::array<CheckBox, 6> Check_brake_B = make_brakes<6>(CheckId::Check_brake_B0, 4);
    OptionGroup bridling_Option; // 0 standard, 1 cascade bridling

    bool standard() const { return bridling_Option.selected == 0; }
    bool operator==(const BridleSet&) const = default;

private:
    template <size_t count>
    static std::array<TextField, count> make_row(FieldId first,
                                                 const std::array<const char*, count>& texts) {
        std::array<TextField, count> row;
        for (size_t k = 0; k < count; ++k) {
            row[k].id = static_cast<FieldId>(static_cast<int>(first) + static_cast<int>(k));
            row[k].text = texts[k];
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
