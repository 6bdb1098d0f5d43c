// Where a save goes: what a name stands for once its links are followed, what kind of thing it
// is, and which file it is, so that the save and the check that two outputs never meet read a
// name the same way.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace dir5 {

// The descriptor that a name of an open descriptor stands for (/dev/stdout 1, /dev/fd/N and
// /proc/self/fd/N N), or -1: a save to such a name writes to the descriptor, in place.
int descriptor_named(const std::filesystem::path& path);

// Where a save to `given` goes once its symbolic links are followed, one link at a time as the
// save follows them: to the first name that is no link (or cannot be looked at), or names an
// open descriptor, which is not followed further so that a link to /dev/stdout is known for
// what it names.
//
// In a folder that everybody may write to and that keeps its entries to their owners (sticky,
// as /tmp is), anybody can plant a link under a name that another user will save to. Such a
// link is followed only when it belongs to the user who saves or to the folder's owner, as the
// kernel's own protection of these folders does (fs.protected_symlinks); at any other the walk
// stops, `foreign_link` set.
struct FollowedLinks {
    std::filesystem::path path;
    int links = 0;             // how many were followed
    std::string failure;       // why the walk stopped short: a link that cannot be read, or a loop
    bool foreign_link = false; // stopped at another user's link in a shared folder
};
FollowedLinks follow_links(const std::filesystem::path& given);

// The same rule for every name on the way to `path`, its folders and its last name alike, each
// link followed where it leads as the kernel follows it: the first link that another user
// planted in a shared folder, as the walk reached it; none when there is none up to the first
// name that does not exist yet (the rest the program makes itself).
std::optional<std::filesystem::path> foreign_link_on_the_way(const std::filesystem::path& path);

// Why the program must not make or enter `folder` to write in it: "the folder NAME is a link in
// a shared folder that belongs to another user; nothing was saved.", NAME the link met on the
// way (the folder itself, or one that holds it). None when it may.
std::optional<std::string> folder_refusal(const std::filesystem::path& folder);

// What a save to a name writes, after its links.
struct SaveTarget {
    enum class Kind {
        new_file,        // nothing there yet: made as a new file
        regular,         // an existing regular file: replaced as a whole
        in_place,        // a terminal, a FIFO or a character device: written into
        descriptor,      // a name of an open descriptor: written into that descriptor
        write_protected, // a file or device nobody is meant to write: refused
        foreign_link,    // another user's link in a shared folder, the name's or a folder's on
                         // the way to it: refused
        refused,         // anything else that cannot be saved to: `reason` says why
    };
    Kind kind = Kind::refused;
    std::filesystem::path path; // the file that is written, after following the links
    struct stat info {};        // what it is now (a regular file, a device), unless it is new
    int descriptor = -1;        // of a descriptor's name
    std::string reason;         // why it is refused
    // Of a foreign link that is a folder on the way rather than the name itself: that link.
    std::filesystem::path foreign_folder;

    // A save that puts a whole new file in place of the old one, rather than writing into
    // what is there.
    bool replaced_whole() const { return kind == Kind::new_file || kind == Kind::regular; }

    // The message for the user when nothing can be saved here at all, naming `given` as the
    // user spelt it; none when the save may go ahead.
    std::optional<std::string> refusal(const std::filesystem::path& given) const;
};
SaveTarget resolve_save_target(const std::filesystem::path& given);

// "the file NAME could not be saved: REASON", the message of every save that failed.
std::string save_failure(const std::filesystem::path& given, const std::string& reason);

// Which file a name stands for on the disk, after the links as the save follows them: the
// device and the inode of a file that exists (a descriptor's name: of the file open on it),
// else the path with its folders resolved, so that "a", "./a" and a link to "a" are one file,
// also before any of them exists.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool shared = false; // a terminal or a device such as /dev/null: many may use it at once
    std::string path;
    bool operator==(const FileIdentity& other) const {
        return exists == other.exists &&
               (exists ? device == other.device && inode == other.inode : path == other.path);
    }
};
FileIdentity identity_of_name(const std::filesystem::path& name);
// The same for a descriptor of this program (0 its standard input, 1 its standard output).
FileIdentity identity_of_descriptor(int descriptor);

} // namespace dir5
