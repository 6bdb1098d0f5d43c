// The key filter of the numeric fields.
#include "ui/window/numeric_entry.h"

#include <algorithm>

#include "model/decimal.h"

namespace dir5 {

KeyVerdict numeric_key_filter(std::string_view text, Caret caret, int& key, char separator,
                              const std::function<void()>& beep) {
    const int s = static_cast<unsigned char>(separator);
    // A point and a comma can only mean the decimal separator: either key types the design's
    // own, so that 184.5 typed under a comma locale (or on the keypad of a keyboard whose
    // decimal key gives the other one) is 184,50 and never a kite ten times too big.
    if (key == '.' || key == ',') {
        key = s;
    }
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != backspace_code && key != s) {
        key = 0;
        beep();
        return KeyVerdict::refused;
    }
    if (key != s) {
        return KeyVerdict::typed;
    }
    const size_t shown = text.find(separator);
    if (shown == std::string_view::npos) {
        return KeyVerdict::typed;
    }
    key = 0;
    if (!caret.selection && caret.position >= 0 && static_cast<size_t>(caret.position) == shown) {
        return KeyVerdict::stepped;
    }
    // Anywhere else the field refuses a second separator, even over a selection that holds
    // the first: the filter looks at the text before the key, selection and all.
    beep();
    return KeyVerdict::refused;
}

bool acceptable_paste(std::string_view text, char separator) {
    // A field takes no sign, and only the separator its keys let through.
    return text.empty() || NumberGrammar{.separator = separator}.accepts(text);
}

} // namespace dir5
