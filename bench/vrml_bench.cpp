// How long one whole scene export of the start-up design takes, written to memory.
#include <benchmark/benchmark.h>

#include <sstream>

#include "model/design.h"
#include "vrml/vrml_scene.h"

namespace {

// Times write_vrml_scene on two designs, the one that load() leaves and one with bridling 1
// selected. Each design is prepared before the loop, so only the stream, the export and the
// stream's destruction are timed.
void BM_vrml_export_start_up(benchmark::State& state) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    for (auto _ : state) {
        // A fresh stream each round keeps the text from growing from one round to the next.
        std::ostringstream out;
        dir5::write_vrml_scene(design.state(), out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_vrml_export_start_up)->Unit(benchmark::kMicrosecond);

void BM_vrml_export_cascade(benchmark::State& state) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    design.select_bridling(1);
    design.paint();
    for (auto _ : state) {
        std::ostringstream out;
        dir5::write_vrml_scene(design.state(), out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_vrml_export_cascade)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
