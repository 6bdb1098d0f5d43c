// The system calls of a save, watched: the new file reaches the disk before it takes the old
// one's place, and a failure at any step leaves the old file whole and nothing beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/atomic_save.h"
#include "files/file_calls.h"
#include "files/shown_text.h"
#include "tests/files/file_helpers.h"
#include "tests/files/save_folder.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

// Records each call as its name and what it was made on ("fsync temporary", "fsync folder"),
// and fails the one named `failing` with `error`, after making it where a real failure would
// have made it too (a close that fails has closed all the same).
class WatchedCalls : public FileCalls {
public:
    std::vector<std::string> made;
    // Compared with the whole recorded name, so "fsync temporary" fails the sync of the new file
    // and lets "fsync folder" through.
    std::string failing;
    int error = EIO;

    int open(const char* path, int flags, mode_t mode) override {
        // The calls are told apart by their flags, since the temporary's name differs from save to
        // save. O_DIRECTORY is tested before O_CREAT.
        const char* what = (flags & O_DIRECTORY) != 0 ? "folder"
                           : (flags & O_CREAT) != 0   ? "temporary"
                                                      : "target";
        // A failed open returns before the real call, so no file is created and there is no
        // descriptor to remember.
        if (fails(std::string("open ") + what)) {
            return -1;
        }
        int descriptor = FileCalls::open(path, flags, mode);
        // The later calls carry only a number; remembering it here lets on() turn it back into a
        // name.
        if (descriptor >= 0) {
            (flags & O_DIRECTORY) != 0 ? folder_ = descriptor : temporary_ = descriptor;
        }
        return descriptor;
    }
    ssize_t write(int descriptor, const char* data, std::size_t size) override {
        // fails() runs first and sets errno; on a failure the real write is not made and the
        // caller sees -1, as from the system.
        return fails("write " + on(descriptor)) ? -1 : FileCalls::write(descriptor, data, size);
    }
    int fchown(int descriptor, uid_t owner, gid_t group) override {
        return fails("fchown " + on(descriptor)) ? -1 : FileCalls::fchown(descriptor, owner, group);
    }
    int fchmod(int descriptor, mode_t mode) override {
        return fails("fchmod " + on(descriptor)) ? -1 : FileCalls::fchmod(descriptor, mode);
    }
    int fsync(int descriptor) override {
        return fails("fsync " + on(descriptor)) ? -1 : FileCalls::fsync(descriptor);
    }
    int close(int descriptor) override {
        // The real close comes before fails(), so the descriptor does not leak and errno is set
        // last, where the real call cannot overwrite it.
        const std::string name = "close " + on(descriptor);
        int result = FileCalls::close(descriptor);
        return fails(name) ? -1 : result;
    }
    int rename(const char* from, const char* to) override {
        return fails("rename") ? -1 : FileCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        // Recorded directly and not through fails(), so the removal of the new file is real in
        // every case and cannot be made to fail.
        made.push_back("unlink");
        return FileCalls::unlink(path);
    }

private:
    std::string on(int descriptor) const {
        // The folder is compared first because the system hands out the lowest free number: the
        // temporary may be 5, be closed, and the folder then be opened as 5 too. Asked the other
        // way round, its fsync would be recorded as "fsync temporary".
        return descriptor == folder_ ? "folder" : descriptor == temporary_ ? "temporary" : "other";
    }
    bool fails(const std::string& call) {
        // Recorded before the comparison, so the call that fails is in the list as well.
        made.push_back(call);
        if (call == failing) {
            errno = error;
            return true;
        }
        return false;
    }
    int temporary_ = -1;
    int folder_ = -1;
};

class SaveCallsTest : public testing::SaveFolderTest {
protected:
    std::optional<std::string> save(const std::string& bytes) {
        // The bytes go through the overload that takes a writer and the calls to use, which puts
        // the watched calls under the whole save.
        return save_atomically(
            target, [&](std::ostream& out) { out << bytes; }, calls);
    }
    // The list grows over all saves of one test; a test that saves more than once assigns a new
    // object first.
    WatchedCalls calls;
};

TEST_F(SaveCallsTest, TheNewFileIsOnTheDiskBeforeItIsRenamedAndTheFolderAfter) {
    // The old file is there with a mode of its own, which is why an fchmod is expected below.
    std::ofstream(target, std::ios::binary) << "the previous design\r\n";
    ::chmod(target.c_str(), 0644);
    ASSERT_EQ(save("the new design\r\n"), std::nullopt);
    // The whole list is compared, order included. A rename before the fsync could leave the name
    // on a file whose bytes were lost in a crash; the rename itself is a change to the folder, so
    // the folder is synced after it.
    EXPECT_EQ(calls.made,
              (std::vector<std::string>{"open temporary", "fchmod temporary", "write temporary",
                                        "fsync temporary", "close temporary", "rename",
                                        "open folder", "fsync folder", "close folder"}));
    EXPECT_EQ(testing::read_bytes(target), "the new design\r\n");
}

TEST_F(SaveCallsTest, ANewFileIsSavedTheSameWayWithoutTakingOverModes) {
    ASSERT_EQ(save("the new design\r\n"), std::nullopt);
    // With no old file there is no mode to carry over: the list is the one above without its
    // fchmod.
    EXPECT_EQ(calls.made,
              (std::vector<std::string>{"open temporary", "write temporary", "fsync temporary",
                                        "close temporary", "rename", "open folder", "fsync folder",
                                        "close folder"}));
}

TEST_F(SaveCallsTest, AFailureAtAnyStepLeavesTheOldFileWholeAndNothingBeside) {
    using Calls = std::vector<std::string>;
    // Each row fails one call with one errno. Where the open itself fails there is nothing to
    // close or remove, so `last` holds that call alone.
    const struct {
        const char* failing;
        int error;
        std::string reason;
        Calls last; // the calls that end the save: the one clean-up of the new file, if made
    } cases[] = {
        {"open temporary", EMFILE, "Too many open files", {"open temporary"}},
        {"open temporary", ENOSPC, "No space left on device", {"open temporary"}},
        {"fchmod temporary",
         EPERM,
         "Operation not permitted",
         {"fchmod temporary", "close temporary", "unlink"}},
        {"write temporary",
         ENOSPC,
         "No space left on device",
         {"write temporary", "close temporary", "unlink"}},
        {"write temporary",
         EDQUOT,
         "Disk quota exceeded",
         {"write temporary", "close temporary", "unlink"}},
        {"fsync temporary",
         EIO,
         "Input/output error",
         {"fsync temporary", "close temporary", "unlink"}},
        {"close temporary", EIO, "Input/output error", {"close temporary", "unlink"}},
        {"rename", EXDEV, "Invalid cross-device link", {"close temporary", "rename", "unlink"}},
    };
    for (const auto& c : cases) {
        // Written anew for each row, so that every failure meets the same old file.
        std::ofstream(target, std::ios::binary) << "the previous design\r\n";
        ::chmod(target.c_str(), 0644);
        // A new object clears the list and the remembered descriptors of the row before.
        calls = WatchedCalls();
        calls.failing = c.failing;
        calls.error = c.error;
        EXPECT_EQ(save("the new design\r\n"),
                  "the file " + shown_name(target) + " could not be saved: " + c.reason)
            << c.failing;
        EXPECT_EQ(testing::read_bytes(target), "the previous design\r\n") << c.failing;
        // A temporary left behind would be a second entry here.
        EXPECT_EQ(entries(), std::vector<fs::path>{"kite.DIR5.txt"}) << c.failing;
        // The new file closed once and removed once, and nothing made after that.
        ASSERT_GE(calls.made.size(), c.last.size()) << c.failing;
        // Only the tail is compared; the size check before it keeps the iterator inside the list.
        // For the failed rename the last three calls are close, rename and unlink.
        EXPECT_EQ(
            Calls(calls.made.end() - static_cast<std::ptrdiff_t>(c.last.size()), calls.made.end()),
            c.last)
            << c.failing;
        // The failed rename comes after the close, and the clean-up must not close again: the
        // number could belong to another file by then. One close is expected in each row but the
        // two failed opens, which have none.
        EXPECT_EQ(std::count(calls.made.begin(), calls.made.end(), "close temporary"),
                  c.last.size() > 1 ? 1 : 0)
            << c.failing;
    }
}

// A folder that lets no new file be made in it is the cause of the failure, and is named.
TEST_F(SaveCallsTest, AFolderThatRefusesTheNewFileIsNamed) {
    std::ofstream(target, std::ios::binary) << "the previous design\r\n";
    // Both errors come from the same open as EMFILE and ENOSPC above, but these two speak of the
    // folder, so the message is worded differently.
    for (auto [error, reason] :
         {std::pair{EACCES, "Permission denied"}, std::pair{EROFS, "Read-only file system"}}) {
        calls = WatchedCalls();
        calls.failing = "open temporary";
        calls.error = error;
        EXPECT_EQ(save("the new design\r\n"),
                  "the file " + shown_name(target) + " could not be saved: its folder " +
                      shown_name(folder) + " cannot be written to (" + reason + ")");
        EXPECT_EQ(testing::read_bytes(target), "the previous design\r\n");
    }
}

} // namespace
} // namespace dir5
