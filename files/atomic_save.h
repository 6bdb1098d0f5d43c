// Saving a file so that a failed save never destroys the file it was meant to replace.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace dir5 {

// Writes `bytes` to a new file beside `target`, flushes and closes it, and only then renames
// it over `target`, which is replaced as a whole or not at all. The result is empty on
// success, or the message for the user ("... could not be saved: reason"); on failure the
// target is untouched and the temporary file is removed. The new file takes the permissions
// of the file it replaces. The window saves through QSaveFile instead; this is the same
// service for the command line.
std::optional<std::string> save_atomically(const std::filesystem::path& target,
                                           std::string_view bytes);

// The same for a writer that produces the contents: `write` runs first, to memory, and an
// exception it throws (an ArithmeticFailure of the export, for instance) is a failure too.
std::optional<std::string> save_atomically(const std::filesystem::path& target,
                                           const std::function<void(std::ostream&)>& write);

} // namespace dir5
