// Writes the .glb files the glTF validator checks: the start-up design in both modes and every
// extreme design whose scene can be built, into the folder given.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "gltf/glb_writer.h"
#include "tests/model/extreme_designs.h"

// Puts the start-up design in both modes, then each extreme design, through one lambda. Returns 2
// on a wrong argument count, 1 if a file could not be written, otherwise 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gltf_sample_files FOLDER\n";
        return 2;
    }
    namespace fs = std::filesystem;
    fs::path folder = argv[1];
    // Emptied first, so that no file of an earlier run is left for a design that now has no scene.
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto write = [&](const std::string& name, const dir5::Design& design) {
        dir5::KiteScene scene = dir5::build_scene(design.state());
        if (scene.failure) {
            std::cout << name << ": not renderable (" << *scene.failure << ")\n";
            // Counts as success: write_glb would throw on a failed scene.
            return true;
        }
        std::ofstream out(folder / (name + ".glb"), std::ios::binary);
        dir5::write_glb(scene, out);
        // Closed before the test, since buffered bytes may fail only when flushed.
        out.close();
        return static_cast<bool>(out);
    };
    bool ok = true;
    for (int bridling : {0, 1}) {
        dir5::NullSurface surface;
        dir5::Design design(surface, '.');
        design.load();
        if (bridling == 1) {
            dir5::testing::cascade(design);
        }
        // write stands left of &&, so it still runs after an earlier failure.
        ok = write(bridling == 1 ? "start_up_cascade" : "start_up_standard", design) && ok;
    }
    for (const dir5::testing::ExtremeDesign& extreme : dir5::testing::extreme_designs()) {
        dir5::NullSurface surface;
        dir5::Design design(surface, '.');
        design.load();
        extreme.make(design);
        ok = write(extreme.name, design) && ok;
    }
    return ok ? 0 : 1;
}
