// The program's entry: starts the reference design and shows what it derives.
#include <iostream>

#include "app/batch.h"
#include "model/design.h"

int main(int argc, char** argv) {
    if (dir5::is_batch_command(argc, argv)) {
        return dir5::run_batch(argc, argv);
    }
    dir5::NullSurface surface;
    dir5::Design design(surface);
    design.load();
    const dir5::DesignState& s = design.state();
    for (const dir5::PlanformLetter& letter : dir5::planform_letters) {
        std::cout << letter.letter << " = " << (s.planform.*letter.field).text << '\n';
    }
    std::cout << "A-A spacing = " << s.planform.A_A.text << '\n'
              << "B-B spacing = " << s.planform.B_B.text << '\n'
              << "surface = " << s.planform.surface.text << " m2\n";
    return 0;
}
