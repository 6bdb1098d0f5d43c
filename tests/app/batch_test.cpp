// The command line: what the batch mode writes, what it says, and its exit status.
#include <gtest/gtest.h>

#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/batch.h"
#include "tests/app/batch_fixture.h"
#include "app/locale_separator.h"
#include "files/dimension_reader.h"
#include "files/dimension_writer.h"
#include "files/shown_text.h"
#include "gltf/glb_writer.h"
#include "tests/files/file_helpers.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;
using testing::line_of;
using testing::lines_of;
using testing::StartedDesign;
using testing::with_line;

class BatchTest : public BatchRunTest {};

INSTANTIATE_TEST_SUITE_P(Separators, BatchTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

TEST_P(BatchTest, WritesTheStartUpDesignToStandardOutput) {
    Ran r = run({"--batch", "--export", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, startup());
    EXPECT_EQ(r.err, "");
}

TEST_P(BatchTest, ReadsNumbersWithEitherSeparatorAndWritesTheLocaleOne) {
    StartedDesign d(GetParam());
    for (const char* size : {"300.5", "300,5"}) {
        Ran r = run({"--batch", "--size", size, "--export", "-"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(line_of(r.out, 8), d.local("A =\t300.50"));
        EXPECT_EQ(line_of(r.out, 9), d.local("B =\t150.25"));
    }
}

// The options take effect in the order a user would take the steps in the window, whatever
// their order on the command line.
TEST_P(BatchTest, RunsTheStepsAsAUserInTheWindowWould) {
    std::string text = with_line(startup(), 9, "B =\t80.00");
    std::string file = put("in.DIR5.txt", text);
    Ran r = run({"--handle", "30", "--b-primary", "80,5", "--a-primary", "90", "--cascade",
                 "--size", "200", "--import", file, "--export", "-", "--batch"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");

    StartedDesign d(GetParam());
    testing::RecordingSink sink;
    ASSERT_TRUE(import_dimension_text(text, d.design, sink).clean());
    d.type(FieldId::A, "200");
    d.design.select_bridling(1);
    d.design.paint();
    d.type(FieldId::A_pri, "90");
    d.type(FieldId::B_pri, "80.5");
    d.type(FieldId::handle0, "30");
    EXPECT_EQ(r.out, dimension_file_text(d.design.state()));
    EXPECT_EQ(line_of(r.out, 9), d.local("B =\t106.67"));
    EXPECT_EQ(line_of(r.out, 55), d.local("A primary =\t90.00"));
    EXPECT_EQ(line_of(r.out, 69), d.local("B primary =\t80.50"));
}

TEST_P(BatchTest, ImportThenExportGivesTheFileBack) {
    std::string in = put("in.DIR5.txt", startup());
    fs::path out = folder / "out.DIR5.txt";
    Ran r = run({"--batch", "--import", in, "--export", out.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(testing::read_bytes(out), startup());
}

TEST_P(BatchTest, WritesTheSceneOfTheDesignAsTheWindowWould) {
    Ran r = run({"--batch", "--vrml", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, testing::read_bytes(DIR5_TEST_DATA "/vrml/start_up_standard.wrl"));

    fs::path scene = folder / "kite.wrl";
    r = run({"--batch", "--cascade", "--vrml", scene.string(), "--export", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(testing::read_bytes(scene.string()),
              testing::read_bytes(DIR5_TEST_DATA "/vrml/start_up_cascade.wrl"));
    EXPECT_EQ(line_of(r.out, 8), StartedDesign(GetParam()).local("A =\t150.00"));

    // The glTF model of the same design, as its writer makes it.
    fs::path model = folder / "kite.glb";
    r = run({"--batch", "--cascade", "--gltf", model.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    StartedDesign cascade(GetParam());
    cascade.design.select_bridling(1);
    cascade.design.paint();
    EXPECT_EQ(testing::read_bytes(model.string()), glb_bytes(build_scene(cascade.design.state())));
    // The same binary bytes on standard output.
    r = run({"--batch", "--cascade", "--gltf", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, testing::read_bytes(model.string()));
}

TEST_P(BatchTest, ADesignThatCannotBeRenderedLeavesNoScene) {
    // A centre panel as wide as its wing is deep leaves the wing stations no room for their
    // outer arcs.
    std::string in =
        put("in.DIR5.txt", with_line(startup(), 9, StartedDesign(GetParam()).local("B =\t100.00")));
    for (const char* option : {"--vrml", "--gltf"}) {
        fs::path scene = folder / (std::string("kite") + option);
        Ran r = run({"--batch", "--import", in, option, scene.string()});
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_EQ(r.err.rfind("this design cannot be rendered: ", 0), 0u) << r.err;
        EXPECT_FALSE(fs::exists(scene)) << option;
    }
}

// Nobody looks at the design of a batch run before it is saved: after any message of the
// import, a line gone wrong or the whole file, nothing is written.
TEST_P(BatchTest, AnImportWithAnyMessageWritesNothing) {
    StartedDesign d(GetParam());
    fs::path out = folder / "out.DIR5.txt";
    std::string previous = "the previous design\r\n";
    put("out.DIR5.txt", previous);
    std::string missing = (folder / "missing.DIR5.txt").string();
    struct Case {
        std::string file;
        std::string messages;
    };
    const Case cases[] = {
        {put("lines.DIR5.txt", with_line(with_line(startup(), 9, "B = 75.00"), 38,
                                         "A6 =\t184.40\t brake line = \t2")),
         "error line 9 : expected TAB between fields\n"
         "error line 38 : expected  0 or 1 for brake value\n"},
        {put("fatal.DIR5.txt", with_line(startup(), 48, "B3 =\tx\t brake line = \t0")),
         "error line 48 : expected numeric value\n"},
        // A size that shows as 0.00 is the A line's error, not a failure lines later.
        {put("tiny.DIR5.txt", with_line(startup(), 8, d.local("A =\t0.001"))),
         "error line 8 : expected positive value (" + d.local("0.001") +
             " is 0.00 with two decimals)\n"},
        {put("huge.DIR5.txt",
             with_line(startup(), 35, "A3 =\t" + std::string(26, '9') + "\t brake line = \t0")),
         "error line 35 : number too large\n"},
        {missing,
         "the file " + shown_name(missing) + " cannot be read: No such file or directory\n"},
    };
    const fs::path scene = folder / "kite.wrl";
    for (const Case& c : cases) {
        for (const std::string& target : {out.string(), std::string("-")}) {
            Ran r = run({"--batch", "--import", c.file, "--export", target, "--vrml",
                         target == "-" ? scene.string() : "-"});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, c.messages);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(testing::read_bytes(out), previous);
            EXPECT_FALSE(fs::exists(scene));
        }
    }
}

TEST_P(BatchTest, ReadsTheDimensionFileFromStandardInput) {
    std::istringstream in(startup());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_batch({"--batch", "--import", "-", "--size", "180", "--export", "-"}, GetParam(),
                        in, out, err),
              0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(line_of(out.str(), 8), StartedDesign(GetParam()).local("A =\t180.00"));
}

// The largest value a field holds is taken, or, where the design derived from it would hold
// more, refused with a message and nothing written; never a file that cannot be written whole.
TEST_P(BatchTest, TheLargestValuesOfAFieldAreTakenOrToldAndNeverHalfWritten) {
    const std::string largest = "9999999999.99";
    // Every file is written; the design does not fit at such a length, and each line that
    // does not is named.
    const std::pair<const char*, const char*> misfits[] = {
        {"--a-primary", "A1+A2: the junction lies beyond the canopy\n"
                        "A3+A4: the junction lies beyond the canopy\n"
                        "A5+A6: the junction lies beyond the canopy\n"
                        "A7+A8: the junction lies beyond the canopy\n"
                        "A9+A10: the junction lies beyond the canopy\n"
                        "A11+A12: the junction lies beyond the canopy\n"
                        "A primary fits from 0.00 to 159.84 cm (9999999840.15 cm too long)\n"},
        {"--b-primary", "B1+B2: the junction lies beyond the canopy\n"
                        "B3+B4: the junction lies beyond the canopy\n"
                        "B5+B6: the junction lies beyond the canopy\n"
                        "B primary fits from 0.00 to 132.89 cm (9999999867.10 cm too long)\n"},
        {"--handle", "A11: 760241172.24 cm too short\nA12: 760241172.42 cm too short\n"
                     "B5: 760241202.94 cm too short\nB6: 760241207.30 cm too short\n"},
    };
    for (const auto& [option, told] : misfits) {
        Ran r = run({"--batch", option, largest, "--cascade", "--export", "-"});
        EXPECT_EQ(r.status, 3) << option;
        EXPECT_EQ(r.err, StartedDesign(GetParam()).local(told)) << option;
        EXPECT_EQ(lines_of(r.out).size(), 75u) << option;
    }
    // Scaled from 150 cm to 100 km the longest lines would need eleven digits.
    Ran r = run({"--batch", "--size", largest, "--export", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "--size 9999999999.99: the design cannot be computed at this value and stays "
                     "as it was\n");
    EXPECT_EQ(r.out, "");

    // A kite so small that a dimension would be written as 0.00, which no import reads back.
    r = run({"--batch", "--size", "0.1", "--export", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "--size 0.1: T would be 0.00 at this size, and a dimension file holds no "
                     "dimension of 0; the design stays as it was\n");
    EXPECT_EQ(r.out, "");

    // A kite of 1000 km is written, and its file reads back without a message: the lines that
    // the import reads come back as they were.
    r = run({"--batch", "--size", "99999999.99", "--export", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(line_of(r.out, 8), StartedDesign(GetParam()).local("A =\t99999999.99"));
    std::string file = put("large.DIR5.txt", r.out);
    Ran again = run({"--batch", "--import", file, "--export", "-"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    ASSERT_EQ(lines_of(again.out).size(), 75u);
    for (int n = 1; n <= 51; ++n) {
        EXPECT_EQ(line_of(again.out, n), line_of(r.out, n)) << n;
    }
}

// Two outputs into one file, or an output over the file read, would lose one of them.
TEST_P(BatchTest, TheSameFileTwiceIsRefusedUnlessTheImportIsUpdated) {
    const std::string kite = put("kite.DIR5.txt", startup());
    const std::string a = put("a", "a's own bytes");
    fs::create_symlink("a", folder / "link");
    const std::string dotted_a = (folder / "." / "a").string();
    const std::string link = (folder / "link").string();
    const std::string dotted_kite = (folder / "." / "kite.DIR5.txt").string();
    // A link to a file that does not exist yet: the first output would create it, the second
    // write through the link over it.
    fs::create_symlink("new", folder / "pending");
    const std::string pending = (folder / "pending").string();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string refusal; // "": allowed
    };
    const Case cases[] = {
        {"a and ./a",
         {"--export", a, "--vrml", dotted_a},
         "--export and --vrml name the same file"},
        {"a and a link to it",
         {"--vrml", a, "--gltf", link},
         "--vrml and --gltf name the same file"},
        {"a new file twice",
         {"--export", (folder / "new").string(), "--vrml", (folder / "." / "new").string()},
         "--export and --vrml name the same file"},
        {"a new file named from its folder, as new and ./new",
         {"--export", "new", "--vrml", "./new"},
         "--export and --vrml name the same file"},
        {"a new file and sub/../new, named from its folder",
         {"--vrml", "sub/../new", "--gltf", "new"},
         "--vrml and --gltf name the same file"},
        {"a new file and a link that will lead to it",
         {"--export", (folder / "new").string(), "--gltf", pending},
         "--export and --gltf name the same file"},
        {"- and /dev/stdout",
         {"--export", "-", "--vrml", "/dev/stdout"},
         "--export and --vrml name the same file"},
        {"- and /dev/fd/1",
         {"--gltf", "/dev/fd/1", "--vrml", "-"},
         "--vrml and --gltf name the same file"},
        {"the import as the scene",
         {"--import", kite, "--vrml", dotted_kite},
         "--vrml " + shown_value(dotted_kite) + " would write over the file that --import reads"},
        {"the scene and the cut list in one file",
         {"--cut-list", dotted_a, "--vrml", a},
         "--vrml and --cut-list name the same file"},
        {"the cut list and the sheet in one file",
         {"--pdf", link, "--cut-list", a},
         "--cut-list and --pdf name the same file"},
        {"the import as the sheet",
         {"--import", kite, "--pdf", dotted_kite},
         "--pdf " + shown_value(dotted_kite) + " would write over the file that --import reads"},
        {"the import as the cut list",
         {"--import", kite, "--cut-list", dotted_kite},
         "--cut-list " + shown_value(dotted_kite) +
             " would write over the file that --import reads"},
        {"the import updated in place",
         {"--import", kite, "--size", "180", "--export", dotted_kite},
         ""},
    };
    fs::create_directory(folder / "sub");
    const fs::path started_in = fs::current_path();
    fs::current_path(folder); // relative names are the user's own spelling
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "--batch");
        Ran r = run(arguments);
        if (c.refusal.empty()) {
            EXPECT_EQ(r.status, 0) << c.name;
            EXPECT_EQ(r.err, "") << c.name;
            continue;
        }
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.err, "Vesk_VAZ_calculator: " + c.refusal + "\nTry Vesk_VAZ_calculator --help\n")
            << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(testing::read_bytes(a), "a's own bytes") << c.name;
        EXPECT_EQ(testing::read_bytes(kite), startup()) << c.name;
        EXPECT_FALSE(fs::exists(folder / "new")) << c.name;
    }
    fs::current_path(started_in);
    EXPECT_EQ(line_of(testing::read_bytes(kite), 8),
              StartedDesign(GetParam()).local("A =\t180.00"));
}

TEST_P(BatchTest, AFileThatCannotBeSavedIsReported) {
    fs::path out = folder / "no such folder" / "out.DIR5.txt";
    Ran r = run({"--batch", "--export", out.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "the file " + shown_name(out) + " could not be saved: No such file or directory\n");
    EXPECT_FALSE(fs::exists(out.parent_path()));
}

// "OUT" stands for a file in the test's folder, "LINK_TO_STDOUT" for a link there to /dev/stdout.
struct RefusedCommand {
    std::vector<std::string> arguments;
    std::string message;
};

const RefusedCommand refused_commands[] = {
    {{"--batch", "--size", "30x", "--export", "OUT"},
     "--size 30x: expected a number of digits with at most one decimal separator"},
    {{"--batch", "--size", "1.2,3", "--export", "OUT"},
     "--size 1.2,3: expected a number of digits with at most one decimal separator"},
    {{"--batch", "--size", "-5", "--export", "OUT"},
     "--size -5: expected a number of digits with at most one decimal separator"},
    {{"--batch", "--handle", "", "--export", "OUT"},
     "--handle : expected a number of digits with at most one decimal separator"},
    {{"--batch", "--a-primary", ".", "--export", "OUT"},
     "--a-primary .: expected a number of digits with at most one decimal separator"},
    {{"--batch", "--b-primary", "1" + std::string(26, '0'), "--export", "OUT"},
     "--b-primary 100000000000000000000000000: a field holds at most 10 digits before the "
     "decimal separator"},
    {{"--batch", "--cut-list", "OUT", "--loop-allowance", "10000"},
     "--loop-allowance 10000: an allowance or tolerance must be below 10000 cm, with at most two "
     "decimals"},
    {{"--batch", "--cut-list", "OUT", "--tolerance", "0,125"},
     "--tolerance 0,125: an allowance or tolerance must be below 10000 cm, with at most two "
     "decimals"},
    {{"--batch", "--size", "12345678901", "--export", "OUT"},
     "--size 12345678901: a field holds at most 10 digits before the decimal separator"},
    {{"--batch", "--size", "9999999999.995", "--export", "OUT"},
     "--size 9999999999.995: a field holds at most 10 digits before the decimal separator"},
    {{"--batch", "--handle", std::string(100000, '7'), "--export", "OUT"},
     "--handle " + std::string(60, '7') +
         "...: a field holds at most 10 digits before the decimal separator"},
    {{"--batch", "--size", "0", "--export", "OUT"},
     "--size 0: A is 0.00 with two decimals, which is no kite (the window puts the size it had "
     "back into the field)"},
    {{"--batch", "--size", "0,004", "--export", "OUT"},
     "--size 0,004: A is 0.00 with two decimals, which is no kite (the window puts the size it "
     "had back into the field)"},
    {{"--batch", "--size", "3\n0", "--export", "OUT"},
     "--size 3\\n0: expected a number of digits with at most one decimal separator"},
    {{"--batch", "--export", "--size", "300"},
     "--export needs a value, not the option --size (a file whose name starts with - is given "
     "as ./NAME)"},
    {{"--batch", "--\x1b]0;owned\x07", "--export", "OUT"}, "unknown option --\\x1b]0;owned\\x07"},
    {{"--size", "300", "--export", "OUT"}, "the options need --batch"},
    {{"--batch", "--tolerance", "0.5cm", "--cut-list", "-"},
     "--tolerance 0.5cm: expected a number of digits with at most one decimal separator"},
    {{"--batch", "--pattern-dxf", "OUT", "--seam-allowance", "12.345"},
     "--seam-allowance 12.345: a seam or hem allowance must be below 10000 mm, with at most two "
     "decimals"},
    {{"--batch", "--pattern-svg", "-", "--hem-allowance", "-5"},
     "--hem-allowance -5: expected a number of digits with at most one decimal separator"},
    {{"--batch", "--pattern-svg", ""}, "--pattern-svg needs a file name, or - for standard output"},
    {{"--batch", "--cut-list", "-", "--units", "inch"}, "--units inch: expected cm, mm or in"},
    {{"--batch", "--cut-list", "-", "--units", "CM"}, "--units CM: expected cm, mm or in"},
    {{"--batch", "--cut-list", "-", "--units", ""}, "--units : expected cm, mm or in"},
    {{"--batch", "--pdf", "-"}, "--pdf needs a file name"},
    {{"--batch", "--pdf", "/dev/stdout"}, "--pdf needs a file name"},
    {{"--batch", "--pdf", "/dev/fd/1"}, "--pdf needs a file name"},
    {{"--batch", "--pdf", "LINK_TO_STDOUT"}, "--pdf needs a file name"},
    {{"--batch"},
     "--export FILE|-, --vrml FILE|-, --gltf FILE|-, --cut-list FILE|-, --pdf FILE, "
     "--pattern-dxf FILE|-, --pattern-svg FILE|-, or --pattern-pdf FILE is "
     "missing: the batch mode writes a file"},
    {{"--batch", "--export", ""}, "--export needs a file name, or - for standard output"},
    {{"--batch", "--export", "OUT", "--size"}, "--size needs a value"},
    {{"--batch", "--cascade", "--cascade", "--export", "OUT"}, "--cascade is given twice"},
    {{"--batch", "--vrml", "", "--export", "OUT"},
     "--vrml needs a file name, or - for standard output"},
    {{"--batch", "--vrml", "-", "--export", "-"}, "--export and --vrml name the same file"},
    {{"--batch", "--render", "scene.wrl", "--export", "OUT"}, "unknown option --render"},
    {{"--batch", "kite.DIR5.txt", "--export", "OUT"},
     "unexpected argument kite.DIR5.txt (in batch mode a file to read is given with --import)"},
};

// The cut list with allowances from the command line: each cut length is the design length
// plus two loops and a sleeve, in the CSV's decimal point whatever the locale.
TEST_P(BatchTest, WritesTheCutListWithItsAllowances) {
    Ran r = run({"--batch", "--size", "300", "--cut-list", "-", "--loop-allowance", "1,5",
                 "--sleeve-allowance", "2", "--tolerance", "0.25"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream csv(r.out);
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "line,row,quantity,brake,design_length,fits_from,fits_to,kite_fits_from,"
                    "kite_fits_to,fits,misfit_cm,"
                    "loops,loop_allowance,sleeve_allowance,line_type,stretch_correction,"
                    "cut_length,tolerance\r");
    std::getline(csv, line);
    // A1 doubled with the size, 354.66, plus 2 x 1.50 and 2.00; it fits from 3.53 cm up, the
    // whole kite from 333.76 to 381.55 cm.
    EXPECT_EQ(line,
              "A1,A,2,no,354.66,3.53,,333.76,381.55,yes,,2,1.50,2.00,none,0.00,359.66,0.25\r");
}

// The same cut list in millimetres and inches: the header names the unit, every length is
// the cm one converted (1 in = 2.54 cm) with the unit's decimals, the allowances given in cm.
TEST_P(BatchTest, WritesTheCutListInTheUnitAsked) {
    struct Case {
        const char* unit;
        const char* header;
        const char* a1;
    };
    for (const Case& c :
         {Case{"mm",
               "line,row,quantity,brake,design_length_mm,fits_from_mm,fits_to_mm,"
               "kite_fits_from_mm,kite_fits_to_mm,fits,misfit_mm,loops,loop_allowance_mm,"
               "sleeve_allowance_mm,line_type,stretch_correction_mm,cut_length_mm,tolerance_mm\r",
               "A1,A,2,no,3546.6,35.3,,3337.6,3815.5,yes,,2,15.0,20.0,none,0.0,3596.6,2.5\r"},
          Case{"in",
               "line,row,quantity,brake,design_length_in,fits_from_in,fits_to_in,"
               "kite_fits_from_in,kite_fits_to_in,fits,misfit_in,loops,loop_allowance_in,"
               "sleeve_allowance_in,line_type,stretch_correction_in,cut_length_in,tolerance_in\r",
               "A1,A,2,no,139.6299,1.3898,,131.4016,150.2165,yes,,2,0.5906,0.7874,none,0.0000,"
               "141.5984,0.0984\r"}}) {
        SCOPED_TRACE(c.unit);
        Ran r = run({"--batch", "--size", "300", "--cut-list", "-", "--loop-allowance", "1,5",
                     "--sleeve-allowance", "2", "--tolerance", "0.25", "--units", c.unit});
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream csv(r.out);
        std::string line;
        std::getline(csv, line);
        EXPECT_EQ(line, c.header);
        std::getline(csv, line);
        EXPECT_EQ(line, c.a1);
    }
}

// A design with lines that do not fit is still written whole, every file asked for, but the
// run names each such line on standard error and ends with status 3; a design that fits ends
// with 0 and says nothing.
TEST_P(BatchTest, ADesignThatDoesNotFitIsWrittenAndToldLineByLine) {
    StartedDesign d(GetParam());
    const std::string red =
        put("red.DIR5.txt",
            with_line(with_line(startup(), 44, d.local("A12 =\t100.00\t brake line = \t1")), 48,
                      d.local("B3 =\t200.00\t brake line = \t0")));
    Ran r = run({"--batch", "--import", red, "--cut-list", "-"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, d.local("A12: 56.58 cm too short\nB3: 2.43 cm too long\n"));
    const std::vector<std::string> csv = lines_of(r.out);
    ASSERT_EQ(csv.size(), 1u + 18 + 3);
    EXPECT_EQ(csv[12],
              "A12,A,2,yes,100.00,156.58,181.57,,,no,-56.58,2,0.00,0.00,none,0.00,100.00,0.50");

    // A primary that puts a junction beyond the canopy: the design can be computed, and is
    // written, but its pair cannot be tied.
    const fs::path sheet = folder / "ap170.DIR5.txt";
    r = run({"--batch", "--cascade", "--a-primary", "170", "--cut-list", "-", "--export",
             sheet.string()});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, d.local("A11+A12: the junction lies beyond the canopy\n"
                             "A primary fits from 0.00 to 159.84 cm (10.16 cm too long)\n"));
    EXPECT_NE(r.out.find("\r\nA11+A12,A,2,yes,170.00,,,,,no,10.16,"), std::string::npos) << r.out;
    EXPECT_EQ(lines_of(testing::read_bytes(sheet)).size(), 75u);

    // The longest primary that fits, and the start-up design: status 0, not a word.
    for (const std::vector<std::string>& fits :
         {std::vector<std::string>{"--batch", "--cascade", "--a-primary", "159.84", "--cut-list",
                                   "-"},
          std::vector<std::string>{"--batch", "--cut-list", "-"}}) {
        r = run(fits);
        EXPECT_EQ(r.status, 0) << fits[1];
        EXPECT_EQ(r.err, "");
        // Each line's fits column, the tenth, says yes; the totals leave it empty.
        for (const std::string& line : lines_of(r.out)) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');) {
                fields.push_back(cell);
            }
            ASSERT_GE(fields.size(), 10u) << line;
            EXPECT_TRUE(fields[9] == "yes" || (fields[0] == "total" && fields[9].empty()) ||
                        fields[0] == "line")
                << line;
        }
    }
}

TEST_P(BatchTest, ARefusedCommandLineRunsNothing) {
    fs::path out = folder / "out.DIR5.txt";
    fs::create_symlink("/dev/stdout", folder / "stdout");
    for (RefusedCommand c : refused_commands) {
        for (std::string& argument : c.arguments) {
            if (argument == "OUT") {
                argument = out.string();
            } else if (argument == "LINK_TO_STDOUT") {
                argument = (folder / "stdout").string();
            }
        }
        Ran r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, std::string("Vesk_VAZ_calculator: ") + c.message +
                             "\nTry Vesk_VAZ_calculator --help\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(out)) << c.message;
    }
}

TEST_P(BatchTest, HelpAndVersion) {
    Ran help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: Vesk_VAZ_calculator [FILE]\n", 0), 0u);
    EXPECT_NE(help.out.find("--export FILE|-"), std::string::npos);
    Ran version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("Vesk_VAZ_calculator ") + DIR5_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

TEST(BatchDispatchTest, OnlyTheCommandLineOptionsLeaveTheWindow) {
    struct Case {
        std::vector<std::string> arguments;
        bool batch;
    };
    const Case cases[] = {
        {{}, false},
        {{"kite.DIR5.txt"}, false},
        {{"-platform", "offscreen"}, false},
        {{"--batch", "--export", "-"}, true},
        {{"--help"}, true},
        {{"--version"}, true},
        {{"--size", "300"}, true},
        {{"kite.DIR5.txt", "--export", "-"}, true},
        {{"--", "--export"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> strings = c.arguments;
        strings.insert(strings.begin(), "Vesk_VAZ_calculator");
        std::vector<char*> argv;
        for (std::string& s : strings) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(is_batch_command(static_cast<int>(strings.size()), argv.data()), c.batch)
            << (c.arguments.empty() ? "" : c.arguments.front());
    }
}

TEST(WindowArgumentsTest, OneFileAtMostAndNoUnknownOption) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> file;
        std::string refusal; // "": the window opens
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"kite.DIR5.txt"}, "kite.DIR5.txt", ""},
        {{"--", "-kite.DIR5.txt"}, "-kite.DIR5.txt", ""},
        {{"--nonsense"},
         std::nullopt,
         "unknown option --nonsense (a file whose name starts with - follows --)"},
        {{"-"}, std::nullopt, "unknown option - (a file whose name starts with - follows --)"},
        {{"a.DIR5.txt", "b.DIR5.txt"}, std::nullopt, "one dimension file at a time"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        WindowArguments given = window_arguments(c.arguments, err);
        EXPECT_EQ(given.file, c.file) << c.refusal;
        EXPECT_EQ(given.exit_status, c.refusal.empty() ? 0 : 2) << c.refusal;
        if (c.refusal.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_EQ(err.str().rfind("Vesk_VAZ_calculator: " + c.refusal +
                                          "\n\nUsage: Vesk_VAZ_calculator [FILE]\n",
                                      0),
                      0u)
                << err.str();
        }
    }
}

TEST(BatchLocaleTest, TheSeparatorComesFromTheEnvironmentAndTheLocaleIsLeftAlone) {
    // The process runs in the C locale; a German environment names one that is installed, so
    // a reading that took it over for the process would show.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    locale_t german = ::newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t{});
    ASSERT_NE(german, locale_t{}) << "the de_DE.UTF-8 locale is missing: run scripts/install-deps";
    ::freelocale(german);
    const char* saved = std::getenv("LC_ALL");
    const std::pair<const char*, char> environments[] = {
        {"C", '.'},
        {"de_DE.UTF-8", ','},
        {"xx_NOWHERE.UTF-8", '.'}, // not installed: the C locale's point
    };
    for (const auto& [name, separator] : environments) {
        ::setenv("LC_ALL", name, 1);
        EXPECT_EQ(environment_decimal_separator(), separator) << name;
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C") << name;
    }
    if (saved != nullptr) {
        ::setenv("LC_ALL", saved, 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

// The first of LC_ALL, LC_NUMERIC and LANG that is set and not empty names the locale: an
// empty one stands for no setting at all, as the C library takes it.
TEST(BatchLocaleTest, AnEmptyVariableIsPassedOver) {
    struct Environment {
        const char* name;
        const char* lc_all; // nullptr: not set
        const char* lc_numeric;
        const char* lang;
        char separator;
    };
    const Environment environments[] = {
        {"empty LC_ALL, German LANG", "", nullptr, "de_DE.UTF-8", ','},
        {"empty LC_ALL and LC_NUMERIC, German LANG", "", "", "de_DE.UTF-8", ','},
        {"empty LC_ALL, French LC_NUMERIC, C LANG", "", "fr_FR.UTF-8", "C", ','},
        {"C LC_ALL over a German LANG", "C", nullptr, "de_DE.UTF-8", '.'},
        {"German LC_ALL over an English LC_NUMERIC", "de_DE.UTF-8", "en_US.UTF-8", "", ','},
        {"all three empty", "", "", "", '.'},
        {"none set", nullptr, nullptr, nullptr, '.'},
    };
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::optional<std::string> saved[3];
    for (int k = 0; k < 3; ++k) {
        if (const char* value = std::getenv(names[k])) {
            saved[k] = value;
        }
    }
    for (const Environment& e : environments) {
        const char* values[] = {e.lc_all, e.lc_numeric, e.lang};
        for (int k = 0; k < 3; ++k) {
            values[k] != nullptr ? ::setenv(names[k], values[k], 1) : ::unsetenv(names[k]);
        }
        EXPECT_EQ(environment_decimal_separator(), e.separator) << e.name;
    }
    for (int k = 0; k < 3; ++k) {
        saved[k] ? ::setenv(names[k], saved[k]->c_str(), 1) : ::unsetenv(names[k]);
    }
}

// A built program, with no display at all (unless `environment` gives it one), in the locale
// that `locale` sets.
Ran run_program(const std::string& program, const std::string& arguments,
                const std::string& environment = "", const std::string& locale = "LC_ALL=C") {
    fs::path base = fs::temp_directory_path() / ("dir5_program_" + std::to_string(::getpid()));
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_NUMERIC -u LANG " +
                          locale + " " + environment + " '" + program + "' " + arguments + " > '" +
                          base.string() + ".out' 2> '" + base.string() + ".err'";
    int status = std::system(command.c_str());
    Ran r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::read_bytes(base.string() + ".out"),
          testing::read_bytes(base.string() + ".err")};
    fs::remove(base.string() + ".out");
    fs::remove(base.string() + ".err");
    return r;
}

// Standard output sent onto the imported file is written in place, not replaced whole: the
// export would add a second design to the file, so it is refused like any other output there.
TEST(BatchStandardOutputTest, AnExportToStandardOutputOverTheImportedFileIsRefused) {
    const fs::path kite =
        fs::temp_directory_path() / ("dir5_stdout_" + std::to_string(::getpid()) + ".DIR5.txt");
    const fs::path err = kite.string() + ".err";
    std::ofstream(kite, std::ios::binary) << testing::startup_file('.');
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C '" +
                                std::string(DIR5_PROGRAM_PATH) + "' --batch --import '" +
                                kite.string() + "' --size 180 --export - >> '" + kite.string() +
                                "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(testing::read_bytes(err.string()),
              "Vesk_VAZ_calculator: --export - would write over the file that --import reads\n"
              "Try Vesk_VAZ_calculator --help\n");
    EXPECT_EQ(testing::read_bytes(kite.string()), testing::startup_file('.'));
    fs::remove(kite);
    fs::remove(err);
}

// The program, and the program alone without its window library: the command line needs
// nothing of the window.
class BatchProgramTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        program = DIR5_PROGRAM_PATH;
        if (GetParam()) {
            folder = fs::temp_directory_path() / ("dir5_alone_" + std::to_string(::getpid()));
            fs::create_directories(folder);
            program = (folder / "Vesk_VAZ_calculator").string();
            fs::copy_file(DIR5_PROGRAM_PATH, program);
        }
    }
    void TearDown() override {
        if (!folder.empty()) {
            fs::remove_all(folder);
        }
    }
    std::string program;
    fs::path folder;
};

INSTANTIATE_TEST_SUITE_P(Programs, BatchProgramTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "WithoutItsWindow" : "AsBuilt";
});

TEST_P(BatchProgramTest, RunsTheBatchModeWithoutADisplay) {
    Ran r = run_program(program, "--batch --export -");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, testing::startup_file('.'));
    EXPECT_EQ(r.err, "");

    Ran failed = run_program(program, "--batch --import /nonexistent/kite.DIR5.txt --export -");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err,
              "the file /nonexistent/kite.DIR5.txt cannot be read: No such file or directory\n");
    EXPECT_EQ(failed.out, "");

    Ran refused = run_program(program, "--batch --size 3x --export -");
    EXPECT_EQ(refused.status, 2);

    // An empty LC_ALL sets nothing: the German LANG gives the comma.
    Ran german = run_program(program, "--batch --export -", "", "LC_ALL= LANG=de_DE.UTF-8");
    EXPECT_EQ(german.status, 0);
    EXPECT_NE(german.out.find("A =\t150,00"), std::string::npos) << german.out.substr(0, 200);
    EXPECT_EQ(german.out.find("150.00"), std::string::npos);

    Ran version = run_program(program, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("Vesk_VAZ_calculator ") + DIR5_VERSION + "\n");
    Ran help = run_program(program, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--batch"), std::string::npos);
}

// The workshop sheet is painted with the toolkit: the program finds its writer in the window
// library for that run, and without the library says so and writes nothing.
TEST_P(BatchProgramTest, ThePdfSheetComesFromTheWindowLibrary) {
    const fs::path pdf = fs::temp_directory_path() / ("dir5_sheet_" + std::to_string(::getpid()) +
                                                      (GetParam() ? "_alone" : "_built") + ".pdf");
    Ran r = run_program(program, "--batch --size 200 --pdf " + pdf.string());
    if (GetParam()) {
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("the workshop sheet cannot be written without the window's library"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(pdf));
    } else {
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream file(pdf, std::ios::binary);
        std::string head(5, '\0');
        file.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-");

        // A design read from standard input has no file for the sheet to name.
        const fs::path kite = pdf.string() + ".DIR5.txt";
        const fs::path text = pdf.string() + ".txt";
        std::ofstream(kite, std::ios::binary) << testing::startup_file('.');
        Ran piped = run_program(program,
                                "--batch --import - --pdf " + pdf.string() + " < " + kite.string());
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(std::system(("pdftotext " + pdf.string() + " " + text.string()).c_str()), 0);
        const std::string sheet = testing::read_bytes(text.string());
        // In place of "file: NAME"; the PDF's text writes "fi" as one letter.
        EXPECT_NE(sheet.find("design not saved to a "), std::string::npos) << sheet;
        fs::remove(kite);
        fs::remove(text);
    }
    fs::remove(pdf);
}

// One rule for the window and the batch mode, also for locale names the C library does not
// know: fr_FR is not generated on the test machines.
TEST_P(BatchProgramTest, TheLocaleNameGivesTheSeparatorAsInTheWindow) {
    const struct {
        const char* environment;
        char separator;
    } cases[] = {
        {"LANG=fr_FR.UTF-8", ','},
        {"LC_NUMERIC=fr_FR.UTF-8 LANG=en_US.UTF-8", ','},
        {"LC_ALL=en_GB.UTF-8 LC_NUMERIC=fr_FR.UTF-8", '.'},
        {"LANG=de_DE.UTF-8", ','},
        {"LANG=de_CH.UTF-8", '.'},
        {"LANG=C", '.'},
        {"LANG=xx_NOWHERE.UTF-8", '.'},
    };
    for (const auto& c : cases) {
        Ran r = run_program(program, "--batch --export -", "", c.environment);
        EXPECT_EQ(r.status, 0) << c.environment;
        EXPECT_EQ(r.out, testing::startup_file(c.separator)) << c.environment;
        // The window's reading of the same environment.
        std::vector<std::pair<std::string, std::optional<std::string>>> saved;
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name,
                               value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        std::istringstream assignments(c.environment);
        for (std::string assignment; assignments >> assignment;) {
            const size_t eq = assignment.find('=');
            ::setenv(assignment.substr(0, eq).c_str(), assignment.substr(eq + 1).c_str(), 1);
        }
        EXPECT_EQ(environment_decimal_separator(), c.separator) << c.environment;
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
}

// The shared libraries a program loads, as the dynamic loader resolves them (ldd).
std::vector<std::string> shared_libraries(const std::string& program) {
    std::vector<std::string> names;
    FILE* pipe = ::popen(("ldd '" + program + "'").c_str(), "r");
    if (pipe == nullptr) {
        return names;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        names.push_back(name);
    }
    EXPECT_EQ(::pclose(pipe), 0) << "ldd " << program;
    return names;
}

bool loads(const std::vector<std::string>& libraries, const std::string& part) {
    for (const std::string& library : libraries) {
        if (library.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(BatchProgramLibrariesTest, TheProgramLoadsNoQtLibraryOnlyItsWindowDoes) {
    const std::vector<std::string> program = shared_libraries(DIR5_PROGRAM_PATH);
    EXPECT_TRUE(loads(program, "libc.so")) << "ldd gave no list";
    EXPECT_TRUE(loads(program, "libstdc++")) << "ldd gave no list";
    for (const std::string& library : program) {
        EXPECT_EQ(library.find("Qt"), std::string::npos) << library;
        for (const char* window_part : {"libX", "libxcb", "libGL", "libicu", "libfontconfig"}) {
            EXPECT_EQ(library.find(window_part), std::string::npos) << library;
        }
    }
    // The same reading finds Qt where it is: the window's widgets in its library, Qt 3D only
    // in the library of the 3-D view, which the window loads when the view is opened.
    const std::vector<std::string> window = shared_libraries(DIR5_WINDOW_MODULE_PATH);
    EXPECT_TRUE(loads(window, "libQt6Widgets"));
    EXPECT_FALSE(loads(window, "libQt63D"));
    EXPECT_TRUE(loads(shared_libraries(DIR5_KITE_VIEW_MODULE_PATH), "libQt63DRender"));
}

// Without its window library the program still answers the command line, and says why it
// cannot open a window.
TEST(BatchProgramLibrariesTest, AMissingWindowIsToldAndTheCommandLineStillWorks) {
    fs::path folder = fs::temp_directory_path() / ("dir5_nowindow_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string program = (folder / "Vesk_VAZ_calculator").string();
    fs::copy_file(DIR5_PROGRAM_PATH, program);
    Ran r = run_program(program, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Vesk_VAZ_calculator: the window cannot be started"), std::string::npos)
        << r.err;
    fs::remove_all(folder);
}

// The window's own command line: an unknown option is no file to open.
TEST(BatchProgramTest, TheWindowRefusesAnUnknownOption) {
    Ran r = run_program(DIR5_PROGRAM_PATH, "--nonsense", "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(r.status, 2);
    // The toolkit may say something of its own first.
    EXPECT_NE(r.err.find("Vesk_VAZ_calculator: unknown option --nonsense (a file whose name "
                         "starts with - follows --)\n\nUsage: "),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
}

} // namespace
} // namespace dir5

namespace dir5 {
namespace {

// A window run that cannot start says so before the toolkit loads (without a display the
// toolkit aborts): a mistyped option, a second file, or no display for the platform.
TEST(WindowStartTest, IsRefusedBeforeTheToolkitStarts) {
    const struct {
        const char* arguments;
        const char* environment;
        const char* first_line;
    } cases[] = {
        {"", "", "Vesk_VAZ_calculator: no display: run with --batch, or set DISPLAY"},
        {"kite.DIR5.txt", "", "Vesk_VAZ_calculator: no display: run with --batch, or set DISPLAY"},
        {"-style fusion -reverse", "",
         "Vesk_VAZ_calculator: no display: run with --batch, or set DISPLAY"},
        {"", "QT_QPA_PLATFORM=xcb",
         "Vesk_VAZ_calculator: no display: run with --batch, or set DISPLAY"},
        {"-platform wayland", "DISPLAY=:99",
         "Vesk_VAZ_calculator: no display: run with --batch, or set DISPLAY"},
        {"--bacth", "",
         "Vesk_VAZ_calculator: unknown option --bacth (a file whose name starts with - follows "
         "--)"},
        {"-platform offscreen --bacth", "",
         "Vesk_VAZ_calculator: unknown option --bacth (a file whose name starts with - follows "
         "--)"},
        {"--style=fusion one.DIR5.txt two.DIR5.txt", "QT_QPA_PLATFORM=offscreen",
         "Vesk_VAZ_calculator: one dimension file at a time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The platform as the case gives it, or none (the tests may run offscreen).
        const std::string platform =
            std::string(c.environment).find("QT_QPA_PLATFORM") == std::string::npos
                ? "QT_QPA_PLATFORM= "
                : "";
        Ran r = run_program(DIR5_PROGRAM_PATH, c.arguments, platform + c.environment);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line);
        EXPECT_EQ(r.out, "");
    }
}

// The toolkit's notes on its start ("XDG_RUNTIME_DIR not set") stay off standard error.
TEST(WindowStartTest, APdfRunPrintsNothingOfTheToolkit) {
    const fs::path pdf =
        fs::temp_directory_path() / ("dir5_quiet_" + std::to_string(::getpid()) + ".pdf");
    Ran r = run_program(DIR5_PROGRAM_PATH, "--batch --pdf " + pdf.string(), "XDG_RUNTIME_DIR=");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::exists(pdf));
    fs::remove(pdf);
}

} // namespace
} // namespace dir5
