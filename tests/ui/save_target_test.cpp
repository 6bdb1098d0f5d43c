// Saving onto every kind of target a user can name, through the window's Export and through
// the command line's --export: the right kind of write, nothing destroyed, nothing left over.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/batch.h"
#include "files/shown_text.h"
#include "tests/files/file_helpers.h"
#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

namespace fs = std::filesystem;

// What a folder holds: each entry's type, and the bytes of each regular file.
using Snapshot = std::map<std::string, std::pair<fs::file_type, std::string>>;

// Links are recorded as links, not followed, and only regular files are read, since reading a FIFO
// could block. It does not descend: a subfolder counts only by its name and type.
Snapshot snapshot(const fs::path& folder) {
    Snapshot s;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::file_type type = entry.symlink_status().type();
        s[entry.path().filename().string()] = {
            type, type == fs::file_type::regular ? read_bytes(entry.path().string()) : ""};
    }
    return s;
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller changes its mode or owner. An existing file is emptied first.
void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

mode_t mode_of(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the permission bits with setuid, setgid and sticky, and drops the file type. The stat
    // above follows links, so a link gives the mode of its target.
    return info.st_mode & 07777;
}

mode_t current_umask() {
    // The mask can only be read by setting another, so the old one is put back at once. It belongs
    // to the whole process.
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// One target, made in a folder of its own. `file` is the entry that a successful save
// changes (the target itself, or the file a link points to), empty when nothing is saved
// to a file; `message` follows the name in the message ("" when the save succeeds, FOLDER
// standing for the test's folder).
struct Setting {
    fs::path folder;
    int reader = -1; // the read end of a FIFO, held open by the test
};

struct TargetCase {
    const char* name;
    bool needs_root; // mknod and giving files away
    // Builds the target inside the folder and returns the path to save to; it may also leave an
    // open descriptor in the setting.
    std::function<fs::path(Setting&)> make;
    std::string file;
    std::string message;
    // Runs after the folder has been compared, for what a snapshot does not hold, such as modes,
    // owners and link targets. It gets the expected bytes of the design, and is null where the
    // snapshot is enough.
    std::function<void(const Setting&, const std::string& saved)> check;
};

// Differs from any saved design, so a file left untouched cannot pass for a saved one.
const std::string old_design = "an older design\r\n";

const TargetCase target_cases[] = {
    {"NewFile", false, [](Setting& s) { return s.folder / "kite.DIR5.txt"; }, "kite.DIR5.txt", "",
     [](const Setting& s, const std::string&) {
         // A new file gets the usual mode: with a mask of 022 that is 0644.
         EXPECT_EQ(mode_of(s.folder / "kite.DIR5.txt"), 0666 & ~current_umask());
     }},
    {"PrivateFile", false,
     [](Setting& s) {
         put(s.folder / "kite.DIR5.txt", old_design);
         fs::permissions(s.folder / "kite.DIR5.txt",
                         fs::perms::owner_read | fs::perms::owner_write);
         return s.folder / "kite.DIR5.txt";
     },
     "kite.DIR5.txt", "",
     [](const Setting& s, const std::string&) {
         EXPECT_EQ(mode_of(s.folder / "kite.DIR5.txt"), 0600u);
     }},
    {"AnotherOwnersFile", true,
     [](Setting& s) {
         put(s.folder / "kite.DIR5.txt", old_design);
         // User and group get different numbers, so that swapping them in the save would show.
         EXPECT_EQ(::chown((s.folder / "kite.DIR5.txt").c_str(), 1234, 4321), 0);
         ::chmod((s.folder / "kite.DIR5.txt").c_str(), 0640);
         return s.folder / "kite.DIR5.txt";
     },
     "kite.DIR5.txt", "",
     [](const Setting& s, const std::string&) {
         struct stat info {};
         ASSERT_EQ(::stat((s.folder / "kite.DIR5.txt").c_str(), &info), 0);
         EXPECT_EQ(info.st_uid, 1234u);
         EXPECT_EQ(info.st_gid, 4321u);
         EXPECT_EQ(info.st_mode & 07777, 0640u);
     }},
    {"WriteProtectedFile", false,
     [](Setting& s) {
         // Root may write to a file of mode 0444, so in a run as root the refusal has to come from
         // looking at the mode, not from a failed open.
         put(s.folder / "kite.DIR5.txt", old_design);
         ::chmod((s.folder / "kite.DIR5.txt").c_str(), 0444);
         return s.folder / "kite.DIR5.txt";
     },
     "", " is write-protected; nothing was saved.", nullptr},
    {"NameOf250Bytes", false,
     [](Setting& s) { return s.folder / (std::string(241, 'k') + ".DIR5.txt"); },
     std::string(241, 'k') + ".DIR5.txt", "", nullptr},
    {"LinkToAFile", false,
     [](Setting& s) {
         put(s.folder / "kite.DIR5.txt", old_design);
         // A relative link, which is resolved from the link's own folder. The save must go through
         // it and leave the link itself in place.
         fs::create_symlink("kite.DIR5.txt", s.folder / "link");
         return s.folder / "link";
     },
     "kite.DIR5.txt", "",
     [](const Setting& s, const std::string&) {
         EXPECT_EQ(fs::read_symlink(s.folder / "link"), "kite.DIR5.txt");
     }},
    {"AnotherUsersLinkInASharedFolder", true,
     [](Setting& s) {
         // As another user would plant it in /tmp, for this one to save through.
         put(s.folder / "kite.DIR5.txt", old_design);
         // Mode 01777 lets everyone write and sets the sticky bit, as on /tmp.
         fs::create_directory(s.folder / "shared");
         ::chmod((s.folder / "shared").c_str(), 01777);
         fs::create_symlink(s.folder / "kite.DIR5.txt", s.folder / "shared" / "link");
         // Here lchown changes the owner of the link itself; chown would follow it and give away
         // the design file.
         EXPECT_EQ(::lchown((s.folder / "shared" / "link").c_str(), 1234, 1234), 0);
         return s.folder / "shared" / "link";
     },
     "", " is a link in a shared folder that belongs to another user; nothing was saved.",
     [](const Setting& s, const std::string&) {
         // The snapshot does not look inside the subfolder, so the link is checked here.
         EXPECT_TRUE(fs::is_symlink(s.folder / "shared" / "link"));
     }},
    {"DanglingLink", false,
     [](Setting& s) {
         // The link's target is never made, and the snapshot afterwards also proves that the save
         // did not create it.
         fs::create_symlink("gone.DIR5.txt", s.folder / "link");
         return s.folder / "link";
     },
     "", " could not be saved: it is a link to FOLDER/gone.DIR5.txt, which does not exist",
     nullptr},
    {"LoopOfLinks", false,
     [](Setting& s) {
         // A link may be made before its target exists, which is what lets the two point at each
         // other.
         fs::create_symlink("b", s.folder / "a");
         fs::create_symlink("a", s.folder / "b");
         return s.folder / "a";
     },
     "", " could not be saved: it is a loop of links", nullptr},
    {"Folder", false,
     [](Setting& s) {
         fs::create_directory(s.folder / "sub");
         return s.folder / "sub";
     },
     "", " could not be saved: it is a folder", nullptr},
    {"MissingFolder", false,
     [](Setting& s) { return s.folder / "no such folder" / "kite.DIR5.txt"; }, "",
     " could not be saved: No such file or directory", nullptr},
    {"DeviceNode", true,
     [](Setting& s) {
         // A character device with the numbers of Linux's /dev/null, which accepts writes and
         // keeps nothing. The save must write into the node, not replace it with a regular file.
         EXPECT_EQ(::mknod((s.folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         return s.folder / "null";
     },
     "", "",
     [](const Setting& s, const std::string&) {
         EXPECT_TRUE(fs::is_character_file(s.folder / "null"));
     }},
    {"FullFileSystem", true,
     [](Setting& s) {
         // The numbers of Linux's /dev/full, where a write fails with ENOSPC; this gives a full
         // disk without filling one.
         EXPECT_EQ(::mknod((s.folder / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
         return s.folder / "full";
     },
     "", " could not be saved: No space left on device", nullptr},
    {"FifoWithAReader", false,
     [](Setting& s) {
         EXPECT_EQ(::mkfifo((s.folder / "fifo").c_str(), 0600), 0);
         // The reader must be there before the save starts. O_NONBLOCK lets this open return
         // although nobody is writing yet.
         s.reader = ::open((s.folder / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
         return s.folder / "fifo";
     },
     "", "",
     [](const Setting& s, const std::string& saved) {
         // A dimension file fits into the pipe's buffer: it is all there once the save ends.
         std::string received;
         char chunk[4096];
         // Ends at 0, when no writer is left, or at an error. The descriptor does not block, so
         // the test cannot hang here.
         for (ssize_t n; (n = ::read(s.reader, chunk, sizeof chunk)) > 0;) {
             received.append(chunk, static_cast<std::size_t>(n));
         }
         EXPECT_EQ(received, saved);
         EXPECT_EQ(fs::status(s.folder / "fifo").type(), fs::file_type::fifo);
     }},
    {"FifoWithoutAReader", false,
     [](Setting& s) {
         // Opening a FIFO for writing normally waits until a reader comes, so this case also
         // fails, by hanging, if the save opens it that way.
         EXPECT_EQ(::mkfifo((s.folder / "fifo").c_str(), 0600), 0);
         return s.folder / "fifo";
     },
     "", " could not be saved: no program is reading from it", nullptr},
};

enum class Route { window, batch };

// The parameter is the route and an index into target_cases.
class SaveTargetTest : public ::testing::TestWithParam<std::tuple<Route, std::size_t>> {
protected:
    void SetUp() override {
        // An array and not a literal pointer, because mkdtemp writes the name it chose over the X
        // characters.
        char name[] = "/tmp/dir5_targets_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        setting.folder = name;
    }
    void TearDown() override {
        if (setting.reader >= 0) {
            ::close(setting.reader);
        }
        // Removes links themselves and not what they point to, so nothing outside the folder is
        // touched.
        fs::remove_all(setting.folder);
    }

    // Saves the start-up design under `target` the way the route does; the message shown.
    std::string save(Route route, const fs::path& target) {
        if (route == Route::batch) {
            std::ostringstream out;
            std::ostringstream err;
            int status = run_batch({"--batch", "--export", target.string()}, '.', out, err);
            // The exit status and the error text must agree: 0 with no text, 1 with one.
            EXPECT_EQ(status, err.str().empty() ? 0 : 1);
            EXPECT_EQ(out.str(), "");
            std::string message = err.str();
            if (!message.empty()) {
                EXPECT_EQ(message.back(), '\n');
                // The closing line break is dropped so that both routes can be compared with the
                // same message.
                message.pop_back();
            }
            return message;
        }
        ShownWindow w('.');
        // The answer must be set before the trigger, which runs the export.
        w.picker.answer = QString::fromStdString(target.string());
        w.find<QAction>(QStringLiteral("export"))->trigger();
        EXPECT_LE(w.desktop.shown.size(), 1u);
        return w.desktop.shown.empty() ? "" : w.desktop.shown[0].toStdString();
    }

    Setting setting;
};

TEST_P(SaveTargetTest, SavesOrRefusesAsTheTargetDeserves) {
    const auto [route, index] = GetParam();
    const TargetCase& c = target_cases[index];
    // Skips before the target is made, since making it is what needs the rights.
    if (c.needs_root && ::geteuid() != 0) {
        GTEST_SKIP() << c.name << " needs root (mknod, chown); the tests run as root in CI";
    }
    const fs::path target = c.make(setting);
    // Taken after the target is made and before the save, so that any difference later is the work
    // of the save.
    const Snapshot before = snapshot(setting.folder);
    // The separator must be the '.' that both routes are given in save, or the bytes would differ.
    const std::string saved = startup_file('.');

    std::string expected_message = c.message;
    // Only the first FOLDER is replaced, and 6 is its length. The folder's name is random, so the
    // table cannot hold it.
    if (std::size_t at = expected_message.find("FOLDER"); at != std::string::npos) {
        expected_message.replace(at, 6, setting.folder.string());
    }
    // An empty message means success and stays empty; otherwise the two routes differ only in the
    // capital letter at the start.
    if (!expected_message.empty()) {
        expected_message = (route == Route::window ? "The file " : "the file ") +
                           shown_name(target) + expected_message;
    }
    EXPECT_EQ(save(route, target), expected_message);

    // Only the file that was saved changed, and it holds exactly the design.
    Snapshot expected = before;
    // Adds the entry for a new file or replaces that of an existing one. With no file named, the
    // folder must look just as before, so a leftover temporary file fails the test too.
    if (!c.file.empty()) {
        expected[c.file] = {fs::file_type::regular, saved};
    }
    EXPECT_EQ(snapshot(setting.folder), expected);
    if (c.check) {
        c.check(setting, saved);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveTargetTest,
    ::testing::Combine(::testing::Values(Route::window, Route::batch),
                       ::testing::Range<std::size_t>(0, std::size(target_cases))),
    [](const auto& info) {
        // Gives names such as Window_NewFile. GoogleTest wants them unique and made of letters,
        // digits and underscores, so the names in the table must be so as well.
        return std::string(std::get<0>(info.param) == Route::window ? "Window_" : "Batch_") +
               target_cases[std::get<1>(info.param)].name;
    });

} // namespace
} // namespace dir5::testing
