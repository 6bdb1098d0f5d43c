// The program's refusal of an output onto the file it reads, when the file is open on one of
// its descriptors and named through a link: seen from the shell, as a user would run it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/files/file_helpers.h"

namespace {

namespace fs = std::filesystem;

class SameFileProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "dir5_same_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
        kite = folder / "rw.DIR5.txt";
        std::ofstream(kite, std::ios::binary) << dir5::testing::startup_file('.');
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the program in the test's folder with `redirection` on its command line; its
    // exit status and standard error.
    std::pair<int, std::string> run(const std::string& arguments, const std::string& redirection) {
        const std::string command =
            "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C '" +
            DIR5_PROGRAM_PATH + "' --batch " + arguments + " " + redirection + " 2> err.txt";
        const int status = std::system(command.c_str());
        const std::string err = dir5::testing::read_bytes((folder / "err.txt").string());
        fs::remove(folder / "err.txt");
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
    }

    fs::path folder;
    fs::path kite;
};

// The file read as standard input and written through a link to that same descriptor: the
// save would write a second design after the first, in place.
TEST_F(SameFileProgramTest, ALinkToTheDescriptorOfTheImportIsRefused) {
    const struct {
        const char* link_to;
        const char* arguments;
        const char* redirection;
        std::string refusal;
    } cases[] = {
        {"/proc/self/fd/0", "--import - --size 180 --export si", "<> rw.DIR5.txt",
         "--export si would write over the file that --import reads"},
        {"/dev/stdin", "--import - --size 180 --export si", "<> rw.DIR5.txt",
         "--export si would write over the file that --import reads"},
        {"/dev/fd/3", "--import rw.DIR5.txt --size 180 --export si", "3<> rw.DIR5.txt",
         "--export si would write over the file that --import reads"},
        {"/proc/self/fd/0", "--import - --size 180 --vrml si", "<> rw.DIR5.txt",
         "--vrml si would write over the file that --import reads"},
    };
    for (const auto& c : cases) {
        fs::remove(folder / "si");
        fs::create_symlink(c.link_to, folder / "si");
        const auto [status, err] = run(c.arguments, c.redirection);
        EXPECT_EQ(status, 2) << c.link_to;
        EXPECT_EQ(err, "Vesk_VAZ_calculator: " + c.refusal + "\nTry Vesk_VAZ_calculator --help\n")
            << c.link_to;
        EXPECT_EQ(dir5::testing::read_bytes(kite.string()), dir5::testing::startup_file('.'))
            << c.link_to;
    }
}

// The same import written back through a link to the file itself is an update: the file is
// replaced whole, and holds the one new design.
TEST_F(SameFileProgramTest, ALinkToTheImportedFileItselfUpdatesIt) {
    fs::create_symlink("rw.DIR5.txt", folder / "again");
    const auto [status, err] = run("--import - --size 180 --export again", "< rw.DIR5.txt");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(dir5::testing::line_of(dir5::testing::read_bytes(kite.string()), 8), "A =\t180.00");
    EXPECT_EQ(dir5::testing::lines_of(dir5::testing::read_bytes(kite.string())).size(), 75u);
}

} // namespace
