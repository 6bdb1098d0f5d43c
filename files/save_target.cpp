// Where a save goes: links, devices, descriptors, and which file a name is.
#include "files/save_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <system_error>

#include "files/shown_text.h"

namespace dir5 {

namespace fs = std::filesystem;

namespace {

// Another user's link in a folder that everybody may write to and whose sticky bit keeps each
// entry to its owner: a link planted there for somebody else to save through.
bool foreign_link_in_shared_folder(const fs::path& link, const struct stat& link_info) {
    const fs::path folder = link.parent_path();
    struct stat folder_info {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &folder_info) != 0) {
        return false;
    }
    const bool shared =
        (folder_info.st_mode & S_ISVTX) != 0 && (folder_info.st_mode & S_IWOTH) != 0;
    return shared && link_info.st_uid != ::geteuid() && link_info.st_uid != folder_info.st_uid;
}

// No write permission for this user, or none for anybody: root could write such a file, but
// somebody made it read-only on purpose.
bool write_protected(const fs::path& path, const struct stat& info) {
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// "the file NAME is a link in a shared folder ...", or "the folder NAME ...": one refusal for
// each thing the program writes through.
std::string foreign_link_refusal(const char* what, const fs::path& name) {
    return std::string("the ") + what + " " + shown_name(name) +
           " is a link in a shared folder that belongs to another user; nothing was saved.";
}

FileIdentity identity_of(const struct stat& info) {
    FileIdentity id;
    id.exists = true;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    id.shared = S_ISCHR(info.st_mode);
    return id;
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
        if (foreign_link_in_shared_folder(followed.path, info)) {
            followed.foreign_link = true;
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

std::optional<fs::path> foreign_link_on_the_way(const fs::path& path) {
    // The names still to walk, in order; a link's own names take its place at the front, as
    // the kernel reads them. `at` holds no link, so that ".." is its lexical parent.
    std::deque<fs::path> left(path.begin(), path.end());
    fs::path at;
    for (int links = 0; !left.empty();) {
        const fs::path name = left.front();
        left.pop_front();
        if (name == "/") {
            at = "/";
            continue;
        }
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            at = at.empty() || at.filename() == ".." ? at / ".." : at.parent_path();
            continue;
        }
        const fs::path next = at.empty() ? name : at / name;
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0) {
            // Not there yet: what follows is made by the program itself, no link among it.
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) {
            at = next;
            continue;
        }
        if (foreign_link_in_shared_folder(next, info)) {
            return next;
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(next, error);
        // A link that cannot be read, or a loop: the save itself says so.
        if (error || ++links > 40) {
            return std::nullopt;
        }
        left.insert(left.begin(), target.begin(), target.end());
    }
    return std::nullopt;
}

std::optional<std::string> folder_refusal(const fs::path& folder) {
    if (std::optional<fs::path> link = foreign_link_on_the_way(folder)) {
        return foreign_link_refusal("folder", *link);
    }
    return std::nullopt;
}

SaveTarget resolve_save_target(const fs::path& given) {
    using Kind = SaveTarget::Kind;
    SaveTarget target;
    if (given.empty()) {
        target.reason = "no file name";
        return target;
    }
    FollowedLinks followed = follow_links(given);
    target.path = followed.path;
    if (followed.foreign_link) {
        target.kind = Kind::foreign_link;
        return target;
    }
    // The folders the name goes through, and those of the file its links lead to.
    for (const fs::path& folder : {given.parent_path(), followed.path.parent_path()}) {
        if (std::optional<fs::path> link = foreign_link_on_the_way(folder)) {
            target.kind = Kind::foreign_link;
            target.foreign_folder = *link;
            return target;
        }
    }
    if (!followed.failure.empty()) {
        target.reason = followed.failure;
        return target;
    }
    if ((target.descriptor = descriptor_named(target.path)) >= 0) {
        target.kind = Kind::descriptor;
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
            target.kind = Kind::new_file;
        } else if (error == ELOOP) {
            target.reason = "its folders are a loop of links";
        } else {
            target.reason = std::strerror(error);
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
    } else if (write_protected(target.path, target.info)) {
        target.kind = Kind::write_protected;
    } else {
        target.kind = S_ISREG(mode) ? Kind::regular : Kind::in_place;
    }
    return target;
}

std::optional<std::string> SaveTarget::refusal(const fs::path& given) const {
    switch (kind) {
    case Kind::write_protected:
        return "the file " + shown_name(given) + " is write-protected; nothing was saved.";
    case Kind::foreign_link:
        return foreign_folder.empty() ? foreign_link_refusal("file", given)
                                      : foreign_link_refusal("folder", foreign_folder);
    case Kind::refused:
        return save_failure(given, reason);
    case Kind::new_file:
    case Kind::regular:
    case Kind::in_place:
    case Kind::descriptor:
        break;
    }
    return std::nullopt;
}

std::string save_failure(const fs::path& given, const std::string& reason) {
    return "the file " + shown_name(given) + " could not be saved: " + reason;
}

FileIdentity identity_of_descriptor(int descriptor) {
    FileIdentity id;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        // Not open: known by its name alone, which no other descriptor shares.
        id.path = "/dev/fd/" + std::to_string(descriptor);
        return id;
    }
    return identity_of(info);
}

FileIdentity identity_of_name(const fs::path& name) {
    // Made absolute first, so that "a" and "./a" agree even when no part of them exists yet.
    std::error_code error;
    const fs::path path = follow_links(fs::absolute(name, error)).path;
    if (int descriptor = descriptor_named(path); descriptor >= 0) {
        return identity_of_descriptor(descriptor);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        return identity_of(info);
    }
    FileIdentity id;
    // The file a save will create: its folders resolved as far as they exist.
    fs::path resolved = fs::weakly_canonical(path, error);
    id.path = (error ? path.lexically_normal() : resolved).string();
    return id;
}

} // namespace dir5
