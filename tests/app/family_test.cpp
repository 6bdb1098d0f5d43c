// The command line's family of sizes: one folder per size, as separate runs would write them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/batch.h"
#include "tests/files/file_helpers.h"
#include "tests/files/save_folder.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;
using testing::lines_of;
using testing::read_bytes;

// Drives `run_batch` in the test process with string streams in place of the real ones, then
// judges the exit status, the text and the files left on disk. Every test gets a fresh temporary
// folder from the fixture and goes through its `run`, which returns what happened as a `Ran`. The
// expected values come partly from single-size runs made by the same tests and partly from fixed
// text, so a family is held both to the program's other mode and to exact wording. The statuses
// seen here are 0 for success, 1 for something not written, 2 for a refused command line and 3 for
// lines that do not fit.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

// The fields of a CSV line without quotes.
std::vector<std::string> fields_of(const std::string& line) {
    // An empty line gives no fields at all, while "a,,b" gives three, the middle one empty.
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    // `getline` reports no further field after a closing comma, so "a,b," would yield two. The
    // missing empty one is added here, because callers count columns and index from the end.
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// Looks one level deep only and mixes files with folders. Comparing the result with an exact set
// therefore catches an unexpected entry as well as a missing one; the order on disk plays no part.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The parameter is the decimal separator handed to `run_batch`, so each test of this fixture runs
// once with a point and once with a comma.
class BatchFamilyTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "dir5_family_XXXXXX").string();
        // `mkdtemp` writes the unique letters into the buffer itself, so `name` holds the real
        // folder only after this call and must be copied into `folder` afterwards.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The input stream is empty, so nothing can be read from standard input in these tests.
    // Progress is off by default, which lets callers compare the whole of `err` with an exact
    // text.
    Ran run(const std::vector<std::string>& arguments, bool progress = false) {
        std::ostringstream out;
        std::ostringstream err;
        std::istringstream in;
        int status = run_batch(arguments, GetParam(), in, out, err, nullptr, progress);
        return {status, out.str(), err.str()};
    }

    fs::path folder;
};

// The generator turns the separators into words because a test name may not contain a point or a
// comma.
INSTANTIATE_TEST_SUITE_P(Separators, BatchFamilyTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

// Bare file names, since a family puts each file into the folder of its size. Single-size runs
// can't reuse this list: they need full paths to write elsewhere.
const std::vector<std::string> outputs = {"--export", "kite.DIR5.txt", "--cut-list", "lines.csv",
                                          "--vrml",   "kite.wrl",      "--gltf",     "kite.glb"};

// Runs the family once, then each size alone with the same options, and compares the four files
// byte for byte. An option added to one side must be added to the other, as with `--cascade`, or
// the files differ for a reason that has nothing to do with families.
TEST_P(BatchFamilyTest, EverySizesFolderHoldsWhatASeparateRunAtThatSizeWrites) {
    const fs::path family = folder / "family";
    std::vector<std::string> arguments = {"--batch", "--family",      "150,175.5,200,250,300",
                                          "--out",   family.string(), "--cascade"};
    arguments.insert(arguments.end(), outputs.begin(), outputs.end());
    Ran r = run(arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(names_in(family),
              (std::set<std::string>{"DIR5-150.00", "DIR5-175.50", "DIR5-200.00", "DIR5-250.00",
                                     "DIR5-300.00", "summary.csv"}));
    for (const char* size : {"150", "175.5", "200", "250", "300"}) {
        SCOPED_TRACE(size);
        const fs::path alone = folder / ("alone" + std::string(size));
        fs::create_directory(alone);
        // The status is asserted before anything is compared, so a failed single run shows up as
        // such and not as a difference between files.
        ASSERT_EQ(
            run({"--batch", "--size", size, "--cascade", "--export",
                 (alone / "kite.DIR5.txt").string(), "--cut-list", (alone / "lines.csv").string(),
                 "--vrml", (alone / "kite.wrl").string(), "--gltf", (alone / "kite.glb").string()})
                .status,
            0);
        // Folder names carry two decimals whatever was typed: "175.5" becomes DIR5-175.50 and
        // "150" becomes DIR5-150.00. The name keeps the point even when the run's separator is the
        // comma.
        const fs::path sized = family / ("DIR5-" + std::string(size == std::string("175.5")
                                                                   ? "175.50"
                                                                   : std::string(size) + ".00"));
        EXPECT_EQ(names_in(sized),
                  (std::set<std::string>{"kite.DIR5.txt", "lines.csv", "kite.wrl", "kite.glb"}));
        for (const char* file : {"kite.DIR5.txt", "lines.csv", "kite.wrl", "kite.glb"}) {
            SCOPED_TRACE(file);
            const std::string bytes = read_bytes((sized / file).string());
            // Two empty results would compare as equal, so emptiness is ruled out first.
            EXPECT_FALSE(bytes.empty());
            // A plain truth test keeps a mismatch from printing both files in full, one of them
            // binary.
            EXPECT_TRUE(bytes == read_bytes((alone / file).string()));
        }
    }
}

// Checks the summary against fixed numbers first and then against the files written beside it. A
// row has 23 fields: size at 0, surface at 1, A1 to A12 at 2 to 13, B1 to B6 at 14 to 19, and the
// three totals at 20 to 22.
TEST_P(BatchFamilyTest, TheSummaryRowsAgreeWithTheFilesOfTheirSizes) {
    const fs::path family = folder / "family";
    Ran r = run({"--batch", "--family", "300,150", "--out", family.string(), "--export",
                 "kite.DIR5.txt", "--cut-list", "lines.csv", "--loop-allowance", "2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> summary =
        lines_of(read_bytes((family / "summary.csv").string()));
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0], "size,surface,A1,A2,A3,A4,A5,A6,A7,A8,A9,A10,A11,A12,B1,B2,B3,B4,B5,B6,"
                          "total_A,total_B,total");
    // In the order the sizes were given; the lengths as the design shows them at each size,
    // the allowances as set (not scaled).
    const std::vector<std::string> big = fields_of(summary[1]);
    // Half the size halves the lengths (354.66 to 177.33) and quarters the surface (10.86 to 2.72,
    // rounded).
    const std::vector<std::string> small = fields_of(summary[2]);
    ASSERT_EQ(big.size(), 23u);
    ASSERT_EQ(small.size(), 23u);
    EXPECT_EQ(std::vector<std::string>(big.begin(), big.begin() + 4),
              (std::vector<std::string>{"300.00", "10.86", "354.66", "369.66"}));
    // Field 19 is B6, the last length before the totals, so a column lost or added in between
    // shows here.
    EXPECT_EQ(big[19], "248.16");
    EXPECT_EQ(std::vector<std::string>(small.begin(), small.begin() + 4),
              (std::vector<std::string>{"150.00", "2.72", "177.33", "184.83"}));
    EXPECT_EQ(small[19], "124.08");
    for (const auto& [row, name] :
         {std::pair{big, "DIR5-300.00"}, std::pair{small, "DIR5-150.00"}}) {
        SCOPED_TRACE(name);
        // Each length as the dimension file of that size writes it: A1..A12 from line 33 on,
        // B1..B6 after a blank line.
        const std::vector<std::string> file =
            lines_of(read_bytes((family / name / "kite.DIR5.txt").string()));
        // `k` runs over all 18 lengths, twelve of A and then six of B.
        for (int k = 0; k < 18; ++k) {
            std::string length = row[2 + static_cast<std::size_t>(k)];
            // The summary keeps the decimal point under both parameters, whereas the dimension
            // file follows the separator of the run. With a comma, "354.66" has to become "354,66"
            // before the two can be compared.
            for (char& c : length) {
                c = c == '.' ? GetParam() : c;
            }
            const std::string label =
                (k < 12 ? "A" + std::to_string(k + 1) : "B" + std::to_string(k - 11));
            const std::string& written =
                file.at(static_cast<std::size_t>(k < 12 ? 32 + k : 33 + k));
            // `rfind` with position 0 can match only at the very start, which makes it a "begins
            // with" test. The closing tab in the pattern keeps a longer number from passing.
            EXPECT_EQ(written.rfind(label + " =\t" + length + "\t", 0), 0u) << written;
        }
        // The totals as the cut list of that size adds them up: its last three rows, the cut
        // length in the last column but one.
        const std::vector<std::string> cuts =
            lines_of(read_bytes((family / name / "lines.csv").string()));
        ASSERT_GE(cuts.size(), 3u);
        // `t` pairs the last three rows, in order, with fields 20, 21 and 22 of the summary:
        // total_A, total_B and total.
        for (std::size_t t = 0; t < 3; ++t) {
            const std::vector<std::string> total = fields_of(cuts[cuts.size() - 3 + t]);
            ASSERT_GE(total.size(), 14u);
            EXPECT_EQ(total[0], "total");
            EXPECT_EQ(total[total.size() - 2], row[20 + t]);
        }
    }
}

// Both ends belong to the range: from 100 to 300 by 25 is eight steps and so nine sizes.
TEST_P(BatchFamilyTest, ARangeGivesEverySizeFromItsStartUpToItsEnd) {
    const fs::path family = folder / "range";
    Ran r =
        run({"--batch", "--family", "100:300:25", "--out", family.string(), "--export", "k.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(names_in(family),
              (std::set<std::string>{"DIR5-100.00", "DIR5-125.00", "DIR5-150.00", "DIR5-175.00",
                                     "DIR5-200.00", "DIR5-225.00", "DIR5-250.00", "DIR5-275.00",
                                     "DIR5-300.00", "summary.csv"}));
    // Shows that the size reached inside the file too, written with the separator of the run, and
    // not just the folder's name.
    EXPECT_EQ(testing::line_of(read_bytes((family / "DIR5-125.00" / "k.txt").string()), 8),
              std::string("A =\t125") + GetParam() + "00");
    // A step that does not end on the last size stops before it; either separator in a range.
    const fs::path odd = folder / "odd";
    // In a range the colons part the numbers, so a comma can be a decimal sign: 100 to 101.6 by
    // 0.75. That gives 100, 100.75 and 101.5; the next, 102.25, is past the end. No output file is
    // asked for, yet the folders and the summary are still made.
    EXPECT_EQ(run({"--batch", "--family", "100:101,6:0,75", "--out", odd.string()}).status, 0);
    EXPECT_EQ(names_in(odd),
              (std::set<std::string>{"DIR5-100.00", "DIR5-100.75", "DIR5-101.50", "summary.csv"}));
    EXPECT_EQ(lines_of(read_bytes((odd / "summary.csv").string())).size(), 4u);
}

// The count goes to the error stream and starts with a carriage return, so on a terminal it
// overwrites itself. The closing line break keeps later text off that line.
TEST_P(BatchFamilyTest, ProgressIsToldOnlyWhenAskedFor) {
    Ran quiet = run({"--batch", "--family", "150,160", "--out", (folder / "q").string()});
    EXPECT_EQ(quiet.err, "");
    Ran told = run({"--batch", "--family", "150,160", "--out", (folder / "t").string()}, true);
    EXPECT_EQ(told.status, 0);
    EXPECT_NE(told.err.find("\r2 of 2 sizes written"), std::string::npos) << told.err;
    EXPECT_EQ(told.err.back(), '\n');
}

// Status 3 is no failure to write: the files are there, but some lines can't be tied as asked. The
// expected text is built from single runs, so it follows their wording if that changes.
TEST_P(BatchFamilyTest, TheLinesThatDoNotFitAreToldSizeBySizeAsSeparateRunsTellThem) {
    const fs::path family = folder / "family";
    // An A primary longer than the lines it carries leaves no secondary that can be tied.
    Ran r = run({"--batch", "--family", "300,150", "--out", family.string(), "--cascade",
                 "--a-primary", "500", "--export", "k.txt"});
    EXPECT_EQ(r.status, 3);
    std::string expected;
    for (const char* size : {"300", "150"}) {
        Ran alone = run({"--batch", "--size", size, "--cascade", "--a-primary", "500", "--export",
                         (folder / "alone.txt").string()});
        EXPECT_EQ(alone.status, 3);
        // Without any message from the single run, `expected` would stay empty and the comparison
        // below would prove little.
        ASSERT_NE(alone.err, "");
        std::istringstream said(alone.err);
        for (std::string line; std::getline(said, line);) {
            // Each line gets its folder's name in front, not just the first of a size, and the
            // sizes follow the order given, 300 before 150.
            expected += std::string("DIR5-") + size + ".00: " + line + "\n";
        }
    }
    EXPECT_EQ(r.err, expected);
    EXPECT_TRUE(fs::exists(family / "DIR5-150.00" / "k.txt"));
}

// A size whose file cannot be written is said after its folder and is neither counted as
// written nor in the summary; the status says that something was not written.
TEST_P(BatchFamilyTest, ASizeWithAFileNotWrittenIsSaidNotCountedAndNotSummedUp) {
    const fs::path family = folder / "family";
    // Two different obstacles, each hitting one file of one size, are laid before the run. Only
    // 200 can then be completed.
    testing::put_write_protected(family / "DIR5-150.00" / "kite.DIR5.txt");
    testing::put_unread_fifo(family / "DIR5-175.00" / "lines.csv");
    Ran r = run({"--batch", "--family", "150,175,200", "--out", family.string(), "--export",
                 "kite.DIR5.txt", "--cut-list", "lines.csv"},
                true);
    EXPECT_EQ(r.status, 1);
    const std::string f = family.string();
    // Progress lines are overwritten with carriage returns, so the final state begins at the last
    // one. How many came before is left open, and the messages must follow the final count.
    const std::size_t last = r.err.rfind('\r');
    ASSERT_NE(last, std::string::npos) << r.err;
    EXPECT_EQ(r.err.substr(last),
              "\r1 of 3 sizes written\n"
              "DIR5-150.00: the file " +
                  f +
                  "/DIR5-150.00/kite.DIR5.txt is write-protected; nothing was saved.\n"
                  "DIR5-175.00: the file " +
                  f + "/DIR5-175.00/lines.csv could not be saved: no program is reading from it\n");
    const std::vector<std::string> summary =
        lines_of(read_bytes((family / "summary.csv").string()));
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[1].rfind("200.00,", 0), 0u) << summary[1];
    // What could be written is: the sizes' other files stand.
    EXPECT_EQ(read_bytes((family / "DIR5-150.00" / "kite.DIR5.txt").string()), "kept");
    EXPECT_TRUE(fs::exists(family / "DIR5-150.00" / "lines.csv"));
    EXPECT_TRUE(fs::exists(family / "DIR5-175.00" / "kite.DIR5.txt"));
}

// --out as another user planted it in a folder that everybody may write to, a link to the
// victim's project: refused as a file there would be, nothing written through it.
TEST_P(BatchFamilyTest, AFamilyFolderThatIsAnotherUsersLinkInASharedFolderIsRefused) {
    const fs::path project = folder / "project";
    fs::create_directory(project);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program runs. The name is the one a family would write, which makes any writing through the
    // link visible.
    std::ofstream(project / "summary.csv") << "the victim's own\n";
    const fs::path shared = folder / "shared";
    if (!testing::plant_foreign_link(shared, "famA", project)) {
        GTEST_SKIP() << "another user's link needs root (lchown)";
    }
    Ran r = run({"--batch", "--family", "150,200", "--out", (shared / "famA").string(), "--export",
                 "kite.DIR5.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "the folder " + (shared / "famA").string() +
                         " is a link in a shared folder that belongs to another user; nothing "
                         "was saved.\n");
    EXPECT_EQ(names_in(project), std::set<std::string>{"summary.csv"});
    EXPECT_EQ(read_bytes((project / "summary.csv").string()), "the victim's own\n");
}

// One command line to be refused, without its leading `--batch`, and the message without the
// program's name and the closing hint, which the loop adds.
struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

TEST_P(BatchFamilyTest, AFamilyThatCannotBeWrittenAsAskedIsRefusedBeforeAnythingRuns) {
    const std::string out = (folder / "f").string();
    // Some limits in numbers: 150 and 150.001 both become 150.00 and would share a folder; 1 to
    // 200 by 0.01 is 19901 sizes, above the 10000 allowed; 0.001 rounds to 0.00.
    const std::vector<Refusal> cases = {
        {"no folder",
         {"--family", "150"},
         "--family needs --out DIR, the folder of the sizes' folders"},
        {"folder alone", {"--out", out, "--export", "-"}, "--out needs --family SIZES"},
        {"with a size",
         {"--family", "150", "--out", out, "--size", "200"},
         "--size is for one design, not with --family"},
        {"to standard output",
         {"--family", "150", "--out", out, "--export", "-"},
         "--export -: with --family it is the name of the file in each size's folder"},
        {"into another folder",
         {"--family", "150", "--out", out, "--export", "a/k.txt"},
         "--export a/k.txt: with --family it is the name of the file in each size's folder"},
        {"the summary's name",
         {"--family", "150", "--out", out, "--cut-list", "summary.csv"},
         "--cut-list summary.csv: the family's summary has that name"},
        {"one folder twice",
         {"--family", "150,150.001", "--out", out},
         "--family 150,150.001: the size 150.00 is given twice (with two decimals)"},
        {"a range down",
         {"--family", "300:100:25", "--out", out},
         "--family 300:100:25: a range goes up: its FROM must not be above its TO"},
        {"no step",
         {"--family", "100:300:0.001", "--out", out},
         "--family 100:300:0.001: the step of a range must be at least 0.01"},
        {"no size",
         {"--family", "150,,200", "--out", out},
         "--family 150,,200: \"\" is no size: expected digits with at most one decimal point "
         "(the sizes of a list are parted by commas)"},
        {"no kite",
         {"--family", "0.001,150", "--out", out},
         "--family 0.001,150: the size 0.001 is 0.00 with two decimals, which is no kite"},
        {"too many",
         {"--family", "1:200:0.01", "--out", out},
         "--family 1:200:0.01: at most 10000 sizes at once"},
        {"standard input",
         {"--family", "150", "--out", out, "--import", "-"},
         "--family reads --import from a file, not from standard input"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--batch"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        Ran r = run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("Vesk_VAZ_calculator: ") + c.message +
                             "\nTry Vesk_VAZ_calculator --help\n");
        // Checked after every case, so a refusal that came only after the family's folder was made
        // would fail here.
        EXPECT_FALSE(fs::exists(out));
    }
}

} // namespace
} // namespace dir5
