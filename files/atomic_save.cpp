// Saving a file: a regular file replaced as a whole, anything else written in place.
#include "files/atomic_save.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <sstream>
#include <system_error>
#include <vector>

#include "files/save_target.h"
#include "files/shown_text.h"
#include "files/temporary_file.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;
using Kind = SaveTarget::Kind;

std::string reason_of(int error) {
    return error != 0 ? std::strerror(error) : "write error";
}

// For the length of a save's writes, the file-size limit (SIGXFSZ) and a FIFO whose reader
// leaves (SIGPIPE) are held back from this thread, so that the write fails with its reason
// ("File too large", "Broken pipe") rather than ending the program; a signal that the writes
// raised meanwhile is taken before they are let through again. Only this thread's mask
// changes: the program's handling of both signals elsewhere stays its own.
class HeldWriteSignals {
public:
    HeldWriteSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : write_signals) {
            sigaddset(&held, signal);
        }
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~HeldWriteSignals() {
        sigset_t pending;
        sigemptyset(&pending);
        ::sigpending(&pending);
        for (int signal : write_signals) {
            // One the caller held already is the caller's to take.
            if (sigismember(&pending, signal) == 1 && sigismember(&previous_, signal) != 1) {
                sigset_t one;
                sigemptyset(&one);
                sigaddset(&one, signal);
                const timespec no_wait{};
                ::sigtimedwait(&one, nullptr, &no_wait);
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    HeldWriteSignals(const HeldWriteSignals&) = delete;
    HeldWriteSignals& operator=(const HeldWriteSignals&) = delete;

private:
    static constexpr int write_signals[] = {SIGPIPE, SIGXFSZ};
    sigset_t previous_{};
};

// Writes every byte, or says why not (the errno).
int write_all(FileCalls& calls, int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = calls.write(descriptor, data, size);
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
    DescriptorBuffer(FileCalls& calls, int descriptor)
        : calls_(calls), descriptor_(descriptor), buffer_(1 << 16) {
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
            error_ =
                write_all(calls_, descriptor_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0 ? 0 : -1;
    }

private:
    FileCalls& calls_;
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

// A device, a FIFO, a terminal or a descriptor: the whole contents are made first, so that a
// writer that fails sends nothing, and then written as they are.
std::optional<std::string> save_in_place(const fs::path& given, const SaveTarget& target,
                                         const std::function<void(std::ostream&)>& write,
                                         FileCalls& calls) {
    std::ostringstream contents;
    if (std::optional<std::string> why = run_writer(write, contents)) {
        return save_failure(given, *why);
    }
    const std::string bytes = std::move(contents).str();
    HeldWriteSignals held;
    int descriptor = target.descriptor;
    if (target.kind == Kind::in_place) {
        // Without O_NONBLOCK the opening of a FIFO waits for a reader, for ever if there is
        // none; with it that case fails at once.
        descriptor =
            calls.open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
        if (descriptor < 0) {
            int error = errno;
            return save_failure(given, error == ENXIO ? "no program is reading from it"
                                                      : reason_of(error));
        }
        int flags = ::fcntl(descriptor, F_GETFL);
        if (flags >= 0) {
            ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
        }
    }
    int error = write_all(calls, descriptor, bytes.data(), bytes.size());
    if (target.kind == Kind::in_place && calls.close(descriptor) != 0 && error == 0 &&
        errno != EINTR) {
        error = errno;
    }
    return error == 0 ? std::nullopt : std::optional(save_failure(given, reason_of(error)));
}

// Why no new file could be made beside the target: a folder that does not let the user add a
// file is the cause, and is named, rather than the file that was to be saved.
std::string creation_failure(const fs::path& target, int error) {
    if (error != EACCES && error != EPERM && error != EROFS) {
        return reason_of(error);
    }
    std::error_code ignored;
    const fs::path folder = fs::absolute(target, ignored).parent_path();
    return "its folder " + shown_name(folder) + " cannot be written to (" + reason_of(error) + ")";
}

std::optional<std::string> save_replacing(const fs::path& given, const SaveTarget& target,
                                          const std::function<void(std::ostream&)>& write,
                                          FileCalls& calls) {
    const bool exists = target.kind == Kind::regular;
    // Read and write bits as the old file has them; the umask can only take bits away until
    // fchmod below puts them exactly, before the first byte is written.
    const mode_t mode = exists ? (target.info.st_mode & 07777) : 0666;
    TemporaryFile file(calls);
    if (int error = file.create(target.path, mode); error != 0) {
        return save_failure(given, creation_failure(target.path, error));
    }
    if (exists) {
        // The new file is the saver's, in the saver's group, or in the folder's where the
        // folder's set-group-ID bit hands its group on: whichever differs from the old file's
        // is put back.
        struct stat made {};
        const bool differs = ::fstat(file.descriptor(), &made) != 0 ||
                             made.st_uid != target.info.st_uid || made.st_gid != target.info.st_gid;
        if (differs) {
            // Only root may give a file away; a member of the file's group may keep the group.
            if (calls.fchown(file.descriptor(), target.info.st_uid, target.info.st_gid) != 0 &&
                calls.fchown(file.descriptor(), static_cast<uid_t>(-1), target.info.st_gid) != 0) {
                // Neither is allowed: the new file stays the saver's, as any editor leaves it.
            }
        }
        // After the change of owner, which takes the set-user and set-group bits away.
        if (calls.fchmod(file.descriptor(), mode) != 0) {
            return save_failure(given, reason_of(errno));
        }
    }

    HeldWriteSignals held;
    DescriptorBuffer buffer(calls, file.descriptor());
    std::ostream out(&buffer);
    if (std::optional<std::string> why = run_writer(write, out)) {
        return save_failure(given, *why);
    }
    out.flush();
    if (buffer.error() != 0 || !out) {
        return save_failure(given, reason_of(buffer.error()));
    }
    if (int error = file.replace(target.path); error != 0) {
        return save_failure(given, reason_of(error));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> save_atomically(const fs::path& given,
                                           const std::function<void(std::ostream&)>& write,
                                           FileCalls& calls) {
    const SaveTarget target = resolve_save_target(given);
    if (std::optional<std::string> refusal = target.refusal(given)) {
        return refusal;
    }
    return target.replaced_whole() ? save_replacing(given, target, write, calls)
                                   : save_in_place(given, target, write, calls);
}

std::optional<std::string> save_atomically(const fs::path& given,
                                           const std::function<void(std::ostream&)>& write) {
    FileCalls calls;
    return save_atomically(given, write, calls);
}

std::optional<std::string> save_atomically(const fs::path& target, std::string_view bytes) {
    return save_atomically(target, [bytes](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
}

} // namespace dir5
