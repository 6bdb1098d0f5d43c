// A fresh folder for each test of a save, with the target a save writes in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

} // namespace dir5::testing
