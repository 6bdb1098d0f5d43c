// Values and names from outside as messages repeat them: one line, at most 60 characters.
#include <gtest/gtest.h>

#include "files/shown_text.h"

namespace dir5 {
namespace {

// Checks how outside text is made fit for a one-line message: control characters and stray bytes
// become escapes, and long text is cut to sixty characters. shown_value keeps the beginning and
// shown_name the end, so each case lists both results.
TEST(ShownTextTest, ControlCharactersBecomeEscapesAndLongTextsAreCut) {
    struct Case {
        const char* name;
        std::string text;
        std::string value;
        std::string name_shown;
    };
    const std::string sixty(60, '9');
    // With sixty nines and a 1, the value loses the 1, while the name loses the first nine and
    // ends in 1. The C1 text is split in two because "\x9b" would otherwise take in the 2 as
    // another hex digit.
    const Case cases[] = {
        {"plain", "kite.DIR5.txt", "kite.DIR5.txt", "kite.DIR5.txt"},
        {"line break and tab", "a\nb\tc\r", "a\\nb\\tc\\r", "a\\nb\\tc\\r"},
        {"terminal escape", "\x1b[31mred", "\\x1b[31mred", "\\x1b[31mred"},
        {"delete and a stray byte", "\x7f\xff", "\\x7f\\xff", "\\x7f\\xff"},
        {"C1 control in UTF-8",
         "\xc2\x9b"
         "2J",
         "\\u009b2J", "\\u009b2J"},
        {"letters of other scripts count once", "Drachen_\xc3\xbc", "Drachen_\xc3\xbc",
         "Drachen_\xc3\xbc"},
        {"exactly sixty", sixty, sixty, sixty},
        {"sixty-one", sixty + "1", sixty + "...", "..." + sixty.substr(1) + "1"},
        {"a long UTF-8 text is cut between letters", std::string(59, 'x') + "\xc3\xbc\xc3\xbc",
         std::string(59, 'x') + "\xc3\xbc...", "..." + std::string(58, 'x') + "\xc3\xbc\xc3\xbc"},
        {"a hundred thousand digits", std::string(100000, '9'), sixty + "...", "..." + sixty},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_value(c.text), c.value) << c.name;
        EXPECT_EQ(shown_name(c.text), c.name_shown) << c.name;
    }
}

} // namespace
} // namespace dir5
