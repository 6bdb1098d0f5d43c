// Designs whose scene cannot be built: the failure, and not a byte of output.
#include "vrml/vrml_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "model/arithmetic_failure.h"
#include "scene/kite_scene.h"
#include "tests/vrml/scene_fixture.h"

namespace dir5 {
namespace {

struct FailureCase {
    const char* name;
    // Changes a copy of the start-up state as an import or a bad solve could leave it.
    std::function<void(DesignState&)> change;
    const char* reason; // part of the failure's message
};

const FailureCase failure_cases[] = {
    {"field_not_a_number", [](DesignState& s) { s.planform.H.text = ""; }, "not a number"},
    {"zero_B_has_no_body_arc", [](DesignState& s) { s.planform.B.text = "0.00"; },
     "division by zero"},
    // The keel point of line A1 farther out than line A1 reaches: no nose direction.
    {"nose_arc_cosine_out_of_range", [](DesignState& s) { s.bridles.A_std[0] = 10; },
     "square root of a negative number"},
    {"zero_A_A_spacing", [](DesignState& s) { s.planform.A_A.text = "0.00"; }, "division by zero"},
    // B / D decides how much of a B station the quarter circle takes: here 40 of 41 steps.
    {"first_arc_takes_every_step", [](DesignState& s) { s.planform.B.text = "100.00"; },
     "the outer arc of a wing station has no step"},
    {"first_arc_takes_no_step", [](DesignState& s) { s.planform.B.text = "2.00"; },
     "the first arc of a wing station has no step"},
    {"tail_beyond_line_A12", [](DesignState& s) { s.planform.E.text = "500.00"; },
     "index out of bounds"},
    {"station_before_line_A1", [](DesignState& s) { s.planform.H.text = "80.00"; },
     "index out of bounds"},
    // The first B station's keel point at the convergence point.
    {"keel_point_at_the_convergence_point",
     [](DesignState& s) {
         s.solution.A.x[2] = s.solution.A.x[3] = 0;
         s.solution.A.y[2] = s.solution.A.y[3] = 0;
         s.bridles.A_std[0] = 1;
     },
     "division by zero"},
    // Line A1's point on the x axis: the top wing's arc cosine of 1.
    {"top_wing_on_the_axis", [](DesignState& s) { s.solution.A.y[2] = 0; }, "division by zero"},
};

// Test names and failure reports show a case by its name.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, FailsWithoutWritingAnything) {
    testing::StartUpDesign d(0, '.');
    DesignState state = d.design.state();
    GetParam().change(state);
    // The scene gives the reason and no part at all.
    KiteScene scene = build_scene(state);
    ASSERT_TRUE(scene.failure);
    EXPECT_NE(scene.failure->find(GetParam().reason), std::string::npos) << *scene.failure;
    EXPECT_TRUE(scene.parts.empty());
    try {
        vrml_scene(state);
        FAIL() << "the scene was built";
    } catch (const ArithmeticFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find(GetParam().reason), std::string::npos)
            << failure.what();
    }
    std::ostringstream out;
    EXPECT_THROW(write_vrml_scene(state, out), ArithmeticFailure);
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(out.good());
}

INSTANTIATE_TEST_SUITE_P(Designs, FailureTest, ::testing::ValuesIn(failure_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A design the solver could not satisfy still renders, with its fallback points.
TEST(FailureTest, UnsatisfiableLengthStillRenders) {
    testing::StartUpDesign d(0, '.');
    d.design.set_text(A_length_id(11), "100.00");
    d.design.validate(A_length_id(11));
    ASSERT_EQ(d.design.state().bridles.A_length[11].colour, red);
    std::ostringstream out;
    write_vrml_scene(d.design.state(), out);
    EXPECT_NE(out.str().find("} #end world Transform\r\n"), std::string::npos);
}

} // namespace
} // namespace dir5
