// The rules that keep the texts of the numeric fields well formed.
#pragma once

#include <functional>
#include <string_view>

namespace dir5 {

inline constexpr int backspace_code = 8;

// Where the caret of a field stands when a key arrives.
struct Caret {
    int position = 0;       // counted in characters from the left
    bool selection = false; // some text is selected
};

// What the key filter made of a key.
enum class KeyVerdict {
    typed,   // the key edits the text as usual
    refused, // discarded with one beep
    stepped, // discarded without a beep: the caret steps past the separator it stood before
};

// The filter every key typed into a numeric field passes. `text` is the field's whole text
// from before the key, `caret` where the caret stands in it, `key` the key's character code,
// `separator` the design's decimal separator. Only digits, Backspace and a first decimal
// separator get through; any other key becomes 0 and sounds `beep` once. Either separator
// key, "." or ",", is the design's separator: `key` becomes it. A separator typed
// straight before the one the text already shows (where the field leaves the caret after the
// integer digits of a number, since it shows two decimals after every key) becomes 0 too,
// silently: the caller moves the caret past the separator and the decimals follow.
KeyVerdict numeric_key_filter(std::string_view text, Caret caret, int& key, char separator,
                              const std::function<void()>& beep);

// Whether text that reaches a field without the key filter (a paste, a drop) may stay there:
// the empty text (which the field refills) or digits with at most one `separator`.
bool acceptable_paste(std::string_view text, char separator);

} // namespace dir5
