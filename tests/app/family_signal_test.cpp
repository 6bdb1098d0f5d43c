// A family of many sizes stopped by a signal, seen from outside: the program itself, its
// folders and what it says when it ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/files/child_process.h"
#include "tests/files/file_helpers.h"

namespace {

namespace fs = std::filesystem;

class FamilySignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "dir5_family_signal_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::size_t entries_of(const fs::path& path) const {
        std::error_code error;
        std::size_t count = 0;
        for (fs::directory_iterator it(path, error), end; !error && it != end;
             it.increment(error)) {
            ++count;
        }
        return count;
    }

    // The program writing the largest family there is into `family`, `outputs` of each size,
    // its standard error into `said`; back once a few sizes are on the disk, the family well
    // under way.
    void start_family(dir5::testing::ChildProcess& child, const fs::path& family,
                      const fs::path& said, const std::vector<std::string>& outputs) {
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            std::vector<std::string> words = {DIR5_PROGRAM_PATH, "--batch", "--family",
                                              "100:10099:1",     "--out",   family.string()};
            words.insert(words.end(), outputs.begin(), outputs.end());
            std::vector<char*> arguments;
            for (std::string& word : words) {
                arguments.push_back(word.data());
            }
            arguments.push_back(nullptr);
            ::execv(DIR5_PROGRAM_PATH, arguments.data());
            ::_exit(127);
        }
        for (int k = 0; k < 2000 && entries_of(family) < 20; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GE(entries_of(family), 20u);
    }

    // No new file of a save, hidden beside its target, anywhere in `family`.
    static void expect_no_new_file(const fs::path& family) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(family)) {
            const std::string file = entry.path().filename().string();
            EXPECT_FALSE(file.front() == '.' || entry.path().extension() == ".tmp") << entry.path();
        }
    }

    fs::path folder;
};

// The last line of a text, without its line break.
std::string last_line(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') {
        trimmed.pop_back();
    }
    return trimmed.substr(trimmed.rfind('\n') == std::string::npos ? 0 : trimmed.rfind('\n') + 1);
}

const std::set<std::string> every_file = {"kite.DIR5.txt", "lines.csv", "kite.wrl", "kite.glb"};

// The largest family there is, stopped once its first sizes are written: the family says how
// many are complete, the summary lists just those, each of them whole, and no new file of a
// save is left anywhere; the program ends as the signal asks.
TEST_F(FamilySignalTest, AFamilyStoppedBySignalSumsUpTheSizesCompleteAndLeavesNoNewFile) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string name = signal == SIGINT    ? "SIGINT"
                                 : signal == SIGTERM ? "SIGTERM"
                                                     : "SIGHUP";
        SCOPED_TRACE(name);
        const fs::path family = folder / name;
        const fs::path said = folder / (name + ".err");
        dir5::testing::ChildProcess child;
        ASSERT_NO_FATAL_FAILURE(
            start_family(child, family, said,
                         {"--export", "kite.DIR5.txt", "--cut-list", "lines.csv", "--vrml",
                          "kite.wrl", "--gltf", "kite.glb"}));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(child.wait(&status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;

        const std::string err = dir5::testing::read_bytes(said.string());
        EXPECT_EQ(err.find("could not be"), std::string::npos) << err;
        std::smatch told;
        const std::string last = last_line(err);
        ASSERT_TRUE(std::regex_match(
            last, told,
            std::regex("the family was stopped by " + name +
                       ": ([0-9]+) of 10000 sizes are complete, listed in summary\\.csv")))
            << err;
        const std::size_t complete = std::stoul(told[1]);
        EXPECT_GT(complete, 0u);
        EXPECT_LT(complete, 10000u);

        const std::vector<std::string> summary =
            dir5::testing::lines_of(dir5::testing::read_bytes((family / "summary.csv").string()));
        ASSERT_EQ(summary.size(), complete + 1);
        EXPECT_EQ(summary[0].rfind("size,surface,A1,", 0), 0u);
        for (std::size_t k = 1; k < summary.size(); ++k) {
            const fs::path sized = family / ("DIR5-" + summary[k].substr(0, summary[k].find(',')));
            std::set<std::string> names;
            for (const fs::directory_entry& entry : fs::directory_iterator(sized)) {
                names.insert(entry.path().filename().string());
                EXPECT_GT(entry.file_size(), 0u) << entry.path();
            }
            EXPECT_EQ(names, every_file) << sized;
        }
        expect_no_new_file(family);
    }
}

// A second signal does not wait for the sizes under way: the program ends at once, and no new
// file of a save is left all the same.
TEST_F(FamilySignalTest, ASecondSignalEndsTheFamilyAtOnceAndLeavesNoNewFile) {
    const fs::path family = folder / "twice";
    dir5::testing::ChildProcess child;
    ASSERT_NO_FATAL_FAILURE(start_family(child, family, folder / "twice.err",
                                         {"--export", "kite.DIR5.txt", "--gltf", "kite.glb"}));
    ::kill(child, SIGTERM);
    ::kill(child, SIGINT);
    int status = 0;
    ASSERT_EQ(child.wait(&status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && (WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGTERM))
        << status;
    expect_no_new_file(family);
}

} // namespace
