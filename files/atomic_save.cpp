// The atomic save of the command line.
#include "files/atomic_save.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <sstream>
#include <system_error>

namespace dir5 {
namespace {

std::string failure(const std::filesystem::path& target, const std::string& reason) {
    return "the file " + target.string() + " could not be saved: " + reason;
}

std::string last_error() {
    return errno != 0 ? std::strerror(errno) : "write error";
}

// A name of its own beside the target, in the same folder so that the rename stays on one
// file system and is atomic; the "x" of the mode makes the creation fail rather than open a
// file that another program happens to have made under the same name.
std::FILE* create_temporary(const std::filesystem::path& target, std::filesystem::path& name) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 32; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        name = target;
        name.replace_filename("." + target.filename().string() + suffix);
        errno = 0;
        if (std::FILE* file = std::fopen(name.c_str(), "wbx")) {
            return file;
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::string> save_atomically(const std::filesystem::path& given,
                                           std::string_view bytes) {
    if (given.empty() || !given.has_filename()) {
        return failure(given, "no file name");
    }
    std::error_code error;
    // Saving through a link replaces the file it points to and keeps the link.
    std::filesystem::path target = given;
    if (std::filesystem::is_symlink(given, error)) {
        std::filesystem::path resolved = std::filesystem::canonical(given, error);
        if (!error) {
            target = resolved;
        }
    }
    if (std::filesystem::is_directory(target, error)) {
        return failure(given, "it is a folder");
    }

    std::filesystem::path temporary;
    std::FILE* file = create_temporary(target, temporary);
    if (file == nullptr) {
        return failure(given, last_error());
    }
    errno = 0;
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    std::string reason = written ? "" : last_error();
    errno = 0;
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = last_error();
    }
    if (written) {
        std::filesystem::file_status old = std::filesystem::status(target, error);
        if (!error && std::filesystem::exists(old)) {
            std::filesystem::permissions(temporary, old.permissions(), error);
        }
        std::filesystem::rename(temporary, target, error);
        if (!error) {
            return std::nullopt;
        }
        reason = error.message();
    }
    std::filesystem::remove(temporary, error);
    return failure(given, reason);
}

std::optional<std::string> save_atomically(const std::filesystem::path& target,
                                           const std::function<void(std::ostream&)>& write) {
    std::ostringstream contents;
    try {
        write(contents);
    } catch (const std::exception& e) {
        return failure(target, e.what());
    }
    if (!contents) {
        return failure(target, "the contents could not be written");
    }
    return save_atomically(target, contents.view());
}

} // namespace dir5
