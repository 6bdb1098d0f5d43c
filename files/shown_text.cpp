// Values and names made safe to repeat in a message.
#include "files/shown_text.h"

#include <cstdio>
#include <vector>

namespace dir5 {
namespace {

// The text cut into characters: one byte each, except that a well-formed UTF-8 sequence stays
// one character, so that a name in another script is neither counted by bytes nor cut inside a
// letter. Every piece comes out already escaped where it must be.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::size_t k = 0; k < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[k]);
        std::size_t length = c < 0x80                ? 1
                             : c >= 0xc2 && c < 0xe0 ? 2
                             : c >= 0xe0 && c < 0xf0 ? 3
                             : c >= 0xf0 && c < 0xf5 ? 4
                                                     : 0;
        bool whole = length > 0 && k + length <= text.size();
        for (std::size_t j = 1; whole && j < length; ++j) {
            whole = (static_cast<unsigned char>(text[k + j]) & 0xc0) == 0x80;
        }
        // U+0080 to U+009F are control characters too: some terminals obey them.
        bool c1_control =
            whole && length == 2 && c == 0xc2 && static_cast<unsigned char>(text[k + 1]) < 0xa0;
        if (whole && length > 1 && !c1_control) {
            pieces.emplace_back(text.substr(k, length));
            k += length;
            continue;
        }
        if (c1_control) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x",
                          static_cast<unsigned>(static_cast<unsigned char>(text[k + 1])));
            pieces.emplace_back(escaped);
            k += 2;
            continue;
        }
        switch (c) {
        case '\n':
            pieces.emplace_back("\\n");
            break;
        case '\r':
            pieces.emplace_back("\\r");
            break;
        case '\t':
            pieces.emplace_back("\\t");
            break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
                pieces.emplace_back(escaped);
            } else {
                pieces.emplace_back(1, static_cast<char>(c));
            }
        }
        ++k;
    }
    return pieces;
}

std::string joined(const std::vector<std::string>& pieces, std::size_t first, std::size_t last) {
    std::string text;
    for (std::size_t k = first; k < last; ++k) {
        text += pieces[k];
    }
    return text;
}

} // namespace

std::string shown_value(std::string_view text) {
    std::vector<std::string> pieces = characters(text);
    if (pieces.size() <= max_shown_characters) {
        return joined(pieces, 0, pieces.size());
    }
    return joined(pieces, 0, max_shown_characters) + "...";
}

std::string shown_name(const std::filesystem::path& name) {
    std::vector<std::string> pieces = characters(name.native());
    if (pieces.size() <= max_shown_characters) {
        return joined(pieces, 0, pieces.size());
    }
    return "..." + joined(pieces, pieces.size() - max_shown_characters, pieces.size());
}

} // namespace dir5
