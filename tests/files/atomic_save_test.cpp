// The one save of the program: the target is replaced as a whole, or not touched at all, also
// when the save is interrupted.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "files/atomic_save.h"
#include "files/shown_text.h"
#include "model/arithmetic_failure.h"
#include "tests/files/child_process.h"
#include "tests/files/file_helpers.h"
#include "tests/files/save_folder.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

class AtomicSaveTest : public testing::SaveFolderTest {
protected:
    void put(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(AtomicSaveTest, CreatesTheFileWithExactlyTheBytes) {
    std::string bytes = std::string("A =\t150.00\r\n") + '\0' + "\xff";
    EXPECT_EQ(save_atomically(target, bytes), std::nullopt);
    EXPECT_EQ(testing::read_bytes(target), bytes);
    EXPECT_EQ(entries(), std::vector<fs::path>{"kite.DIR5.txt"});
}

TEST_F(AtomicSaveTest, ReplacesAnExistingFileAsAWholeAndKeepsItsPermissions) {
    put(target, std::string(5000, 'x'));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(save_atomically(target, std::string_view("short\r\n")), std::nullopt);
    EXPECT_EQ(testing::read_bytes(target), "short\r\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entries(), std::vector<fs::path>{"kite.DIR5.txt"});
}

TEST_F(AtomicSaveTest, AWriterThatFailsLeavesTheTargetUntouched) {
    put(target, "the previous design\r\n");
    auto failing = [](std::ostream& out) {
        out << "half a file";
        throw ArithmeticFailure("decimal subtraction failed");
    };
    EXPECT_EQ(save_atomically(target, failing),
              "the file " + shown_name(target) + " could not be saved: decimal subtraction failed");
    EXPECT_EQ(testing::read_bytes(target), "the previous design\r\n");
    EXPECT_EQ(entries(), std::vector<fs::path>{"kite.DIR5.txt"});
}

TEST_F(AtomicSaveTest, AWriterThatSucceedsIsSaved) {
    auto writer = [](std::ostream& out) { out << "complete\r\n"; };
    EXPECT_EQ(save_atomically(target, writer), std::nullopt);
    EXPECT_EQ(testing::read_bytes(target), "complete\r\n");
}

TEST_F(AtomicSaveTest, FailuresNameTheFileAndTheReasonAndChangeNothing) {
    fs::path missing = folder / "no such folder" / "kite.DIR5.txt";
    EXPECT_EQ(save_atomically(missing, std::string_view("x")),
              "the file " + shown_name(missing) + " could not be saved: No such file or directory");
    fs::path sub = folder / "sub";
    fs::create_directories(sub);
    put(sub / "inside", "kept");
    EXPECT_EQ(save_atomically(sub, std::string_view("x")),
              "the file " + shown_name(sub) + " could not be saved: it is a folder");
    EXPECT_EQ(testing::read_bytes(sub / "inside"), "kept");
    EXPECT_EQ(entries(), std::vector<fs::path>{"sub"});

    // A failure after the new file exists: while it is written, the target becomes a folder
    // (another program's doing), so the rename over it fails. The new file goes with it.
    fs::path taken = folder / "taken.DIR5.txt";
    put(taken, "the previous design\r\n");
    auto taken_over = [&](std::ostream& out) {
        out << "the new design\r\n";
        fs::remove(taken);
        fs::create_directory(taken);
        put(taken / "inside", "kept");
    };
    EXPECT_EQ(save_atomically(taken, taken_over),
              "the file " + shown_name(taken) + " could not be saved: Is a directory");
    EXPECT_EQ(testing::read_bytes(taken / "inside"), "kept");
    std::vector<fs::path> left = entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{"sub", "taken.DIR5.txt"}));
}

TEST_F(AtomicSaveTest, SavingThroughALinkReplacesTheFileItPointsTo) {
    put(target, "old");
    fs::path link = folder / "link.DIR5.txt";
    fs::create_symlink(target, link);
    EXPECT_EQ(save_atomically(link, std::string_view("new")), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testing::read_bytes(target), "new");
}

// A child process saves over a 0600 file and is stopped in the middle, its new file written
// but not yet renamed; then a signal ends it.
TEST_F(AtomicSaveTest, ASaveEndedByASignalLeavesTheOldFileWholeAndNothingBeside) {
    const std::string previous = "the previous design\r\n";
    const std::string next(300000, 'n');
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        put(target, previous);
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        testing::ChildProcess child;
        ASSERT_GE(child, 0);
        if (child == 0) {
            save_atomically(target, [&](std::ostream& out) {
                out << next;
                out.flush();
                ::raise(SIGSTOP);
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(child.wait(&status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status));
        // Mid-save: the new file is there, already as private as the old one.
        std::vector<fs::path> now = entries();
        ASSERT_EQ(now.size(), 2u);
        fs::path temporary = folder / (now[0] == "kite.DIR5.txt" ? now[1] : now[0]);
        EXPECT_EQ(fs::status(temporary).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::file_size(temporary), next.size());

        ::kill(child, signal);
        ::kill(child, SIGCONT);
        ASSERT_EQ(child.wait(&status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(testing::read_bytes(target), previous);
        EXPECT_EQ(entries(), std::vector<fs::path>{"kite.DIR5.txt"});
    }
}

// Many saves at once, one on each of many threads, as a family writes its sizes: a signal
// removes the new file of every one of them, on whichever thread it is taken.
TEST_F(AtomicSaveTest, ASignalDuringSavesOnManyThreadsLeavesNoNewFileOfAny) {
    constexpr int savers = 12;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (int k = 0; k < savers; ++k) {
            put(folder / ("kite" + std::to_string(k) + ".DIR5.txt"), "the previous design\r\n");
        }
        testing::ChildProcess child;
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::atomic<int> writing{0};
            std::vector<std::thread> threads;
            for (int k = 0; k < savers; ++k) {
                threads.emplace_back([&, k] {
                    save_atomically(folder / ("kite" + std::to_string(k) + ".DIR5.txt"),
                                    [&](std::ostream& out) {
                                        out << std::string(100000, 'n');
                                        out.flush();
                                        ++writing;
                                        for (;;) {
                                            ::pause();
                                        }
                                    });
                });
            }
            while (writing.load() < savers) {
                std::this_thread::yield();
            }
            ::raise(SIGSTOP);
            for (;;) {
                ::pause();
            }
        }
        int status = 0;
        ASSERT_EQ(child.wait(&status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status));
        // Mid-save: every saver's new file is there beside its target.
        ASSERT_EQ(entries().size(), 2u * savers);
        ::kill(child, signal);
        ::kill(child, SIGCONT);
        ASSERT_EQ(child.wait(&status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(entries().size(), static_cast<std::size_t>(savers)) << signal;
        for (const fs::path& name : entries()) {
            EXPECT_EQ(testing::read_bytes(folder / name), "the previous design\r\n") << name;
        }
    }
}

// Beyond the file-size limit (ulimit -f) the save fails with the reason; the program goes on.
TEST_F(AtomicSaveTest, TheFileSizeLimitIsAFailedSave) {
    put(target, "the previous design\r\n");
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string message = save_atomically(target, std::string(300000, 'n')).value_or("saved");
        (void)!::write(channel[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string message;
    char chunk[512];
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) {
        message.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(message, "the file " + shown_name(target) + " could not be saved: File too large");
    EXPECT_EQ(testing::read_bytes(target), "the previous design\r\n");
    EXPECT_EQ(entries(), std::vector<fs::path>{"kite.DIR5.txt"});
}

// A folder where the user may add no file: the folder is the cause, and the message names it.
// Root may add files anywhere, so as root the save runs in a child that has become another user.
TEST_F(AtomicSaveTest, ASaveInAFolderThatCannotBeWrittenToNamesTheFolder) {
    const fs::path shut = folder / "shut";
    fs::create_directory(shut);
    const fs::path inside = shut / "kite.DIR5.txt";
    put(inside, "the previous design\r\n");
    ::chmod(inside.c_str(), 0666);
    ::chmod(shut.c_str(), 0555);
    ::chmod(folder.c_str(), 0755);
    std::string message;
    if (::geteuid() != 0) {
        message = save_atomically(inside, std::string_view("the new design\r\n")).value_or("saved");
    } else {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        testing::ChildProcess child;
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string said = "could not become another user";
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                said = save_atomically(inside, std::string_view("the new design\r\n"))
                           .value_or("saved");
            }
            (void)!::write(channel[1], said.data(), said.size());
            ::_exit(0);
        }
        ::close(channel[1]);
        char chunk[512];
        for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) {
            message.append(chunk, static_cast<std::size_t>(n));
        }
        ::close(channel[0]);
        int status = 0;
        ASSERT_EQ(child.wait(&status, 0), child);
    }
    ::chmod(shut.c_str(), 0755);
    EXPECT_EQ(message, "the file " + shown_name(inside) + " could not be saved: its folder " +
                           shown_name(shut) + " cannot be written to (Permission denied)");
    EXPECT_EQ(testing::read_bytes(inside), "the previous design\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(shut), fs::directory_iterator()), 1);
}

// The permission bits of a file replaced under the usual umask, which would take the group's
// write bit away from a new file: the new file has the old one's bits exactly, set-group-ID
// included.
TEST_F(AtomicSaveTest, ThePermissionBitsOfTheOldFileAreKeptWhateverTheUmask) {
    const mode_t mask = ::umask(022);
    for (mode_t mode : {0664, 0666, 0660, 0644, 0640, 0600, 02664, 02660, 02775}) {
        put(target, "the previous design\r\n");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        ASSERT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(save_atomically(target, std::string_view("the new design\r\n")), std::nullopt);
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(testing::read_bytes(target), "the new design\r\n");
        EXPECT_EQ(entries(), std::vector<fs::path>{"kite.DIR5.txt"});
    }
    ::umask(mask);
}

// In a folder whose set-group-ID bit hands its group on to every new file (a team's shared
// folder), the new file of a save starts with the folder's group: a replaced file keeps its
// own group all the same, and a file saved anew gets the folder's.
TEST_F(AtomicSaveTest, AFolderThatHandsOnItsGroupLeavesAReplacedFileItsOwnGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a folder of another group needs root (chown)";
    }
    const fs::path team = folder / "team";
    fs::create_directory(team);
    ASSERT_EQ(::chown(team.c_str(), static_cast<uid_t>(-1), 4321), 0);
    ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
    const struct {
        const char* name;
        gid_t group; // the file's before the save, and after it
        mode_t mode;
    } files[] = {
        {"own_group.DIR5.txt", ::getegid(), 0664},
        {"team_group.DIR5.txt", 4321, 0664},
        {"third_group.DIR5.txt", 5555, 02660},
    };
    for (const auto& f : files) {
        const fs::path path = team / f.name;
        put(path, "the previous design\r\n");
        ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), f.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), f.mode), 0);
        EXPECT_EQ(save_atomically(path, std::string_view("the new design\r\n")), std::nullopt);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_gid, f.group) << f.name;
        EXPECT_EQ(info.st_mode & 07777, f.mode) << f.name;
    }
    const fs::path fresh = team / "new.DIR5.txt";
    EXPECT_EQ(save_atomically(fresh, std::string_view("the new design\r\n")), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, 4321u);
}

} // namespace
} // namespace dir5
