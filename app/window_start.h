// What is checked before the window's library and the toolkit are loaded.
#pragma once

#include <optional>
#include <ostream>

namespace dir5 {

// Whether a window run with these arguments must stop before the toolkit starts: an unknown
// option or a second file (said with the usage text), or no display for the platform the
// toolkit would use. The exit status then (2), with the message on `err`; nothing when the
// window may start. The toolkit's own options (-platform, -style, -display, ...) pass.
std::optional<int> refuse_window_start(int argc, char** argv, std::ostream& err);

} // namespace dir5
