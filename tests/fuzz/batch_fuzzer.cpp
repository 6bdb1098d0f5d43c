// Runs the command line with arbitrary argument vectors inside a folder of its own and checks
// what a script relies on: no crash, an exit status of 0 to 3, and no file written outside
// the folder.
//
// The input is the arguments, separated by NUL bytes; its first byte picks the locale's decimal
// separator. A "/" in an argument becomes "_", so that every name the program is given stays
// inside the folder; "." and ".." remain and name folders, which the program must refuse.
// Standard input holds the start-up dimension file, for --import -.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/batch.h"
#include "files/dimension_writer.h"
#include "model/design.h"

namespace {

namespace fs = std::filesystem;

void fail(const std::string& what) {
    std::fprintf(stderr, "the command line broke its promise: %s\n", what.c_str());
    std::abort();
}

// The fuzzer's folders: `outer` holds only `work`, where the program runs. A file that
// appears in `outer` came from a name that escaped `work`. They are made inside
// DIR5_FUZZ_FOLDER, which scripts/fuzz makes (memory-backed where it can, since every save is
// flushed to the disk) and removes at the end, one pair for each process of a -fork run.
struct Folders {
    Folders() {
        const char* given = std::getenv("DIR5_FUZZ_FOLDER");
        std::string base = given != nullptr ? given : fs::temp_directory_path().string();
        std::string name = base + "/dir5_batch_fuzz_XXXXXX";
        if (::mkdtemp(name.data()) == nullptr) {
            fail("no temporary folder");
        }
        outer = name;
        work = outer / "work";
        fs::create_directory(work);
        fs::current_path(work);
        dir5::NullSurface surface;
        dir5::Design design(surface, '.');
        design.load();
        start_up = dir5::dimension_file_text(design.state());
    }
    static Folders& instance() {
        static Folders folders;
        return folders;
    }
    // Back to one dimension file and nothing else.
    void reset() const {
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::directory_iterator(work, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all,
                            fs::perm_options::add | fs::perm_options::nofollow, ignored);
            fs::remove_all(entry.path(), ignored);
        }
        std::ofstream(work / "kite.DIR5.txt", std::ios::binary) << start_up;
    }
    void check_outer() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(outer)) {
            if (entry.path().filename() != "work") {
                fail("a file outside the folder: " + entry.path().string());
            }
        }
    }

    fs::path outer;
    fs::path work;
    std::string start_up;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) {
        return 0;
    }
    const Folders& folders = Folders::instance();
    folders.reset();
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    std::vector<std::string> arguments(1);
    for (size_t k = 1; k < size; ++k) {
        char c = static_cast<char>(data[k]);
        if (c == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back() += c == '/' ? '_' : c;
        }
    }
    std::istringstream in(folders.start_up);
    std::ostringstream out;
    std::ostringstream err;
    int status = dir5::run_batch(arguments, separator, in, out, err);
    if (status < 0 || status > 3) {
        fail("exit status " + std::to_string(status));
    }
    // A design that does not fit names at least one line.
    if (status == 3 && err.str().empty()) {
        fail("exit status 3 without a line that does not fit");
    }
    // Every message is one line of its own.
    const std::string messages = err.str();
    if (!messages.empty() && messages.back() != '\n') {
        fail("a message without its line break");
    }
    if (fs::current_path() != folders.work) {
        fail("the working folder changed");
    }
    folders.check_outer();
    return 0;
}
