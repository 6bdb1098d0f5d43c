// The rules that keep the texts of the numeric fields well formed.
#pragma once

#include <functional>
#include <string_view>

namespace dir5 {

inline constexpr int backspace_code = 8;

// The filter every key typed into a numeric field passes. `text` is the field's whole text
// from before the key, `key` the key's character code, `separator` the design's decimal
// separator. A discarded key becomes 0 and sounds `beep` once: only digits, Backspace and a
// first decimal separator get through.
void numeric_key_filter(std::string_view text, int& key, char separator,
                        const std::function<void()>& beep);

// Whether text that reaches a field without the key filter (a paste, a drop) may stay there:
// the empty text (which the field refills) or digits with at most one `separator`.
bool acceptable_paste(std::string_view text, char separator);

} // namespace dir5
