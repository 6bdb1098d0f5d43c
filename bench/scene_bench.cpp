// How long building the kite's scene takes, and writing it as a 3-D file to memory.
#include <benchmark/benchmark.h>

#include "gltf/glb_writer.h"
#include "model/design.h"
#include "scene/kite_scene.h"

namespace {

void BM_build_scene_start_up(benchmark::State& state) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    for (auto _ : state) {
        dir5::KiteScene scene = dir5::build_scene(design.state());
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_build_scene_start_up)->Unit(benchmark::kMicrosecond);

// The scene built and written as a .glb file to memory, as the export does.
void BM_glb_export_start_up(benchmark::State& state) {
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    for (auto _ : state) {
        std::string bytes = dir5::glb_bytes(dir5::build_scene(design.state()));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_glb_export_start_up)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
