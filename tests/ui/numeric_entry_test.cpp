// The key filter of the numeric fields and the check of pasted text.
#include <optional>
#include <string>

#include <QKeyEvent>

#include <gtest/gtest.h>

#include "ui/window/numeric_entry.h"
#include "ui/window/numeric_field.h"

namespace dir5 {
namespace {

// Checks three functions directly, with no widget and no event delivery: numeric_key_filter
// decides what a key does to a numeric field, acceptable_paste judges a whole text, and
// character_code turns a Qt key event into a character code. Each has a struct for one case, a
// parameterised fixture that adds nothing to it, one test body and a table of rows. The tables
// meet in the character codes: 8, 13, 27, 3 and 22, expected from key events in the last table,
// are given to the filter as keys in the first. The rows share no state, so a new case is one more
// row.
struct KeyCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* text; // the field's text before the key
    int caret;        // where the caret stands; -1: the whole text is selected
    int key;
    char separator;
    KeyVerdict verdict;
    // Stays last and keeps its default, so that rows whose key is typed unchanged can leave it
    // out.
    int typed_as = 0; // the character the key types when it is not its own: 0 for its own
};

// Negative because 0 is a real caret position, the one before the first character.
constexpr int all = -1;
constexpr KeyVerdict typed = KeyVerdict::typed;
constexpr KeyVerdict refused = KeyVerdict::refused;
constexpr KeyVerdict stepped = KeyVerdict::stepped;

class KeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilter, PassesStepsOrDiscardsWithOneBeep) {
    const KeyCase& c = GetParam();
    const std::string text = c.text;
    // A whole selection is given as a caret at the end of the text plus the selected flag:
    // "150.00" with all becomes position 6, true.
    const Caret caret =
        c.caret == all ? Caret{static_cast<int>(text.size()), true} : Caret{c.caret, false};
    // A copy that can be written to: the filter takes the key by reference and changes it, while
    // the row is const.
    int key = c.key;
    int beeps = 0;
    EXPECT_EQ(numeric_key_filter(text, caret, key, c.separator, [&] { ++beeps; }), c.verdict);
    // A typed key comes back as the character to insert, which may differ from the one pressed: a
    // comma in a field with '.' comes back as '.'. A refused or stepped key comes back as 0, so
    // nothing is inserted.
    EXPECT_EQ(key, c.verdict == typed ? (c.typed_as != 0 ? c.typed_as : c.key) : 0);
    // Stepping over a separator is silent; only a refusal beeps, and exactly once.
    EXPECT_EQ(beeps, c.verdict == refused ? 1 : 0);
}

// The separator rows turn on where the caret stands. In "184.00" a separator at caret 3 steps over
// the one shown, at caret 4 it is refused, and "18440" has none yet, so it is typed. Over a whole
// selection it is refused, although the old text would go. '/' and ':' are the characters just
// before '0' and just after '9', so they catch a digit range that is one too wide.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilter,
    ::testing::Values(KeyCase{"digit", "184.40", 6, '7', '.', typed},
                      KeyCase{"zero", "", 0, '0', '.', typed},
                      KeyCase{"nine", "1", 1, '9', ',', typed},
                      KeyCase{"digit_over_selection", "150.00", all, '3', '.', typed},
                      KeyCase{"backspace", "184.40", 6, 8, '.', typed},
                      KeyCase{"first_separator", "18440", 3, '.', '.', typed},
                      KeyCase{"first_comma", "18440", 5, ',', ',', typed},
                      // Typing "184.5" over a selection leaves "184.00" with the caret after the 4.
                      KeyCase{"separator_before_shown", "184.00", 3, '.', '.', stepped},
                      KeyCase{"comma_before_shown", "212,00", 3, ',', ',', stepped},
                      KeyCase{"separator_before_shown_zero", "0.00", 1, '.', '.', stepped},
                      KeyCase{"separator_after_shown", "184.00", 4, '.', '.', refused},
                      KeyCase{"separator_at_start", "184.00", 0, '.', '.', refused},
                      KeyCase{"separator_at_end", "184.40", 6, '.', '.', refused},
                      KeyCase{"separator_over_selection", "150.00", all, '.', '.', refused},
                      KeyCase{"comma_over_selection", "13,05", all, ',', ',', refused},
                      // Either separator key is the design's separator.
                      KeyCase{"other_separator_before_shown", "184.00", 3, ',', '.', stepped},
                      KeyCase{"point_before_shown_comma", "184,00", 3, '.', ',', stepped},
                      KeyCase{"other_separator_point", "13,05", 5, '.', ',', refused},
                      KeyCase{"other_separator_comma", "18440", 5, ',', '.', typed, '.'},
                      KeyCase{"point_typed_as_comma", "18440", 3, '.', ',', typed, ','},
                      KeyCase{"minus", "150.00", 6, '-', '.', refused},
                      KeyCase{"plus", "150.00", 6, '+', '.', refused},
                      KeyCase{"letter", "150.00", 6, 'x', '.', refused},
                      KeyCase{"capital", "150.00", 6, 'E', '.', refused},
                      KeyCase{"space", "150.00", 6, ' ', '.', refused},
                      KeyCase{"enter", "150.00", 6, 13, '.', refused},
                      KeyCase{"escape", "150.00", 6, 27, '.', refused},
                      KeyCase{"ctrl_c", "150.00", 6, 3, '.', refused},
                      KeyCase{"ctrl_v", "150.00", 6, 22, '.', refused},
                      KeyCase{"slash", "150.00", 6, '/', '.', refused},
                      KeyCase{"colon", "150.00", 6, ':', '.', refused}),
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

// Pasted text is held to the design's own separator: "184,40" is refused where '.' is set, though
// the key filter turns a single comma key into '.'. Empty text is accepted but a lone separator is
// not, and a leading space is refused, not trimmed.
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
    // Empty for a key that gives no character code, which is different from a code of 0.
    std::optional<int> code;
};

class KeyCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(KeyCode, IsTheCharacterTheKeyTypes) {
    const CodeCase& c = GetParam();
    // Latin-1 maps each byte to one character, so control characters such as "\x1b" reach the
    // event unchanged.
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
    EXPECT_EQ(character_code(event), c.code);
}

// The event's text alone does not settle the code. Ctrl+V carries "v" here and must still give 22,
// the place of V in the alphabet, just as Ctrl+C gives 3. Delete and Tab carry a character and
// must give no code, like the arrow and Home keys, whose text is empty.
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
