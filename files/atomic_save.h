// The one way the program saves a file, in the window and on the command line alike: a save
// never destroys the file it was meant to replace, and never turns a device into a file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "files/file_calls.h"
#include "files/save_target.h"

namespace dir5 {

// Saves what `write` produces under `target`, in the way that suits what the target is:
//
// - A regular file, existing or new, is replaced as a whole or not at all: `write` fills a
//   new file beside it, in the same folder, which has the old file's permission bits from
//   its first byte (a new file: 0666 less the umask) and, where the process may, its owner
//   and group; it is flushed to the disk and only then renamed over the target, and the
//   folder is flushed too.
// - An existing target that is not a regular file (a terminal, a FIFO, a character device
//   such as /dev/null) is written in place, as the shell's ">" would; nothing is ever renamed
//   over it. The contents are made whole in memory first. A name of an open descriptor
//   (/dev/stdout, /dev/fd/N, /proc/self/fd/N) writes to that descriptor.
// - A symbolic link is followed and the file it points to is saved; the link stays. A link
//   that points nowhere, or into a loop of links, is refused, and so is a link in a shared
//   folder (sticky and writable by all, as /tmp) that belongs neither to the user nor to the
//   folder's owner ("the file NAME is a link in a shared folder that belongs to another user;
//   nothing was saved."); so is a name whose folders pass through such a link ("the folder
//   LINK is a link in a shared folder that belongs to another user; nothing was saved.").
// - A file without write permission for the user, or without any write permission at all
//   (which root would otherwise ignore), is refused as write-protected.
//
// Where the target is, and what it is, is read as save_target.h reads it. A signal that ends the
// program during a save removes the new file first, the new files of saves on other threads
// too, under the policy the program sets once (install_save_signal_policy); the file-size limit and
// a reader that goes away make the save fail with a message instead of ending the program. In every
// case of failure the target is as it was and no new file is left beside it.
//
// The result is empty on success, or the message for the user, which starts with "the file"
// and names the target ("the file NAME could not be saved: reason", "the file NAME is
// write-protected; nothing was saved."); a folder where no new file may be made is named in
// the reason ("its folder FOLDER cannot be written to (Permission denied)"). An exception that
// `write` throws (the export's ArithmeticFailure, for instance) is a failure too, its text the
// reason. Saves may run on many threads at once.
std::optional<std::string> save_atomically(const std::filesystem::path& target,
                                           const std::function<void(std::ostream&)>& write);

// The same, making its system calls on the files through `calls`.
std::optional<std::string> save_atomically(const std::filesystem::path& target,
                                           const std::function<void(std::ostream&)>& write,
                                           FileCalls& calls);

// The same for contents that are ready.
std::optional<std::string> save_atomically(const std::filesystem::path& target,
                                           std::string_view bytes);

} // namespace dir5
