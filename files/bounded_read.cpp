#include "files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dir5 {

BoundedRead read_bounded(const std::filesystem::path& path, std::size_t limit,
                         ReadableKinds kinds) {
    const bool regular_only = kinds == ReadableKinds::regular_only;
    // Opening a FIFO for reading waits for a writer unless it is asked not to.
    const int descriptor =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regular_only ? O_NONBLOCK : 0));
    if (descriptor < 0) {
        return {std::nullopt, std::strerror(errno)};
    }
    auto refused = [descriptor](std::string reason) {
        ::close(descriptor);
        return BoundedRead{std::nullopt, std::move(reason)};
    };
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return refused(std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return refused("it is a folder");
    }
    if (regular_only && !S_ISREG(info.st_mode)) {
        return refused(S_ISFIFO(info.st_mode) ? "it is not a regular file but a FIFO"
                                              : "it is not a regular file but a device");
    }
    // A file is a few kilobytes: it is read in pieces, not into a buffer of the largest size.
    std::string bytes;
    char piece[16384];
    while (bytes.size() <= limit) {
        const std::size_t wanted = std::min(sizeof piece, limit + 1 - bytes.size());
        const ssize_t n = ::read(descriptor, piece, wanted);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return refused(std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        bytes.append(piece, static_cast<std::size_t>(n));
    }
    ::close(descriptor);
    return {std::move(bytes), {}};
}

} // namespace dir5
