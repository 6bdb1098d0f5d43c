// How long the design takes to solve and to follow a new size.
#include <benchmark/benchmark.h>

#include "model/design.h"

namespace {

void BM_recompute_start_up(benchmark::State& state) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    for (auto _ : state) {
        design.recompute();
    }
}
BENCHMARK(BM_recompute_start_up);

// A recompute that must solve: the last A length alternates by a hundredth, so every run
// solves the profiles and the cascade again. The ranges of the eighteen lines are worked out
// when the design is read, as the window reads it once each change: the second figure holds
// them, the first does not.
void recompute_solving(benchmark::State& state, bool read_ranges) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    bool longer = false;
    for (auto _ : state) {
        design.set_text(dir5::A_length_id(11), longer ? "161.34" : "161.33");
        longer = !longer;
        design.recompute();
        if (read_ranges) {
            benchmark::DoNotOptimize(design.state().ranges.A[0].from);
        }
    }
}
void BM_recompute_solving(benchmark::State& state) {
    recompute_solving(state, false);
}
BENCHMARK(BM_recompute_solving);
void BM_recompute_solving_with_ranges(benchmark::State& state) {
    recompute_solving(state, true);
}
BENCHMARK(BM_recompute_solving_with_ranges);

// A change of A with all its nested runs: the primaries' recomputes and the final one.
void BM_change_of_A(benchmark::State& state) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    bool big = false;
    for (auto _ : state) {
        design.set_text(dir5::FieldId::A, big ? "150.00" : "300.00");
        big = !big;
    }
}
BENCHMARK(BM_change_of_A);

} // namespace

BENCHMARK_MAIN();
