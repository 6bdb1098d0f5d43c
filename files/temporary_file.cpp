// The new file of a save, and the signals that would end the program while it exists.
#include "files/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace dir5 {
namespace {

namespace fs = std::filesystem;

// While a save runs, the name of its new file sits where a signal handler can reach it: a
// handler may use nothing but such plain storage and a few system calls, so this is the one
// piece of state of the file code outside any object. One save runs at a time.

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
char pending_name[PATH_MAX + 1];
volatile std::sig_atomic_t name_pending = 0;
struct sigaction previous_actions[std::size(ending_signals)];
bool policy_installed = false;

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

// The name the handler removes, set before the file is made so that no moment is left between
// the two; a name that does not exist (yet, or any more) costs the handler nothing.
bool set_pending(const fs::path& name) {
    const std::string& text = name.native();
    if (text.size() >= sizeof pending_name) {
        return false;
    }
    name_pending = 0;
    std::memcpy(pending_name, text.c_str(), text.size() + 1);
    name_pending = 1;
    return true;
}

void clear_pending() {
    name_pending = 0;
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

} // namespace

void install_save_signal_policy() {
    if (policy_installed) {
        return;
    }
    policy_installed = true;
    struct sigaction remove {};
    remove.sa_handler = remove_pending_file;
    sigemptyset(&remove.sa_mask);
    for (int signal : ending_signals) {
        // One ending signal at a time: the first one removes the file and ends the program.
        sigaddset(&remove.sa_mask, signal);
    }
    for (std::size_t k = 0; k < std::size(ending_signals); ++k) {
        ::sigaction(ending_signals[k], nullptr, &previous_actions[k]);
        if (previous_actions[k].sa_handler != SIG_IGN) {
            ::sigaction(ending_signals[k], &remove, nullptr);
        }
    }
}

TemporaryFile::~TemporaryFile() {
    if (descriptor_ >= 0) {
        calls_.close(descriptor_);
    }
    if (!name_.empty() && !renamed_) {
        calls_.unlink(name_.c_str());
    }
    clear_pending();
}

int TemporaryFile::create(const fs::path& target, mode_t mode) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 32; ++attempt) {
        const fs::path name = temporary_name(target, random);
        if (!set_pending(name)) {
            return ENAMETOOLONG;
        }
        // O_EXCL: never open a file that another program made under the same name.
        const int descriptor =
            calls_.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (descriptor >= 0) {
            descriptor_ = descriptor;
            name_ = name;
            return 0;
        }
        if (errno != EEXIST) {
            const int error = errno;
            clear_pending();
            return error;
        }
    }
    clear_pending();
    return EEXIST;
}

int TemporaryFile::replace(const fs::path& target) {
    // On the disk before the rename: after a power failure the target is the old file or the
    // new one, never an empty one.
    if (calls_.fsync(descriptor_) != 0) {
        return errno;
    }
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (calls_.close(descriptor) != 0 && errno != EINTR) {
        return errno;
    }
    if (calls_.rename(name_.c_str(), target.c_str()) != 0) {
        return errno;
    }
    renamed_ = true;
    clear_pending();
    // The rename itself is an entry of the folder, which has to reach the disk too. A file
    // system that cannot flush a folder has saved the file all the same.
    const fs::path folder = target.parent_path();
    const int folder_descriptor =
        calls_.open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder_descriptor >= 0) {
        (void)calls_.fsync(folder_descriptor);
        calls_.close(folder_descriptor);
    }
    return 0;
}

} // namespace dir5
