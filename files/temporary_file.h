// The new file of a save, made beside the file it replaces, and the program's one rule for the
// signals that would end it while such a file exists.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "files/file_calls.h"

namespace dir5 {

// Set once by the program at its start, before anything is saved: SIGINT, SIGTERM and SIGHUP
// then remove the new file of a save that is under way before the program ends as the signal
// would have ended it, so that an interrupted save leaves the old file whole and nothing beside
// it: the new file of every save under way, on whichever thread. A signal the program was
// started to ignore (under nohup, say) stays ignored. A second call changes nothing.
void install_save_signal_policy();

// A run of many saves (a family of sizes) that would rather stop between two saves than be cut
// short, so that it can say what it wrote. While one is alive, the first ending signal only
// asks it to stop (`requested` turns true); the run finishes the saves under way, tells what it
// did, then calls end_by_signal with the signal that release() returns. A second signal ends
// the program at once, the new files of the saves under way removed first. One at a time.
class SignalStop {
public:
    SignalStop();
    ~SignalStop();
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    const std::atomic<bool>& requested() const;
    // Ends the hold: from then on a signal ends the program at once. The signal that asked for
    // the stop, or 0.
    int release();
};

// Ends the program as `signal` would have ended it without the policy (with its status, under
// the default action), after removing the new file of any save still under way.
[[noreturn]] void end_by_signal(int signal);

// "SIGINT", "SIGTERM", "SIGHUP".
std::string signal_name(int signal);

// A new file beside a target, under a hidden random name nobody else has taken, until it is
// renamed over the target. Whatever way a save ends short of that rename (a failure, an
// exception of the writer), the file goes with this object; the signal policy above removes it
// when a signal ends the program. Many may exist at once, on as many threads.
struct PendingSlot;

class TemporaryFile {
public:
    explicit TemporaryFile(FileCalls& calls) : calls_(calls) {}
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Makes the file beside `target` with the permission bits `mode` (less the umask), open for
    // writing; 0, or the errno of the failure.
    int create(const std::filesystem::path& target, mode_t mode);
    int descriptor() const { return descriptor_; }

    // Puts the file on the disk, closes it and renames it over `target`; 0, or the errno of the
    // first step that failed (the file is then removed).
    int replace(const std::filesystem::path& target);

private:
    FileCalls& calls_;
    std::filesystem::path name_;
    int descriptor_ = -1;
    bool renamed_ = false;
    PendingSlot* slot_ = nullptr; // where the signal policy finds the name while it exists
};

} // namespace dir5
