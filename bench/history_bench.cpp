// What a step of the undo history costs in memory, measured on the heap and as the history
// counts it to keep its bound, and in time.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

#include "model/design.h"
#include "model/design_history.h"

namespace {

// The bytes the program holds on the heap now (glibc's count of the blocks in use).
double heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// A thousand clicks on a display box, each a step of its own, as a long session makes them:
// the counters give the heap taken per step and the history's own count of it.
void BM_history_steps(benchmark::State& state) {
    const auto steps = static_cast<int>(state.range(0));
    double heap = 0;
    double counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dir5::NullSurface surface;
        dir5::Design design(surface);
        design.load();
        auto history = std::make_unique<dir5::DesignHistory>(design);
        const double before = heap_in_use();
        state.ResumeTiming();
        for (int k = 0; k < steps; ++k) {
            design.set_check(dir5::CheckId::show_lines, 1 - design.state().show_lines.value);
            history->record("show lines");
        }
        state.PauseTiming();
        heap = (heap_in_use() - before) / steps;
        counted = static_cast<double>(history->bytes()) / static_cast<double>(history->steps());
        history.reset();
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_step"] = heap;
    state.counters["counted_bytes_per_step"] = counted;
}
BENCHMARK(BM_history_steps)->Arg(1000)->Unit(benchmark::kMillisecond);

// Undoing a thousand steps and redoing them: the heap this takes beyond the steps themselves.
void BM_history_undo_all(benchmark::State& state) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    dir5::DesignHistory history(design);
    for (int k = 0; k < 1000; ++k) {
        design.set_check(dir5::CheckId::show_lines, 1 - design.state().show_lines.value);
        history.record("show lines");
    }
    const double before = heap_in_use();
    double grown = 0;
    for (auto _ : state) {
        while (history.can_undo()) {
            history.undo();
        }
        state.PauseTiming();
        grown = heap_in_use() - before;
        state.ResumeTiming();
        while (history.can_redo()) {
            history.redo();
        }
    }
    state.counters["heap_bytes_grown_when_all_undone"] = grown;
}
BENCHMARK(BM_history_undo_all)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
