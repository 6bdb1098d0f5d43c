// Saving a file: a regular file replaced as a whole, anything else written in place.
#include "files/atomic_save.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "files/shown_text.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

std::string failure(const fs::path& target, const std::string& reason) {
    return "the file " + shown_name(target) + " could not be saved: " + reason;
}

std::string reason_of(int error) {
    return error != 0 ? std::strerror(error) : "write error";
}

// While a save runs, the name of its new file sits where a signal handler can reach it: a
// handler may use nothing but such plain storage and a few system calls, so this is the one
// piece of state of the file code outside any object. One save runs at a time.

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
char pending_name[PATH_MAX + 1];
volatile std::sig_atomic_t name_pending = 0;
struct sigaction previous_actions[std::size(ending_signals)];
bool handled[std::size(ending_signals)];

extern "C" void remove_pending_file(int signal) {
    if (name_pending != 0) {
        ::unlink(pending_name);
        name_pending = 0;
    }
    // The signal goes on to do what it would have done without the save: with the default
    // action that ends the program with the status of the signal, once this handler returns.
    for (std::size_t k = 0; k < std::size(ending_signals); ++k) {
        if (ending_signals[k] == signal) {
            ::sigaction(signal, &previous_actions[k], nullptr);
        }
    }
    ::raise(signal);
}

// For the length of a save: the ending signals remove the new file first, and the file-size
// limit (SIGXFSZ) and a FIFO whose reader leaves (SIGPIPE) become failed writes with their
// reasons ("File too large", "Broken pipe") rather than the end of the program.
class SaveSignals {
public:
    SaveSignals() {
        struct sigaction remove {};
        remove.sa_handler = remove_pending_file;
        sigemptyset(&remove.sa_mask);
        for (std::size_t k = 0; k < std::size(ending_signals); ++k) {
            ::sigaction(ending_signals[k], nullptr, &previous_actions[k]);
            // A signal the program ignores (under nohup, say) stays ignored.
            handled[k] = previous_actions[k].sa_handler != SIG_IGN;
            if (handled[k]) {
                ::sigaction(ending_signals[k], &remove, nullptr);
            }
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &file_size_);
        ::sigaction(SIGPIPE, &ignore, &pipe_);
    }
    ~SaveSignals() {
        name_pending = 0;
        for (std::size_t k = 0; k < std::size(ending_signals); ++k) {
            if (handled[k]) {
                ::sigaction(ending_signals[k], &previous_actions[k], nullptr);
            }
        }
        ::sigaction(SIGXFSZ, &file_size_, nullptr);
        ::sigaction(SIGPIPE, &pipe_, nullptr);
    }
    SaveSignals(const SaveSignals&) = delete;
    SaveSignals& operator=(const SaveSignals&) = delete;

    // The name the handlers remove, set before the file is made so that no moment is left
    // between the two; a name that does not exist (yet, or any more) costs the handler nothing.
    static bool set_pending(const fs::path& name) {
        const std::string& text = name.native();
        if (text.size() >= sizeof pending_name) {
            return false;
        }
        name_pending = 0;
        std::memcpy(pending_name, text.c_str(), text.size() + 1);
        name_pending = 1;
        return true;
    }
    static void clear_pending() { name_pending = 0; }

private:
    struct sigaction file_size_ {};
    struct sigaction pipe_ {};
};

// Writes every byte, or says why not (the errno).
int write_all(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// The stream a writer fills, straight into the new file; the first error is kept.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor), buffer_(1 << 16) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        if (error_ == 0) {
            error_ = write_all(descriptor_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0 ? 0 : -1;
    }

private:
    int descriptor_;
    std::vector<char> buffer_;
    int error_ = 0;
};

// Runs the writer into `out`; the reason when it throws.
std::optional<std::string> run_writer(const std::function<void(std::ostream&)>& write,
                                      std::ostream& out) {
    try {
        write(out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::nullopt;
}

struct Target {
    enum Kind { new_file, regular, in_place, descriptor, refused } kind = refused;
    fs::path path;       // the file that is written, after following the links
    struct stat info {}; // what it is now, unless it is new
    int number = -1;     // of the descriptor
    std::string reason;  // why it is refused
};

// What a save to `given` would write, after its links.
Target resolve(const fs::path& given) {
    Target target;
    FollowedLinks followed = follow_links(given);
    target.path = followed.path;
    if (!followed.failure.empty()) {
        target.reason = followed.failure;
        return target;
    }
    if ((target.number = descriptor_named(target.path)) >= 0) {
        target.kind = Target::descriptor;
        return target;
    }
    if (::lstat(target.path.c_str(), &target.info) != 0) {
        int error = errno;
        if (error == ENOENT && followed.links > 0) {
            target.reason = "it is a link to " + shown_name(target.path) + ", which does not exist";
        } else if (error == ENOENT && !target.path.has_filename()) {
            target.reason = "no file name";
        } else if (error == ENOENT) {
            // A new file; whether its folder exists the making of it will tell.
            target.kind = Target::new_file;
        } else if (error == ELOOP) {
            target.reason = "its folders are a loop of links";
        } else {
            target.reason = reason_of(error);
        }
        return target;
    }
    const mode_t mode = target.info.st_mode;
    if (S_ISDIR(mode)) {
        target.reason = "it is a folder";
    } else if (S_ISBLK(mode)) {
        // A disk: writing a design onto it would destroy everything on it.
        target.reason = "it is a disk device";
    } else if (S_ISSOCK(mode)) {
        target.reason = "it is a socket";
    } else {
        target.kind = S_ISREG(mode) ? Target::regular : Target::in_place;
    }
    return target;
}

// No write permission for this user, or none for anybody: root could write such a file, but
// somebody made it read-only on purpose.
bool write_protected(const Target& target) {
    if ((target.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    return ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// A device, a FIFO, a terminal or a descriptor: the whole contents are made first, so that a
// writer that fails sends nothing, and then written as they are.
std::optional<std::string> save_in_place(const fs::path& given, const Target& target,
                                         const std::function<void(std::ostream&)>& write) {
    std::ostringstream contents;
    if (std::optional<std::string> why = run_writer(write, contents)) {
        return failure(given, *why);
    }
    const std::string bytes = std::move(contents).str();
    SaveSignals signals;
    int descriptor = target.number;
    if (target.kind == Target::in_place) {
        // Without O_NONBLOCK the opening of a FIFO waits for a reader, for ever if there is
        // none; with it that case fails at once.
        descriptor = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            int error = errno;
            return failure(given,
                           error == ENXIO ? "no program is reading from it" : reason_of(error));
        }
        int flags = ::fcntl(descriptor, F_GETFL);
        if (flags >= 0) {
            ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
        }
    }
    int error = write_all(descriptor, bytes.data(), bytes.size());
    if (target.kind == Target::in_place && ::close(descriptor) != 0 && error == 0 &&
        errno != EINTR) {
        error = errno;
    }
    return error == 0 ? std::nullopt : std::optional(failure(given, reason_of(error)));
}

// The new file's name: hidden, beside the target, random; within the 255 bytes a name may
// have, so that every name that can be saved can be saved this way.
fs::path temporary_name(const fs::path& target, std::mt19937_64& random) {
    constexpr std::size_t longest_name = 255;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
    std::string name = target.filename().native();
    std::size_t room = longest_name - 1 - std::strlen(suffix);
    if (name.size() > room) {
        // Cut between two characters of a UTF-8 name, not inside one.
        while (room > 0 && (static_cast<unsigned char>(name[room]) & 0xc0) == 0x80) {
            --room;
        }
        name.resize(room);
    }
    fs::path temporary = target;
    temporary.replace_filename("." + name + suffix);
    return temporary;
}

std::optional<std::string> save_replacing(const fs::path& given, const Target& target,
                                          const std::function<void(std::ostream&)>& write) {
    const bool exists = target.kind == Target::regular;
    // Read and write bits as the old file has them; the umask can only take bits away until
    // fchmod below puts them exactly, before the first byte is written.
    const mode_t mode = exists ? (target.info.st_mode & 07777) : 0666;
    SaveSignals signals;
    std::random_device seed;
    std::mt19937_64 random(seed());
    fs::path temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 32 && descriptor < 0; ++attempt) {
        temporary = temporary_name(target.path, random);
        if (!SaveSignals::set_pending(temporary)) {
            return failure(given, reason_of(ENAMETOOLONG));
        }
        // O_EXCL: never open a file that another program made under the same name.
        descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (descriptor < 0 && errno != EEXIST) {
            int error = errno;
            SaveSignals::clear_pending();
            return failure(given, reason_of(error));
        }
    }
    if (descriptor < 0) {
        SaveSignals::clear_pending();
        return failure(given, reason_of(EEXIST));
    }
    auto give_up = [&](const std::string& reason) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        SaveSignals::clear_pending();
        return failure(given, reason);
    };
    if (exists) {
        if (target.info.st_uid != ::geteuid() || target.info.st_gid != ::getegid()) {
            // Only root may give a file away; a member of the file's group may keep the group.
            if (::fchown(descriptor, target.info.st_uid, target.info.st_gid) != 0 &&
                ::fchown(descriptor, static_cast<uid_t>(-1), target.info.st_gid) != 0) {
                // Neither is allowed: the new file stays the saver's, as any editor leaves it.
            }
        }
        if (::fchmod(descriptor, mode) != 0) {
            return give_up(reason_of(errno));
        }
    }

    DescriptorBuffer buffer(descriptor);
    std::ostream out(&buffer);
    if (std::optional<std::string> why = run_writer(write, out)) {
        return give_up(*why);
    }
    out.flush();
    if (buffer.error() != 0 || !out) {
        return give_up(reason_of(buffer.error()));
    }
    // On the disk before the rename: after a power failure the target is the old file or
    // the new one, never an empty one.
    if (::fsync(descriptor) != 0) {
        return give_up(reason_of(errno));
    }
    if (::close(descriptor) != 0 && errno != EINTR) {
        int error = errno;
        ::unlink(temporary.c_str());
        SaveSignals::clear_pending();
        return failure(given, reason_of(error));
    }
    if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        SaveSignals::clear_pending();
        return failure(given, reason_of(error));
    }
    SaveSignals::clear_pending();
    // The rename itself is an entry of the folder, which has to reach the disk too. A file
    // system that cannot flush a folder has saved the file all the same.
    fs::path folder = target.path.parent_path();
    int folder_descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_descriptor >= 0) {
        (void)::fsync(folder_descriptor);
        ::close(folder_descriptor);
    }
    return std::nullopt;
}

} // namespace

int descriptor_named(const fs::path& path) {
    const std::string text = path.lexically_normal().native();
    if (text == "/dev/stdin") {
        return 0;
    }
    if (text == "/dev/stdout") {
        return 1;
    }
    if (text == "/dev/stderr") {
        return 2;
    }
    for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
        std::size_t length = std::strlen(folder);
        if (text.size() > length && text.size() <= length + 9 &&
            text.compare(0, length, folder) == 0 &&
            text.find_first_not_of("0123456789", length) == std::string::npos) {
            return std::stoi(text.substr(length));
        }
    }
    return -1;
}

FollowedLinks follow_links(const fs::path& given) {
    FollowedLinks followed;
    followed.path = given;
    // The kernel itself gives up after 40 links in a row.
    for (; followed.links <= 40; ++followed.links) {
        struct stat info {};
        if (descriptor_named(followed.path) >= 0 || ::lstat(followed.path.c_str(), &info) != 0 ||
            !S_ISLNK(info.st_mode)) {
            break;
        }
        std::error_code error;
        fs::path next = fs::read_symlink(followed.path, error);
        if (error) {
            followed.failure = error.message();
            break;
        }
        followed.path = next.is_absolute() ? next : followed.path.parent_path() / next;
        if (followed.links == 40) {
            followed.failure = "it is a loop of links";
            break;
        }
    }
    return followed;
}

std::optional<std::string> save_atomically(const fs::path& given,
                                           const std::function<void(std::ostream&)>& write) {
    if (given.empty()) {
        return failure(given, "no file name");
    }
    Target target = resolve(given);
    switch (target.kind) {
    case Target::refused:
        return failure(given, target.reason);
    case Target::descriptor:
        return save_in_place(given, target, write);
    case Target::new_file:
        return save_replacing(given, target, write);
    case Target::regular:
    case Target::in_place:
        break;
    }
    if (write_protected(target)) {
        return "the file " + shown_name(given) + " is write-protected; nothing was saved.";
    }
    return target.kind == Target::regular ? save_replacing(given, target, write)
                                          : save_in_place(given, target, write);
}

std::optional<std::string> save_atomically(const fs::path& target, std::string_view bytes) {
    return save_atomically(target, [bytes](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
}

} // namespace dir5
