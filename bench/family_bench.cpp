// A family of 1000 sizes (dimension file and cut list) in one process, against the same 1000
// sizes written by as many separate batch runs of the program.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/batch.h"

// POSIX leaves this declaration to the program; it passes this process's environment on to each
// spawned run.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// 100.00, 100.25, ..., 349.75: a thousand sizes.
constexpr const char* thousand_sizes = "100:349.75:0.25";
// Must agree with the range above, as both benchmarks divide by it: (349.75 - 100) / 0.25 + 1 =
// 1000.
constexpr int size_count = 1000;

// Deletes whatever an interrupted run left under this fixed name, so two runs at the same time
// would disturb each other.
fs::path fresh_folder(const char* name) {
    fs::path folder = fs::temp_directory_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The rate multiplies the sizes by the iterations and divides by the time, and the inversion turns
// it into seconds per size: 3 iterations in 6 s give 500 sizes a second, shown as 0.002 s.
void per_size(benchmark::State& state) {
    state.counters["per_size"] = benchmark::Counter(
        size_count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FamilyInOneProcess(benchmark::State& state) {
    // Made once, outside the timed loop: the later iterations write into the folder the first one
    // filled.
    const fs::path folder = fresh_folder("dir5_family_bench");
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            dir5::run_batch({"--batch", "--family", thousand_sizes, "--out", folder.string(),
                             "--export", "kite.DIR5.txt", "--cut-list", "lines.csv"},
                            '.', out, err);
        if (status != 0) {
            state.SkipWithError(("the family failed: " + err.str()).c_str());
            break;
        }
    }
    per_size(state);
    fs::remove_all(folder);
}
BENCHMARK(BM_FamilyInOneProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The program run once per size, each run waited for before the next, as a shell loop does.
void BM_SeparateBatchRuns(benchmark::State& state) {
    const fs::path folder = fresh_folder("dir5_separate_bench");
    for (auto _ : state) {
        for (int k = 0; k < size_count; ++k) {
            constexpr const char* quarters[] = {".00", ".25", ".50", ".75"};
            // Built from whole numbers, so no rounding enters the text: k = 5 gives 101 and ".25",
            // k = 999 gives 349 and ".75".
            const std::string size = std::to_string(100 + k / 4) + quarters[k % 4];
            const fs::path sized = folder / ("DIR5-" + size);
            fs::create_directories(sized);
            const std::string dimension = (sized / "kite.DIR5.txt").string();
            const std::string cuts = (sized / "lines.csv").string();
            std::vector<std::string> arguments = {DIR5_PROGRAM_PATH, "--batch", "--size",     size,
                                                  "--export",        dimension, "--cut-list", cuts};
            // These pointers reach into the strings of `arguments`, which must stay unchanged
            // until the spawn; the null ends the list.
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            pid_t child = 0;
            int status = 0;
            // The order matters: `child` is valid only after a spawn that returned 0, and the exit
            // code only after a normal exit, so a run ended by a signal counts as failed.
            if (::posix_spawn(&child, DIR5_PROGRAM_PATH, nullptr, nullptr, argv.data(), environ) !=
                    0 ||
                ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
                WEXITSTATUS(status) != 0) {
                state.SkipWithError("a batch run failed");
                break;
            }
        }
    }
    per_size(state);
    fs::remove_all(folder);
}
// Wall time, because the work is done in child processes, whose CPU time is not this process's
// own.
BENCHMARK(BM_SeparateBatchRuns)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
