// The program's libraries are checked before their code runs: a library cut short, or one of
// another build, is refused with the program's message and status 1, never a crash.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/library_check.h"
#include "model/design.h"
#include "tests/files/file_helpers.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed at the end.
struct Folder {
    // The process id keeps test programs running at the same time apart. An ended process may have
    // had the same id, so leftovers are cleared before the folder is made.
    Folder() : path(fs::temp_directory_path() / ("dir5_libraries_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Runs also when a failed ASSERT leaves the test early, since that is an ordinary return.
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

// The first `size` bytes of `from`, as a copy cut short would leave them.
void copy_cut(const fs::path& from, const fs::path& to, std::uintmax_t size) {
    // The size must not exceed that of the source, because `resize` would then pad the copy with
    // zero bytes instead of cutting it. An existing target is replaced, so one path can serve for
    // several cuts.
    std::string bytes = testing::read_bytes(from.string());
    bytes.resize(static_cast<std::size_t>(size));
    std::ofstream(to, std::ios::binary) << bytes;
}

// Separates two refusals: a file whose headers can be read but ask for more bytes than there are,
// and a file that can't be taken for a library at all.
TEST(LibraryCheckTest, AWholeLibraryPassesAndACutOneIsNamed) {
    Folder folder;
    const fs::path whole = DIR5_WINDOW_MODULE_PATH;
    // An empty optional means nothing is missing; otherwise the value is the message to show.
    EXPECT_EQ(incomplete_library(whole), std::nullopt);
    EXPECT_EQ(incomplete_library(DIR5_KITE_VIEW_MODULE_PATH), std::nullopt);

    const std::uintmax_t size = fs::file_size(whole);
    const fs::path cut = folder.path / "cut.so";
    // One byte short is the tightest case. At 4096 bytes the header at the start is still whole,
    // so the answer must still be "cut short" and not "no library".
    for (std::uintmax_t kept : {size - 1, size / 2, std::uintmax_t{4096}}) {
        SCOPED_TRACE(kept);
        copy_cut(whole, cut, kept);
        const std::optional<std::string> why = incomplete_library(cut);
        ASSERT_TRUE(why);
        // Compares the message up to the count of bytes found, for example "is cut short: 4096".
        // The count of bytes needed depends on the build and is left out.
        EXPECT_EQ(why->substr(0, why->find(" bytes of the ")),
                  "the library " + cut.string() + " is cut short: " + std::to_string(kept));
        EXPECT_NE(why->find("its headers need (reinstall the program)"), std::string::npos);
    }
    // Too short for the header itself, or no ELF file at all.
    for (std::uintmax_t kept : {std::uintmax_t{0}, std::uintmax_t{40}}) {
        // An ELF header takes 64 bytes, or 52 in its 32-bit form, so neither 0 nor 40 bytes can
        // hold one.
        copy_cut(whole, cut, kept);
        EXPECT_EQ(incomplete_library(cut), "the library " + cut.string() +
                                               " is no library of this machine (reinstall "
                                               "the program)");
    }
    std::ofstream(cut, std::ios::binary) << "not a library\n";
    EXPECT_EQ(incomplete_library(cut),
              "the library " + cut.string() +
                  " is no library of this machine (reinstall the program)");
}

TEST(LibraryCheckTest, TheIdentityNamesTheVersionAndTheSchema) {
    const std::string identity = build_identity();
    // Only the beginning is fixed. The layout part after it may differ between builds, so tests
    // that need it call `build_identity()`. A new schema number has to be entered here.
    EXPECT_EQ(identity.rfind(std::string(DIR5_VERSION) + " schema 3 layout ", 0), 0u) << identity;
}

// `status` is the exit code, or 128 plus the signal's number when a signal ended the run.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

// The program copied into `folder`, with the window library the test put beside it, run there
// with `arguments`, offscreen.
Ran run_with_window_library(const fs::path& folder, const std::string& arguments) {
    const fs::path out = folder / "out", err = folder / "err";
    // The folder is made the working directory, so a relative name such as sheet.pdf lands in it.
    // The paths are quoted but `arguments` is not, so that the shell splits it into words. The
    // offscreen platform lets Qt start without a display, and LC_ALL=C fixes the locale whatever
    // the caller's is.
    const std::string command = "cd '" + folder.string() +
                                "' && env QT_QPA_PLATFORM=offscreen LC_ALL=C '" +
                                (folder / "Vesk_VAZ_calculator").string() + "' " + arguments +
                                " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    // `system` returns a wait status, not an exit code. A crash by SIGSEGV (11) gives 139, which
    // can't be mistaken for the expected 1.
    return Ran{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
               testing::read_bytes(out.string()), testing::read_bytes(err.string())};
}

struct Case {
    const char* name;
    const char* arguments;
    const char* message_start; // after the library's name
};
// The two ways to the window's library: no arguments opens the window, and `--pdf` needs the
// library even in batch mode. Each has its own opening words before the shared reason.
const Case runs[] = {
    {"window", "", "Vesk_VAZ_calculator: the window cannot be started: the library "},
    {"sheet", "--batch --pdf sheet.pdf",
     "the workshop sheet cannot be written without the window's library: the library "},
};

TEST(LibraryCheckTest, AWindowLibraryCutShortIsRefusedWithStatus1) {
    Folder folder;
    // The program is copied so that it meets the library placed beside the copy and not the good
    // one of the build.
    fs::copy_file(DIR5_PROGRAM_PATH, folder.path / "Vesk_VAZ_calculator");
    const fs::path library = folder.path / fs::path(DIR5_WINDOW_MODULE_PATH).filename();
    // The cut copy keeps the file name the program looks for; under another name the test would
    // meet a missing library instead.
    copy_cut(DIR5_WINDOW_MODULE_PATH, library, fs::file_size(DIR5_WINDOW_MODULE_PATH) / 2);
    for (const Case& c : runs) {
        SCOPED_TRACE(c.name);
        Ran r = run_with_window_library(folder.path, c.arguments);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err.rfind(c.message_start + library.string() + " is cut short: ", 0), 0u)
            << r.err;
        EXPECT_FALSE(fs::exists(folder.path / "sheet.pdf"));
    }
}

TEST(LibraryCheckTest, AWindowLibraryOfAnotherBuildIsNeverCalled) {
    Folder folder;
    fs::copy_file(DIR5_PROGRAM_PATH, folder.path / "Vesk_VAZ_calculator");
    const fs::path library = folder.path / fs::path(DIR5_WINDOW_MODULE_PATH).filename();
    // A whole library under the expected name, so the check for completeness has nothing to object
    // to and the refusal must come from the identity.
    fs::copy_file(DIR5_OTHER_BUILD_MODULE_PATH, library);
    for (const Case& c : runs) {
        SCOPED_TRACE(c.name);
        Ran r = run_with_window_library(folder.path, c.arguments);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err.rfind(c.message_start + library.string() +
                                  " is of another build (0.0.0 schema 0 layout 1-2-3; this "
                                  "program is " +
                                  build_identity() + "): reinstall the program",
                              0),
                  0u)
            << r.err;
        // Both streams are searched, because a call into the foreign library could show in either
        // of them.
        EXPECT_EQ(r.out.find("another build was called"), std::string::npos);
        EXPECT_EQ(r.err.find("another build was called"), std::string::npos);
    }
}

// The window's loader of the 3-D view checks that library as the program checks the window's:
// the window library, copied beside a 3-D library cut short or of another build, makes no
// view and says why on standard error. (Nothing of the toolkit runs before the refusal.)
TEST(LibraryCheckTest, TheWindowRefusesA3DLibraryCutShortOrOfAnotherBuild) {
    struct ViewCase {
        const char* name;
        // Puts the unfit 3-D library at the path it is given; the rest of the test is the same for
        // both cases.
        std::function<void(const fs::path&)> place;
        const char* reason;
    };
    const ViewCase cases[] = {
        {"cut short",
         [](const fs::path& to) {
             copy_cut(DIR5_KITE_VIEW_MODULE_PATH, to,
                      fs::file_size(DIR5_KITE_VIEW_MODULE_PATH) / 2);
         },
         " is cut short: "},
        {"another build",
         [](const fs::path& to) { fs::copy_file(DIR5_OTHER_BUILD_MODULE_PATH, to); },
         " is of another build (0.0.0 schema 0 layout 1-2-3; this program is "},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const fs::path window = folder.path / fs::path(DIR5_WINDOW_MODULE_PATH).filename();
        const fs::path view = folder.path / fs::path(DIR5_KITE_VIEW_MODULE_PATH).filename();
        // The window's library itself is a whole copy of this build, so the refusal can only
        // concern the 3-D library beside it.
        fs::copy_file(DIR5_WINDOW_MODULE_PATH, window);
        c.place(view);
        // RTLD_NOW resolves the functions at once, so an unresolved one fails here with a readable
        // `dlerror` and not in the middle of the call. RTLD_LOCAL keeps the library's symbols out
        // of later lookups by others.
        void* library = dlopen(window.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        using Maker = void* (*)(const Design&, void*);
        // The function is looked up by its mangled name, which encodes the parameter types. If its
        // signature or namespace changes, both this string and `Maker` must change; the compiler
        // can't notice a mismatch.
        auto make = reinterpret_cast<Maker>(
            dlsym(library, "_ZN4dir514make_kite_viewERKNS_6DesignEP7QWidget"));
        ASSERT_NE(make, nullptr);
        // Declared before `design`, so it is destroyed after it.
        NullSurface surface;
        Design design(surface);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(make(design, nullptr), nullptr);
        // Reading the text also ends the capture, so it comes before the checks, whose own output
        // is not swallowed.
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("Vesk_VAZ_calculator: the 3-D view cannot be loaded: the library " +
                                view.string() + c.reason,
                            0),
                  0u)
            << err;
    }
}

} // namespace
} // namespace dir5
