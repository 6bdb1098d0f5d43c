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

// The kite's ranges of the start-up design: every bound of the eighteen lines searched with
// the whole solver. The window works them out after the key, never on its way.
void BM_kite_ranges(benchmark::State& state) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    const dir5::SolverInput input = design.solver_input();
    const dir5::SolverResult result = dir5::solve_design(input, design.state().solution);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dir5::kite_ranges(input, result));
    }
}
BENCHMARK(BM_kite_ranges)->Unit(benchmark::kMillisecond);

// A drawing surface that draws nowhere and counts the drawings begun on it.
class CountingSurface : public dir5::NullSurface {
public:
    void clear() override { ++drawings; }
    int drawings = 0;
};

// Counts the runs of the solver and the notices of changed fields the design gives.
class CountingObserver : public dir5::ControlObserver {
public:
    void field_changed(dir5::FieldId) override { ++field_notices; }
    void check_changed(dir5::CheckId) override {}
    void label_changed(dir5::LabelId) override {}
    void option_changed() override {}
    void all_changed() override {}
    void solved() override { ++solves; }
    int solves = 0;
    int field_notices = 0;
};

// A change of A with all it runs inside: the whole design derived from the new size, solved
// and drawn. The counters say how often per change the design solved, drew the plot, told
// the scene listener and told of a changed field.
void BM_change_of_A(benchmark::State& state) {
    CountingSurface surface;
    dir5::Design design(surface);
    design.load();
    CountingObserver observer;
    design.set_observer(&observer);
    int scene_calls = 0;
    design.set_scene_listener([&] { ++scene_calls; });
    surface.drawings = 0;
    bool big = false;
    for (auto _ : state) {
        design.set_text(dir5::FieldId::A, big ? "150.00" : "300.00");
        big = !big;
    }
    const auto per_change = benchmark::Counter::kAvgIterations;
    state.counters["solves"] = benchmark::Counter(observer.solves, per_change);
    state.counters["plot_drawings"] = benchmark::Counter(surface.drawings, per_change);
    state.counters["scene_calls"] = benchmark::Counter(scene_calls, per_change);
    state.counters["field_notices"] = benchmark::Counter(observer.field_notices, per_change);
}
BENCHMARK(BM_change_of_A);

} // namespace

BENCHMARK_MAIN();
