// The text of a scene file as it is built: lines ended with CR LF, held in memory.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace dir5 {

// The scene is assembled here in full before anyone sees it, so that a geometry failure
// half-way leaves nothing behind: the caller gets the whole scene or an exception.
class SceneText {
public:
    // A whole scene of the usual design is about 400 kB; room for it up front spares the
    // copies of a growing buffer.
    SceneText() { text_.reserve(512 * 1024); }

    // One line made of the pieces given, ended with carriage return and line feed.
    void line(std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces) {
            text_ += piece;
        }
        text_ += "\r\n";
    }
    void line(std::string_view text) { line({text}); }

    const std::string& text() const { return text_; }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// The end of an item of an inline list: a comma, a blank and a bare carriage return. A VRML
// reader takes the carriage return as white space; a viewer's text view shows one item a line.
inline constexpr std::string_view list_item_end = ", \r";

} // namespace dir5
