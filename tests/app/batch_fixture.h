// A command-line run inside a folder of its own, under each decimal separator.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/batch.h"
#include "tests/files/file_helpers.h"

namespace dir5 {

// Gives each parameterised test a new temporary folder and runs the batch command line in-process,
// with the test's parameter as the decimal separator. The exit status and both text streams come
// back as plain values, and the folder goes with its contents when the test ends.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

class BatchRunTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable,
        // null-terminated buffer.
        std::string name = (std::filesystem::temp_directory_path() / "dir5_batch_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Ran run(const std::vector<std::string>& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        int status = run_batch(arguments, GetParam(), out, err);
        return {status, out.str(), err.str()};
    }
    std::string put(const char* name, const std::string& text) {
        std::filesystem::path path = folder / name;
        // The unnamed stream closes at the end of this statement, so the bytes are written before
        // a run reads the path.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string startup() const { return testing::startup_file(GetParam()); }

    std::filesystem::path folder;
};

} // namespace dir5
