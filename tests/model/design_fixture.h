// A started design over a recording surface, under a chosen decimal separator.
#pragma once

#include <string>

#include "model/design.h"
#include "tests/model/recording_surface.h"

namespace dir5::testing {

// "##0.00" in the design's notation: at least one integer digit, no leading zero, exactly two
// decimals; the cascade may show a negative secondary.
inline bool well_formed(const std::string& text, char separator, bool may_be_negative) {
    const size_t start = may_be_negative && !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() < start + 4 || text[text.size() - 3] != separator) {
        return false;
    }
    for (size_t i = start; i < text.size(); ++i) {
        if (i != text.size() - 3 && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    return text.size() - start == 4 || text[start] != '0';
}

struct StartedDesign {
    explicit StartedDesign(char separator = '.') : design(surface, separator) { design.load(); }

    const std::string& text(FieldId id) const { return design.state().field(id).text; }
    // A text written with "." as it would be shown under the design's separator.
    std::string local(std::string text) const {
        for (char& c : text) {
            if (c == '.') {
                c = design.separator();
            }
        }
        return text;
    }
    // The user types a whole new text into a field.
    void type(FieldId id, const std::string& dotted) { design.set_text(id, local(dotted)); }

    RecordingSurface surface;
    Design design;
};

} // namespace dir5::testing
