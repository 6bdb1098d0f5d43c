// How long the sail's pattern of the start-up design takes to build, and to write.
#include <benchmark/benchmark.h>

#include <sstream>

#include "model/design.h"
#include "pattern/sail_pattern.h"
#include "pattern_writers/dxf_writer.h"
#include "pattern_writers/svg_writer.h"

namespace {

// The goal: under 1 ms, so the pattern can follow every key into A.
void BM_build_sail_pattern(benchmark::State& state) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    for (auto _ : state) {
        dir5::SailPattern pattern = dir5::build_sail_pattern(design.state());
        benchmark::DoNotOptimize(pattern.width);
    }
}
BENCHMARK(BM_build_sail_pattern)->Unit(benchmark::kMicrosecond);

void write_sail_pattern(benchmark::State& state,
                        void (*write)(const dir5::SailPattern&, std::ostream&)) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    const dir5::SailPattern pattern = dir5::build_sail_pattern(design.state());
    for (auto _ : state) {
        std::ostringstream out;
        write(pattern, out);
        benchmark::DoNotOptimize(out.tellp());
    }
}
void BM_write_sail_pattern_dxf(benchmark::State& state) {
    write_sail_pattern(state, dir5::write_pattern_dxf);
}
BENCHMARK(BM_write_sail_pattern_dxf)->Unit(benchmark::kMicrosecond);
void BM_write_sail_pattern_svg(benchmark::State& state) {
    write_sail_pattern(state, dir5::write_pattern_svg);
}
BENCHMARK(BM_write_sail_pattern_svg)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
