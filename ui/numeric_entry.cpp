// The key filter of the numeric fields.
#include "ui/numeric_entry.h"

#include <algorithm>

namespace dir5 {

void numeric_key_filter(std::string_view text, int& key, char separator,
                        const std::function<void()>& beep) {
    const int s = static_cast<unsigned char>(separator);
    if (key > '9' || key < '0') {
        if (key != backspace_code && key != s) {
            key = 0;
            beep();
            return;
        }
    }
    // The filter looks at the text before the key, selection and all: a field that shows a
    // separator refuses a second one even when the typed key would replace the first.
    if (key == s && text.find(separator) != std::string_view::npos) {
        key = 0;
        beep();
    }
}

bool acceptable_paste(std::string_view text, char separator) {
    if (text.empty()) {
        return true;
    }
    bool digit = false;
    int separators = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == separator) {
            ++separators;
        } else {
            return false;
        }
    }
    return digit && separators <= 1;
}

} // namespace dir5
