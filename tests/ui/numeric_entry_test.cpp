// The key filter of the numeric fields and the check of pasted text.
#include <optional>
#include <string>

#include <QKeyEvent>

#include <gtest/gtest.h>

#include "ui/numeric_entry.h"
#include "ui/numeric_field.h"

namespace dir5 {
namespace {

struct KeyCase {
    const char* name;
    const char* text; // the field's text before the key
    int key;
    char separator;
    int expected; // the key after the filter: itself or 0
};

class KeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilter, PassesOrDiscardsWithOneBeep) {
    const KeyCase& c = GetParam();
    int key = c.key;
    int beeps = 0;
    numeric_key_filter(c.text, key, c.separator, [&] { ++beeps; });
    EXPECT_EQ(key, c.expected);
    EXPECT_EQ(beeps, c.expected == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilter,
    ::testing::Values(
        KeyCase{"digit", "184.40", '7', '.', '7'}, KeyCase{"zero", "", '0', '.', '0'},
        KeyCase{"nine", "1", '9', ',', '9'}, KeyCase{"backspace", "184.40", 8, '.', 8},
        KeyCase{"first_separator", "18440", '.', '.', '.'},
        KeyCase{"first_comma", "18440", ',', ',', ','},
        KeyCase{"second_separator", "184.40", '.', '.', 0},
        KeyCase{"second_comma", "13,05", ',', ',', 0},
        KeyCase{"other_separator_point", "13,05", '.', ',', 0},
        KeyCase{"other_separator_comma", "18440", ',', '.', 0},
        KeyCase{"minus", "150.00", '-', '.', 0}, KeyCase{"plus", "150.00", '+', '.', 0},
        KeyCase{"letter", "150.00", 'x', '.', 0}, KeyCase{"capital", "150.00", 'E', '.', 0},
        KeyCase{"space", "150.00", ' ', '.', 0}, KeyCase{"enter", "150.00", 13, '.', 0},
        KeyCase{"escape", "150.00", 27, '.', 0}, KeyCase{"ctrl_c", "150.00", 3, '.', 0},
        KeyCase{"ctrl_v", "150.00", 22, '.', 0}, KeyCase{"slash", "150.00", '/', '.', 0},
        KeyCase{"colon", "150.00", ':', '.', 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct PasteCase {
    const char* name;
    const char* text;
    char separator;
    bool accepted;
};

class Paste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Paste, TakesOnlyDigitsWithOneSeparator) {
    const PasteCase& c = GetParam();
    EXPECT_EQ(acceptable_paste(c.text, c.separator), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Paste,
    ::testing::Values(
        PasteCase{"empty", "", '.', true}, PasteCase{"integer", "300", '.', true},
        PasteCase{"decimal", "184.40", '.', true}, PasteCase{"comma", "184,40", ',', true},
        PasteCase{"other_separator", "184,40", '.', false},
        PasteCase{"two_separators", "1.8.4", '.', false}, PasteCase{"negative", "-5", '.', false},
        PasteCase{"letters", "12a", '.', false}, PasteCase{"spaces", " 12", '.', false},
        PasteCase{"separator_only", ".", '.', false}, PasteCase{"exponent", "1e5", '.', false}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

struct CodeCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    std::optional<int> code;
};

class KeyCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(KeyCode, IsTheCharacterTheKeyTypes) {
    const CodeCase& c = GetParam();
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
    EXPECT_EQ(character_code(event), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Events, KeyCode,
    ::testing::Values(CodeCase{"digit", Qt::Key_5, Qt::NoModifier, "5", '5'},
                      CodeCase{"keypad_digit", Qt::Key_5, Qt::KeypadModifier, "5", '5'},
                      CodeCase{"period", Qt::Key_Period, Qt::NoModifier, ".", '.'},
                      CodeCase{"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
                      CodeCase{"enter", Qt::Key_Return, Qt::NoModifier, "\r", 13},
                      CodeCase{"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
                      CodeCase{"ctrl_v", Qt::Key_V, Qt::ControlModifier, "v", 22},
                      CodeCase{"ctrl_c", Qt::Key_C, Qt::ControlModifier, "\x03", 3},
                      CodeCase{"delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", std::nullopt},
                      CodeCase{"left", Qt::Key_Left, Qt::NoModifier, "", std::nullopt},
                      CodeCase{"home", Qt::Key_Home, Qt::NoModifier, "", std::nullopt},
                      CodeCase{"shift_end", Qt::Key_End, Qt::ShiftModifier, "", std::nullopt},
                      CodeCase{"shift_insert", Qt::Key_Insert, Qt::ShiftModifier, "", std::nullopt},
                      CodeCase{"tab", Qt::Key_Tab, Qt::NoModifier, "\t", std::nullopt}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace dir5
