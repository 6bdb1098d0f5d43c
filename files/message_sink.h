// How the file code shows a message to the user: a message box in the window, a line on
// standard error on the command line, a recorder in the tests.
#pragma once

#include <string>

namespace dir5 {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows one message and returns when the user has seen it (the window's box is modal).
    virtual void show(const std::string& text) = 0;
};

} // namespace dir5
