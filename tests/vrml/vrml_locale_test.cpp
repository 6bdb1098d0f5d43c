// The scene written inside a running Qt application under a German locale, whose decimal
// separator is a comma: the fields are read with the comma, the file has periods only.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

#include "tests/vrml/scene_fixture.h"

namespace dir5 {
namespace {

// The decimal separator as the C library now writes numbers.
char c_library_separator() {
    char text[16];
    std::snprintf(text, sizeof text, "%g", 0.5);
    return text[1];
}

TEST(LocaleTest, CommaLocaleWritesTheSameScene) {
    // QCoreApplication has taken the locale from the environment: printf, strtod and
    // std::to_string now write a comma, and so do streams under the global C++ locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",")
        << "the de_DE.UTF-8 locale is missing: run scripts/install-deps";
    ASSERT_EQ(c_library_separator(), ',');
    std::ostringstream probe;
    probe << 0.5;
    ASSERT_EQ(probe.str(), "0,5");

    for (int bridling : {0, 1}) {
        testing::StartUpDesign d(bridling, std::localeconv()->decimal_point[0]);
        ASSERT_EQ(d.design.state().planform.B.text, "75,00");
        std::ostringstream out;
        write_vrml_scene(d.design.state(), out);
        EXPECT_TRUE(out.str() == testing::read_file(testing::golden_path(bridling)))
            << "bridling " << bridling;
    }
}

} // namespace
} // namespace dir5

int main(int argc, char** argv) {
    // The user's locale as a German desktop sets it; QCoreApplication applies it with
    // setlocale(LC_ALL, "") as every Qt program does at start-up.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    QCoreApplication app(argc, argv);
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // Without the locale the test reports it; the listing of tests still works.
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
