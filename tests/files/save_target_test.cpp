// What a name stands for when a file is saved under it: the descriptors, the kind of target
// after its links, and which names are one file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

#include "files/atomic_save.h"
#include "files/save_target.h"
#include "tests/files/file_helpers.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

TEST(DescriptorNameTest, NamesOfOpenDescriptorsAreKnownWhateverTheirSpelling) {
    // Nothing here opens 7 or 12, so the number has to come from the name alone. -1 means that the
    // name is no descriptor's: no digits, a letter after them, ten digits, a relative name, or the
    // descriptors of another process.
    const struct {
        const char* name;
        int descriptor;
    } cases[] = {
        {"/dev/stdin", 0},  {"/dev/stdout", 1},       {"/dev/stderr", 2},         {"/dev/fd/0", 0},
        {"/dev/fd/7", 7},   {"/proc/self/fd/12", 12}, {"/dev/./stdout", 1},       {"/dev/fd//3", 3},
        {"/dev/fd/", -1},   {"/dev/fd/1x", -1},       {"/dev/fd/1234567890", -1}, {"/dev/null", -1},
        {"dev/stdout", -1}, {"/proc/1/fd/1", -1},     {"/tmp/dev/stdout", -1},    {"stdout", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(descriptor_named(c.name), c.descriptor) << c.name;
    }
}

class SaveTargetResolutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so it needs a string it may change.
        std::string name = (fs::temp_directory_path() / "dir5_target_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override {
        // The process must leave the folder before it is removed; otherwise the tests after this
        // one would run in a working directory that no longer exists.
        if (!started_in.empty()) {
            fs::current_path(started_in);
        }
        fs::remove_all(folder);
    }
    // An existing file of that name is emptied and written again.
    fs::path put(const std::string& name, const std::string& text = "kept") {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }
    void enter_folder() {
        // To be called once in a test: a second call would take the test's folder for the place to
        // go back to, and TearDown would then remove the directory it stands in.
        started_in = fs::current_path();
        fs::current_path(folder);
    }

    fs::path folder;
    // Stays empty unless enter_folder() was called, which is how TearDown knows whether to go
    // back.
    fs::path started_in;
};

TEST_F(SaveTargetResolutionTest, EachKindOfTargetIsKnownAfterItsLinks) {
    using Kind = SaveTarget::Kind;
    struct Case {
        const char* name;
        // Builds the target in the empty folder and returns the name to resolve, which for a link
        // is the link and not its end.
        std::function<fs::path(const fs::path& folder)> make;
        Kind kind;
        // Left empty where no path is to be compared, as for the loop.
        std::string path;   // where the save writes, "FOLDER/" standing for the test's folder
        std::string reason; // of a refusal
    };
    auto file = [](const fs::path& folder, const char* name, mode_t mode) {
        // Written before the chmod: with mode 0444 set first, an ordinary user could not open it
        // for writing.
        std::ofstream(folder / name) << "kept";
        ::chmod((folder / name).c_str(), mode);
        return folder / name;
    };
    const Case cases[] = {
        {"new file", [](const fs::path& f) { return f / "kite.DIR5.txt"; }, Kind::new_file,
         "FOLDER/kite.DIR5.txt", ""},
        {"existing file", [&](const fs::path& f) { return file(f, "kite.DIR5.txt", 0644); },
         Kind::regular, "FOLDER/kite.DIR5.txt", ""},
        {"read-only file", [&](const fs::path& f) { return file(f, "kite.DIR5.txt", 0444); },
         Kind::write_protected, "FOLDER/kite.DIR5.txt", ""},
        {"link to a file",
         [&](const fs::path& f) {
             file(f, "kite.DIR5.txt", 0644);
             // A relative link is read from the folder it lies in, so this one works whatever the
             // working directory is.
             fs::create_symlink("kite.DIR5.txt", f / "link");
             return f / "link";
         },
         Kind::regular, "FOLDER/kite.DIR5.txt", ""},
        {"link to a link to a new file",
         [](const fs::path& f) {
             // One relative and one absolute link in a chain that ends at a missing file. The
             // refusal names that end, new.DIR5.txt, and not the link in between.
             fs::create_symlink("new.DIR5.txt", f / "first");
             fs::create_symlink(f / "first", f / "second");
             return f / "second";
         },
         Kind::refused, "FOLDER/new.DIR5.txt",
         "it is a link to FOLDER/new.DIR5.txt, which does not exist"},
        {"link to standard output",
         [](const fs::path& f) {
             // On Linux /dev/stdout is a link itself. The expected path is still /dev/stdout, so
             // following the links has to stop at the first name that is a descriptor's.
             fs::create_symlink("/dev/stdout", f / "out");
             return f / "out";
         },
         Kind::descriptor, "/dev/stdout", ""},
        {"link to a descriptor",
         [](const fs::path& f) {
             fs::create_symlink("/proc/self/fd/0", f / "in");
             return f / "in";
         },
         Kind::descriptor, "/proc/self/fd/0", ""},
        {"character device", [](const fs::path&) { return fs::path("/dev/null"); }, Kind::in_place,
         "/dev/null", ""},
        {"FIFO",
         [](const fs::path& f) {
             ::mkfifo((f / "fifo").c_str(), 0600);
             return f / "fifo";
         },
         Kind::in_place, "FOLDER/fifo", ""},
        {"folder", [](const fs::path& f) { return f; }, Kind::refused, "FOLDER", "it is a folder"},
        {"loop",
         [](const fs::path& f) {
             // A link may be made before its target exists, so a can point to b and b then back to
             // a.
             fs::create_symlink("b", f / "a");
             fs::create_symlink("a", f / "b");
             return f / "a";
         },
         Kind::refused, "", "it is a loop of links"},
        {"no name", [](const fs::path&) { return fs::path(); }, Kind::refused, "", "no file name"},
    };
    for (const Case& c : cases) {
        // The rows use the same names again: the 0444 kite.DIR5.txt of one row would stop the next
        // from writing its own, and "new file" needs the name to be free.
        fs::remove_all(folder);
        fs::create_directory(folder);
        const SaveTarget target = resolve_save_target(c.make(folder));
        EXPECT_EQ(target.kind, c.kind) << c.name;
        std::string path = c.path;
        // The folder's name is known only at run time. With /tmp/dir5_target_ab12cd as the folder,
        // "FOLDER/fifo" becomes /tmp/dir5_target_ab12cd/fifo.
        if (path.rfind("FOLDER", 0) == 0) {
            path.replace(0, 6, folder.string());
        }
        if (!path.empty()) {
            EXPECT_EQ(target.path.lexically_normal(), fs::path(path)) << c.name;
        }
        std::string reason = c.reason;
        if (std::size_t at = reason.find("FOLDER"); at != std::string::npos) {
            reason.replace(at, 6, folder.string());
        }
        // Compared for every kind, so a target that can be saved must not carry a reason either.
        EXPECT_EQ(target.reason, reason) << c.name;
        // Only a new or a regular file may be replaced by a rename; over a FIFO or a device, a
        // rename would put an ordinary file in its place.
        EXPECT_EQ(target.replaced_whole(), c.kind == Kind::new_file || c.kind == Kind::regular)
            << c.name;
    }
}

TEST_F(SaveTargetResolutionTest, TheRefusalNamesTheFileAsItWasGiven) {
    const fs::path protected_file = put("kite.DIR5.txt");
    ::chmod(protected_file.c_str(), 0444);
    fs::create_symlink("kite.DIR5.txt", folder / "link");
    // refusal() is given the name again because the resolved target holds the end of the links,
    // here kite.DIR5.txt, while the message has to show the link that was asked for.
    EXPECT_EQ(resolve_save_target(folder / "link").refusal(folder / "link"),
              "the file " + (folder / "link").string() + " is write-protected; nothing was saved.");
    // A write-protected file has a sentence of its own; the other refusals add their reason after
    // "could not be saved:".
    EXPECT_EQ(resolve_save_target(folder).refusal(folder),
              "the file " + folder.string() + " could not be saved: it is a folder");
    // No message means that the save may go on.
    EXPECT_EQ(resolve_save_target(folder / "new").refusal(folder / "new"), std::nullopt);
}

TEST_F(SaveTargetResolutionTest, NamesOfOneFileHaveOneIdentity) {
    put("a");
    put("b");
    fs::create_symlink("a", folder / "link");
    // The file "new" is never made: names that do not exist yet have to be matched too, also
    // through a link that points to nothing.
    fs::create_symlink("new", folder / "pending");
    fs::create_directory(folder / "sub");
    // The names in the table are relative, so they mean these files only from inside the folder.
    enter_folder();
    // "new" and "sub/new" share their last part but lie in different folders, so they are two
    // files; "sub/../new" leads back to the first.
    const struct {
        const char* first;
        const char* second;
        bool same;
    } cases[] = {
        {"a", "./a", true},          {"a", "link", true},       {"a", "sub/../a", true},
        {"a", "b", false},           {"new", "./new", true},    {"new", "pending", true},
        {"new", "sub/../new", true}, {"new", "sub/new", false}, {"link", "b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(identity_of_name(c.first) == identity_of_name(c.second), c.same)
            << c.first << " and " << c.second;
    }
    EXPECT_TRUE(identity_of_name("a").exists);
    EXPECT_FALSE(identity_of_name("new").exists);
    // The identity's path has its links resolved. The temporary folder may itself be reached
    // through a link, so the expected path starts from its canonical form; "new" is added
    // afterwards because canonical() fails on a missing file.
    EXPECT_EQ(identity_of_name("pending").path, (fs::canonical(folder) / "new").string());
}

TEST_F(SaveTargetResolutionTest, ADescriptorsNameIsTheFileOpenOnIt) {
    const fs::path a = put("a");
    // The number is whatever the system gives, so the names below are built from it.
    const int descriptor = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const std::string by_number = "/dev/fd/" + std::to_string(descriptor);
    // Reaches the same file a third way: a link in the folder, then the descriptor's name under
    // /proc, then the file.
    fs::create_symlink("/proc/self/fd/" + std::to_string(descriptor), folder / "through");
    EXPECT_TRUE(identity_of_descriptor(descriptor) == identity_of_name(a));
    EXPECT_TRUE(identity_of_name(by_number) == identity_of_name(a));
    EXPECT_TRUE(identity_of_name(folder / "through") == identity_of_name(a));
    ::close(descriptor);
    // Closed, it is no file, and no other closed descriptor.
    EXPECT_FALSE(identity_of_descriptor(descriptor).exists);
    // With no file behind either, the numbers have to keep them apart, or two closed descriptors
    // would pass for one target.
    EXPECT_FALSE(identity_of_descriptor(descriptor) == identity_of_descriptor(descriptor + 1));
    EXPECT_TRUE(identity_of_descriptor(descriptor) == identity_of_descriptor(descriptor));
    // A terminal or /dev/null is used by many at once.
    EXPECT_TRUE(identity_of_name("/dev/null").shared);
    EXPECT_FALSE(identity_of_name(a).shared);
}

// A link in a folder that everybody may write to: whose link it is, and whose folder, decide
// whether the save follows it. `another` is a user other than the one who saves (1234, or the
// saver itself where only root could make another user's link).
TEST_F(SaveTargetResolutionTest, ALinkInASharedFolderIsFollowedOnlyWhenItsOwnerMayBeTrusted) {
    const bool root = ::geteuid() == 0;
    if (!root) {
        std::cout << "[ SKIPPED  ] the links of another user need root (lchown); only the saver's "
                     "own links are tried\n";
    }
    const uid_t me = ::geteuid();
    const uid_t another = 1234;
    // A link is refused only when three things meet: its folder is sticky, everybody may write to
    // it, and the link belongs neither to the saver nor to the folder's owner. Mode 0777 lacks the
    // first and 01775 the second, so both are followed. In a 01777 folder of 1234, a link of 4321
    // is refused, one of 1234 or of the saver is not. Linux uses the same rule for
    // fs.protected_symlinks.
    const struct {
        const char* name;
        mode_t folder_mode;
        uid_t folder_owner;
        uid_t link_owner;
        bool followed;
        // False only for the row in which folder and link are both the saver's, where the chown
        // calls change nothing and any user may make them.
        bool needs_root;
    } cases[] = {
        {"another user's link in a sticky folder for all", 01777, me, another, false, true},
        {"the saver's own link there", 01777, me, me, true, false},
        {"the folder owner's link there", 01777, another, another, true, true},
        {"another user's link in a folder for all, not sticky", 0777, me, another, true, true},
        {"another user's link in a sticky folder of a group", 01775, me, another, true, true},
        {"a third user's link in another user's sticky folder", 01777, another, 4321, false, true},
        {"the saver's link in another user's sticky folder", 01777, another, me, true, true},
    };
    const std::string old_design = "the victim's design\r\n";
    // Lies outside the shared folder, so it outlives the removal of that folder before each row.
    const fs::path victim = put("victim.DIR5.txt", old_design);
    for (const auto& c : cases) {
        if (c.needs_root && !root) {
            continue;
        }
        const fs::path shared = folder / "shared";
        // Made anew so that no owner, mode or link of the row before remains.
        fs::remove_all(shared);
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.folder_owner, static_cast<gid_t>(-1)), 0) << c.name;
        // Set by chmod because the mode given at creation is cut by the umask, which would usually
        // take away the write permission for others that the rule looks at.
        ASSERT_EQ(::chmod(shared.c_str(), c.folder_mode), 0) << c.name;
        const fs::path link = shared / "kite.DIR5.txt";
        fs::create_symlink(victim, link);
        // lchown changes the link itself; chown would follow it and give the victim's file away
        // instead.
        ASSERT_EQ(::lchown(link.c_str(), c.link_owner, static_cast<gid_t>(-1)), 0) << c.name;

        const SaveTarget target = resolve_save_target(link);
        EXPECT_EQ(target.kind,
                  c.followed ? SaveTarget::Kind::regular : SaveTarget::Kind::foreign_link)
            << c.name;
        // The same link goes through a real save as well, so that the kind found above and what
        // the save does cannot drift apart.
        const std::optional<std::string> message = save_atomically(link, "the new design\r\n");
        if (c.followed) {
            EXPECT_EQ(message, std::nullopt) << c.name;
            EXPECT_EQ(testing::read_bytes(victim), "the new design\r\n") << c.name;
            // Put back for the rows that follow, where a refused save is recognised by the old
            // text still being there.
            std::ofstream(victim, std::ios::binary) << old_design;
        } else {
            EXPECT_EQ(message, "the file " + link.string() +
                                   " is a link in a shared folder that belongs to another user; "
                                   "nothing was saved.")
                << c.name;
            EXPECT_EQ(testing::read_bytes(victim), old_design) << c.name;
        }
        // The save has to replace the file at the end of the link. A rename onto the link's own
        // name would turn it into a regular file and leave the victim as it was.
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        // The link is the one entry, so no temporary was left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1)
            << c.name;
    }
}

// The rule holds at every link of a chain, not only at the name given: the saver's own link
// to another user's link in /tmp is refused as well.
TEST_F(SaveTargetResolutionTest, AnotherUsersLinkFurtherAlongTheChainIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another user's link needs root (lchown)";
    }
    const fs::path victim = put("victim.DIR5.txt", "the victim's design\r\n");
    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    fs::create_symlink(victim, shared / "planted");
    ASSERT_EQ(::lchown((shared / "planted").c_str(), 1234, static_cast<gid_t>(-1)), 0);
    // The chain is mine, planted, victim. The first link is the saver's own and lies outside the
    // shared folder, so a check of the given name alone would let it pass.
    fs::create_symlink(shared / "planted", folder / "mine");
    // The message shows the name that was given, mine, and not the link further along that caused
    // the refusal.
    EXPECT_EQ(save_atomically(folder / "mine", "the new design\r\n"),
              "the file " + (folder / "mine").string() +
                  " is a link in a shared folder that belongs to another user; nothing was saved.");
    EXPECT_EQ(testing::read_bytes(victim), "the victim's design\r\n");
}

// The same rule for the folders on the way to a file or a folder the program writes in:
// another user's link to the victim's project, planted in a sticky folder for all under the
// name the victim will write to. Each way to reach it is refused, naming the link; the links
// that may be trusted lead on.
TEST_F(SaveTargetResolutionTest, AnotherUsersFolderLinkInASharedFolderIsRefusedOnTheWay) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another user's link needs root (lchown)";
    }
    const fs::path project = folder / "project";
    fs::create_directory(project);
    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const fs::path planted = shared / "famA";
    fs::create_symlink(project, planted);
    ASSERT_EQ(::lchown(planted.c_str(), 1234, static_cast<gid_t>(-1)), 0);
    // The saver's own link, there and elsewhere.
    fs::create_symlink(project, shared / "mine");
    // An absolute link straight to the planted one; the next is relative and leads only to the
    // folder that holds it.
    fs::create_symlink(planted, folder / "to_planted");
    fs::create_symlink("shared", folder / "to_shared");

    const struct {
        const char* name;
        fs::path path;
        std::optional<fs::path> link; // the link named, none: nothing refused
    } cases[] = {
        {"the link itself", planted, planted},
        {"a folder inside it, not made yet", planted / "DIR5-150.00", planted},
        {"with a dot and a slash", folder / "shared/./famA/", planted},
        // ".." after a link is the parent of where the link leads, as the kernel takes it.
        {"back out of a link and in again", shared / "mine/../shared/famA/x", planted},
        {"back out of a link elsewhere", shared / "mine/../famA/x", std::nullopt},
        {"the saver's link to it", folder / "to_planted" / "x", planted},
        {"through the saver's link to the folder", folder / "to_shared" / "famA", planted},
        {"the saver's own link in the shared folder", shared / "mine" / "x", std::nullopt},
        {"a folder of the shared one", shared / "made" / "x", std::nullopt},
        {"the project itself", project / "x", std::nullopt},
    };
    // The two rows with ".." show why a path must be walked and not shortened as text. mine leads
    // to project, whose parent is the test's folder, so "mine/../shared/famA" arrives at the
    // planted link, while "mine/../famA" means a famA beside shared, which is not there. Shortened
    // as text, the second would become shared/famA and be refused.
    for (const auto& c : cases) {
        // The link comes back in its plain spelling, shared/famA under the test's folder, even
        // when the path had "./" in it or came through to_shared.
        EXPECT_EQ(foreign_link_on_the_way(c.path), c.link) << c.name;
        EXPECT_EQ(folder_refusal(c.path),
                  c.link ? std::optional<std::string>(
                               "the folder " + c.link->string() +
                               " is a link in a shared folder that belongs to another user; "
                               "nothing was saved.")
                         : std::nullopt)
            << c.name;
    }
    // A file saved in such a folder, or through a link of the saver's into it.
    fs::create_symlink(planted / "summary.csv", folder / "to_summary");
    // summary.csv does not exist, and a link to a missing file is otherwise refused for that
    // reason; the foreign link on the way has to be found first.
    for (const fs::path& name : {planted / "summary.csv", folder / "to_summary"}) {
        EXPECT_EQ(resolve_save_target(name).kind, SaveTarget::Kind::foreign_link) << name;
        // Here the message names the planted folder link, not the file that was to be saved, since
        // the folder is what has to be changed.
        EXPECT_EQ(save_atomically(name, "size,surface\r\n"),
                  "the folder " + planted.string() +
                      " is a link in a shared folder that belongs to another user; nothing was "
                      "saved.")
            << name;
    }
    // Counted before the next save, which does put a file into the project.
    EXPECT_EQ(std::distance(fs::directory_iterator(project), fs::directory_iterator()), 0);
    // The same project reached through the saver's own link in the same shared folder: the save is
    // accepted, and the file arrives in the project itself.
    EXPECT_EQ(save_atomically(shared / "mine" / "summary.csv", "size\r\n"), std::nullopt);
    EXPECT_EQ(testing::read_bytes((project / "summary.csv").string()), "size\r\n");
}

} // namespace
} // namespace dir5
