// The new file of a save, and the signals that would end the program while it exists.
#include "files/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

namespace dir5 {

// What one slot holds. A save takes a free slot, writes its name, says it is making the file,
// makes it, then says it is pending; the handler removes pending files and waits out a making
// on another thread, which takes no longer than the open call.
enum SlotState : int { free_slot, naming, making, pending };
struct PendingSlot {
    std::atomic<int> state{free_slot};
    std::atomic<pid_t> thread{0}; // which thread makes the file
    char name[PATH_MAX + 1];
};

namespace {

namespace fs = std::filesystem;

// While a save runs, the name of its new file sits where a signal handler can reach it: a
// handler may use nothing but plain storage, lock-free atomics and a few system calls, so this
// table is the one piece of state of the file code outside any object. Saves run on many
// threads at once (a family of sizes), each in a slot of its own; a save that finds every slot
// taken waits for one, so that no new file is ever made that a signal could leave behind.

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous_actions[std::size(ending_signals)];
bool policy_installed = false;

constexpr std::size_t slot_count = 256;
PendingSlot slots[slot_count];
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Set by the handler before it removes anything: from then on no save makes a new file.
std::atomic<bool> ending{false};

// A run that stops between two saves when a signal asks (SignalStop below).
std::atomic<bool> stop_armed{false};
std::atomic<bool> stop_requested{false};
std::atomic<int> stop_signal{0};

void remove_pending_files() {
    ending.store(true);
    const pid_t me = static_cast<pid_t>(::syscall(SYS_gettid));
    for (PendingSlot& slot : slots) {
        int state = slot.state.load();
        // A file being made on this very thread: the handler interrupted it, so the open call
        // has either made the file or not begun; either way the name is removed.
        while (state == making && slot.thread.load() != me) {
            state = slot.state.load();
        }
        if (state == pending || state == making) {
            ::unlink(slot.name);
        }
    }
}

// The signal goes on to do what it would have done without the save: with the default action
// that ends the program with the status of the signal.
void pass_on(int signal) {
    for (std::size_t k = 0; k < std::size(ending_signals); ++k) {
        if (ending_signals[k] == signal) {
            ::sigaction(signal, &previous_actions[k], nullptr);
        }
    }
    ::raise(signal);
}

extern "C" void remove_pending_file(int signal) {
    // The first signal while a run may stop of its own accord only asks it to; a second one
    // ends the program at once.
    int none = 0;
    if (stop_armed.load() && stop_signal.compare_exchange_strong(none, signal)) {
        stop_requested.store(true);
        return;
    }
    remove_pending_files();
    // Raised here, it is held until the handler returns, and then ends the program.
    pass_on(signal);
}

// The slot of a save's new file, its name set before the file is made so that no moment is
// left between the two; nullptr when the name is too long or the program is ending.
PendingSlot* claim_slot(const fs::path& name) {
    const std::string& text = name.native();
    if (text.size() >= sizeof slots[0].name) {
        return nullptr;
    }
    for (;;) {
        for (PendingSlot& slot : slots) {
            int expected = free_slot;
            if (!slot.state.compare_exchange_strong(expected, naming)) {
                continue;
            }
            std::memcpy(slot.name, text.c_str(), text.size() + 1);
            slot.thread.store(static_cast<pid_t>(::syscall(SYS_gettid)));
            slot.state.store(making);
            // After the slot says `making`: a handler that set `ending` before this looked has
            // passed the slot or waits on it; this save then makes nothing.
            if (ending.load()) {
                slot.state.store(free_slot);
                return nullptr;
            }
            return &slot;
        }
        std::this_thread::yield();
    }
}

void release_slot(PendingSlot*& slot) {
    if (slot != nullptr) {
        slot->state.store(free_slot);
        slot = nullptr;
    }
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
    release_slot(slot_);
}

int TemporaryFile::create(const fs::path& target, mode_t mode) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 32; ++attempt) {
        const fs::path name = temporary_name(target, random);
        if ((slot_ = claim_slot(name)) == nullptr) {
            return ending.load() ? EINTR : ENAMETOOLONG;
        }
        // O_EXCL: never open a file that another program made under the same name.
        const int descriptor =
            calls_.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        const int error = errno;
        if (descriptor >= 0) {
            slot_->state.store(pending);
            descriptor_ = descriptor;
            name_ = name;
            return 0;
        }
        release_slot(slot_);
        if (error != EEXIST) {
            return error;
        }
    }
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
    release_slot(slot_);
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

SignalStop::SignalStop() {
    stop_signal.store(0);
    stop_requested.store(false);
    stop_armed.store(true);
}

SignalStop::~SignalStop() {
    release();
}

const std::atomic<bool>& SignalStop::requested() const {
    return stop_requested;
}

int SignalStop::release() {
    // Disarmed first: a signal that comes after this ends the program at once, and one that
    // came before is in stop_signal.
    stop_armed.store(false);
    return stop_signal.load();
}

std::string signal_name(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "signal " + std::to_string(signal);
    }
}

void end_by_signal(int signal) {
    remove_pending_files();
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    pass_on(signal);
    // A handler of the caller's that returned: the status a shell gives a program so ended.
    std::_Exit(128 + signal);
}

} // namespace dir5
