// A started design over a recording surface, under a chosen decimal separator.
#pragma once

#include <string>

#include "model/design.h"
#include "tests/model/recording_surface.h"

namespace dir5::testing {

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
