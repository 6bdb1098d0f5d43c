// Reading a small file from outside whole, but never more of it than a limit allows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace dir5 {

// What may be read: only a regular file (a FIFO or a device is refused before anything is
// read from it, so that reading never waits for a writer), or anything but a folder (standard
// input named as a path, for example).
enum class ReadableKinds { regular_only, any_but_folder };

struct BoundedRead {
    // The file's bytes, at most `limit` + 1 of them: one byte beyond the limit is enough for
    // the caller to refuse the file, and nothing more is read. Nothing when it cannot be read.
    std::optional<std::string> bytes;
    // Why it cannot be read, in words that follow "cannot be read: ".
    std::string reason;
};

BoundedRead read_bounded(const std::filesystem::path& path, std::size_t limit,
                         ReadableKinds kinds);

} // namespace dir5
