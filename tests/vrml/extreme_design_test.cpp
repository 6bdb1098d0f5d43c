// Designs at the ends of the range: the scene is built whole, or not at all with its reason.
#include <gtest/gtest.h>

#include <sstream>

#include "model/arithmetic_failure.h"
#include "tests/model/extreme_designs.h"
#include "tests/vrml/scene_fixture.h"
#include "vrml/vrml_scene.h"

namespace dir5::testing {
namespace {

class ExtremeSceneTest : public ::testing::TestWithParam<ExtremeCase> {};

INSTANTIATE_TEST_SUITE_P(Designs, ExtremeSceneTest, ::testing::ValuesIn(extreme_cases()),
                         extreme_case_name);

TEST_P(ExtremeSceneTest, IsWholeOrNotWrittenAtAll) {
    StartUpDesign d(0, GetParam().separator);
    GetParam().design.make(d.design);
    const DesignState before = d.design.state();
    std::ostringstream out;
    try {
        write_vrml_scene(d.design.state(), out);
    } catch (const ArithmeticFailure& failure) {
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(std::string(failure.what()), "");
        EXPECT_TRUE(d.design.state() == before);
        return;
    }
    const std::string scene = out.str();
    EXPECT_EQ(scene.rfind("#VRML V2.0 utf8", 0), 0u);
    const std::string end = "] #end world children\r\n} #end world Transform\r\n";
    ASSERT_GE(scene.size(), end.size());
    EXPECT_EQ(scene.substr(scene.size() - end.size()), end);
    // Every number is a number: no "nan" or "inf" reached the scene.
    EXPECT_EQ(scene.find("nan"), std::string::npos);
    EXPECT_EQ(scene.find("inf"), std::string::npos);
    EXPECT_TRUE(d.design.state() == before);
}

} // namespace
} // namespace dir5::testing
