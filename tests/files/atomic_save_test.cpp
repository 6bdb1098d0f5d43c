// The command line's save: the target is replaced as a whole, or not touched at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/atomic_save.h"
#include "model/arithmetic_failure.h"
#include "tests/files/file_helpers.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

class AtomicSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 (std::string("dir5_save_") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        target = folder / "kite.DIR5.txt";
    }
    void TearDown() override { fs::remove_all(folder); }

    void put(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            found.push_back(entry.path().filename());
        }
        return found;
    }

    fs::path folder;
    fs::path target;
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
              "the file " + target.string() + " could not be saved: decimal subtraction failed");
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
              "the file " + missing.string() + " could not be saved: No such file or directory");
    fs::path sub = folder / "sub";
    fs::create_directories(sub);
    put(sub / "inside", "kept");
    EXPECT_EQ(save_atomically(sub, std::string_view("x")),
              "the file " + sub.string() + " could not be saved: it is a folder");
    EXPECT_EQ(testing::read_bytes(sub / "inside"), "kept");
    EXPECT_EQ(entries(), std::vector<fs::path>{"sub"});
}

TEST_F(AtomicSaveTest, SavingThroughALinkReplacesTheFileItPointsTo) {
    put(target, "old");
    fs::path link = folder / "link.DIR5.txt";
    fs::create_symlink(target, link);
    EXPECT_EQ(save_atomically(link, std::string_view("new")), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testing::read_bytes(target), "new");
}

} // namespace
} // namespace dir5
