// A fresh folder for each test of a save, with the target a save writes in it.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dir5::testing {

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (std::filesystem::temp_directory_path() / "dir5_save_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
        target = folder / "kite.DIR5.txt";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The names in the folder: after a save, or a failed one, the target alone.
    std::vector<std::filesystem::path> entries() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            found.push_back(entry.path().filename());
        }
        return found;
    }

    std::filesystem::path folder;
    std::filesystem::path target;
};

// What no save can write to: a file without any write permission (refused even for root),
// holding "kept", and a FIFO that nobody reads; each made with its folders.
inline void put_write_protected(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "kept";
    ::chmod(file.c_str(), 0444);
}
inline void put_unread_fifo(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    ::mkfifo(file.c_str(), 0600);
}

// Another user's link named `name` to the folder `to`, planted in `shared`, which is made a
// folder that everybody may write to, sticky as /tmp is. Only root may give a link away: false
// for any other user, nothing planted.
inline bool plant_foreign_link(const std::filesystem::path& shared, const std::string& name,
                               const std::filesystem::path& to) {
    if (::geteuid() != 0) {
        return false;
    }
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(to);
    ::chmod(shared.c_str(), 01777);
    std::filesystem::create_symlink(to, shared / name);
    return ::lchown((shared / name).c_str(), 1234, static_cast<gid_t>(-1)) == 0;
}

} // namespace dir5::testing
