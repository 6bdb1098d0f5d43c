// The window's controls that carry logic, as plain values the design model owns.
#pragma once

#include <cstdint>
#include <string>

namespace dir5 {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb red{255, 0, 0};

// Every text field of the window, in one numbering so that the change handling, the window
// and the tests can name a field by value.
enum class FieldId : uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    K,
    L,
    M,
    N,
    T,
    A_A,
    B_B,
    surface,
    A_length0,
    A_length11 = A_length0 + 11,
    B_length0,
    B_length5 = B_length0 + 5,
    A_pri,
    B_pri,
    handle0,
};
inline constexpr int field_count = static_cast<int>(FieldId::handle0) + 1;

inline constexpr FieldId A_length_id(int i) {
    return static_cast<FieldId>(static_cast<int>(FieldId::A_length0) + i);
}
inline constexpr FieldId B_length_id(int j) {
    return static_cast<FieldId>(static_cast<int>(FieldId::B_length0) + j);
}

// Every check box: the eighteen brake boxes and the three display toggles of the plot.
enum class CheckId : uint8_t {
    Check_brake_A0,
    Check_brake_A11 = Check_brake_A0 + 11,
    Check_brake_B0,
    Check_brake_B5 = Check_brake_B0 + 5,
    Check_show_A,
    Check_show_B,
    show_lines,
};
inline constexpr int check_count = static_cast<int>(CheckId::show_lines) + 1;

inline constexpr CheckId Check_brake_A_id(int i) {
    return static_cast<CheckId>(static_cast<int>(CheckId::Check_brake_A0) + i);
}
inline constexpr CheckId Check_brake_B_id(int j) {
    return static_cast<CheckId>(static_cast<int>(CheckId::Check_brake_B0) + j);
}

// The labels whose caption or visibility the logic changes.
enum class LabelId : uint8_t { Label3_0, Label3_1, A_pri_label, B_pri_label, handle_label };
inline constexpr int label_count = static_cast<int>(LabelId::handle_label) + 1;

struct TextField {
    FieldId id{};
    std::string text;
    Rgb colour = black;
    bool enabled = true;
    bool visible = true;
    bool operator==(const TextField&) const = default;
};

struct CheckBox {
    CheckId id{};
    int value = 0; // 0 or 1
    bool enabled = true;
    bool operator==(const CheckBox&) const = default;
};

struct Label {
    LabelId id{};
    std::string caption;
    bool visible = true;
    bool operator==(const Label&) const = default;
};

// Two option buttons of which exactly one is selected: 0 standard, 1 cascade bridling.
struct OptionGroup {
    int selected = 0;
    bool operator==(const OptionGroup&) const = default;
};

} // namespace dir5
