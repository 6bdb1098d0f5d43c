// The new file of a save, made beside the file it replaces, and the program's one rule for the
// signals that would end it while such a file exists.
#pragma once

#include <sys/types.h>

#include <filesystem>

#include "files/file_calls.h"

namespace dir5 {

// Set once by the program at its start, before anything is saved: SIGINT, SIGTERM and SIGHUP
// then remove the new file of a save that is under way before the program ends as the signal
// would have ended it, so that an interrupted save leaves the old file whole and nothing beside
// it. A signal the program was started to ignore (under nohup, say) stays ignored. A second
// call changes nothing.
void install_save_signal_policy();

// A new file beside a target, under a hidden random name nobody else has taken, until it is
// renamed over the target. Whatever way a save ends short of that rename (a failure, an
// exception of the writer), the file goes with this object; the signal policy above removes it
// when a signal ends the program. One exists at a time.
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
};

} // namespace dir5
