// The one family runner, with a page painter that records what it is asked for: every row in
// every size's folder under its own name, the printed pages on the page thread after the
// others, the lines that do not fit told size by size, and a stop that keeps what was done.
#include "exporters/size_family.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "model/design.h"
#include "model/drawing_surface.h"
#include "tests/files/file_helpers.h"
#include "tests/files/save_folder.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

// What the painter was asked, and on which thread; it paints a short text naming both.
struct PainterLog {
    std::mutex lock;
    std::vector<std::string> pages; // "workshop sheet 150.00", in the order asked
    std::set<std::thread::id> threads;
    bool refuse_sheet = false;
};
PainterLog* painter_log = nullptr;

std::optional<std::string> recording_painter(ExporterId page, const DesignState& state,
                                             const WriteOptions& options, std::string& document) {
    std::lock_guard<std::mutex> hold(painter_log->lock);
    const std::string name = exporter(page).name;
    painter_log->pages.push_back(name + " " + state.planform.A.text);
    painter_log->threads.insert(std::this_thread::get_id());
    if (painter_log->refuse_sheet && page == ExporterId::workshop_sheet) {
        return std::string("the printer ran out of ink");
    }
    document = name + " of A = " + state.planform.A.text + " for " + options.design_file +
               (options.single_page ? ", one page" : "");
    return std::nullopt;
}

// The start-up design typed to each size, as the window makes it.
SizedDesign at_size(const Decimal& size) {
    NullSurface surface;
    Design design(surface, '.');
    design.load();
    SizedDesign sized;
    if (design.set_size(size)) {
        sized.state = design.state();
    } else {
        sized.messages.push_back("the design cannot be computed at this size");
    }
    return sized;
}

class FamilyRunner : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "dir5_runner_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
        painter_log = &log;
    }
    void TearDown() override {
        fs::remove_all(folder);
        painter_log = nullptr;
    }

    FamilyPlan plan(const std::vector<const char*>& sizes) const {
        FamilyPlan p;
        for (const char* size : sizes) {
            p.sizes.push_back(*Decimal::parse(size, '.'));
        }
        p.folder = folder / "family";
        for (ExporterId id :
             {ExporterId::dimension_file, ExporterId::workshop_sheet, ExporterId::pattern_pdf}) {
            p.files.push_back({&exporter(id), exporter(id).family_name});
        }
        p.write = {.single_page = true, .design_file = "kite.DIR5.txt", .pages = recording_painter};
        return p;
    }

    PainterLog log;
    fs::path folder;
};

TEST_F(FamilyRunner, EveryRowIsWrittenUnderItsOwnNameThePagesOnThePageThread) {
    const FamilyPlan p = plan({"150", "200"});
    std::thread::id page_thread_id;
    int handed = 0;
    FamilyOptions options;
    options.workers = 4;
    // A page thread of its own, as the window's is: every page must be painted there.
    options.page_thread = [&](const std::function<void()>& job) {
        ++handed;
        std::thread painter([&] {
            page_thread_id = std::this_thread::get_id();
            job();
        });
        painter.join();
        return true;
    };
    const FamilyOutcome outcome = write_family(p, at_size, options);
    ASSERT_EQ(outcome.members.size(), 2u);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(handed, 2); // one hand-over a size, both pages in it
    EXPECT_EQ(log.pages,
              (std::vector<std::string>{"workshop sheet 150.00", "sail pattern PDF 150.00",
                                        "workshop sheet 200.00", "sail pattern PDF 200.00"}));
    for (const char* size : {"150.00", "200.00"}) {
        SCOPED_TRACE(size);
        const fs::path sized = p.folder / (std::string("DIR5-") + size);
        EXPECT_EQ(testing::read_bytes((sized / "kite-sheet.pdf").string()),
                  std::string("workshop sheet of A = ") + size + " for kite.DIR5.txt, one page");
        EXPECT_EQ(testing::read_bytes((sized / "kite-pattern.pdf").string()),
                  std::string("sail pattern PDF of A = ") + size + " for kite.DIR5.txt, one page");
        EXPECT_TRUE(fs::exists(sized / "kite.DIR5.txt"));
        EXPECT_EQ(std::distance(fs::directory_iterator(sized), fs::directory_iterator()), 3);
    }
    for (const FamilyMember& member : outcome.members) {
        EXPECT_TRUE(member.done);
        EXPECT_TRUE(member.messages.empty());
    }
    EXPECT_EQ(log.threads, (std::set<std::thread::id>{page_thread_id}));
}

// A page the painter refuses is said after its size's folder; the other files stand.
TEST_F(FamilyRunner, APageThatCannotBePaintedIsSaidForItsSize) {
    log.refuse_sheet = true;
    const FamilyPlan p = plan({"150"});
    const FamilyOutcome outcome = write_family(p, at_size, {});
    EXPECT_EQ(family_report(outcome),
              (std::vector<std::string>{"DIR5-150.00: the printer ran out of ink"}));
    EXPECT_FALSE(fs::exists(p.folder / "DIR5-150.00" / "kite-sheet.pdf"));
    EXPECT_TRUE(fs::exists(p.folder / "DIR5-150.00" / "kite-pattern.pdf"));
}

// Without a painter (a program built without the window) each size says why it has no page.
TEST_F(FamilyRunner, WithoutAPainterEachSizeSaysWhy) {
    FamilyPlan p = plan({"150", "175"});
    p.write.pages = nullptr;
    const FamilyOutcome outcome = write_family(p, at_size, {});
    EXPECT_EQ(family_report(outcome),
              (std::vector<std::string>{
                  "DIR5-150.00: the workshop sheet needs the window's library, which this program "
                  "was built without",
                  "DIR5-150.00: the sail pattern PDF needs the window's library, which this "
                  "program was built without",
                  "DIR5-175.00: the workshop sheet needs the window's library, which this program "
                  "was built without",
                  "DIR5-175.00: the sail pattern PDF needs the window's library, which this "
                  "program was built without"}));
}

// A page thread that can no longer run the job (the window closing) stops the family: the
// sizes whose pages were painted are done and in the summary, the rest are not.
TEST_F(FamilyRunner, AStoppedPageThreadStopsTheFamilyAndTheSummaryKeepsWhatWasDone) {
    const FamilyPlan p = plan({"150", "200", "250"});
    int handed = 0;
    FamilyOptions options;
    options.page_thread = [&](const std::function<void()>& job) {
        if (++handed > 1) {
            return false;
        }
        job();
        return true;
    };
    const FamilyOutcome outcome = write_family(p, at_size, options);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.members[0].done);
    EXPECT_FALSE(outcome.members[1].done);
    EXPECT_FALSE(outcome.members[2].done);
    const std::string summary = testing::read_bytes((p.folder / "summary.csv").string());
    EXPECT_NE(summary.find("\n150.00,"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("\n200.00,"), std::string::npos) << summary;
}

// The runner tells the lines that do not fit of every size, whoever made its design: a design
// whose A12 is cut short misfits at every size.
TEST_F(FamilyRunner, TheLinesThatDoNotFitAreToldSizeBySize) {
    FamilyPlan p = plan({"150", "200"});
    p.files = {{&exporter(ExporterId::dimension_file), "kite.DIR5.txt"}};
    const auto short_A12 = [](const Decimal& size) {
        SizedDesign sized = at_size(size);
        NullSurface surface;
        Design design(surface, '.');
        design.restore(*sized.state);
        design.set_text(FieldId::A_length11, "10.00");
        design.validate(FieldId::A_length11);
        sized.state = design.state();
        return sized;
    };
    const FamilyOutcome outcome = write_family(p, short_A12, {});
    const std::vector<std::string> report = family_report(outcome);
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].rfind("DIR5-150.00: A12: ", 0), 0u) << report[0];
    EXPECT_NE(report[0].find(" cm too short"), std::string::npos) << report[0];
    EXPECT_EQ(report[1].rfind("DIR5-200.00: A12: ", 0), 0u) << report[1];
    EXPECT_TRUE(outcome.members[0].messages.empty());
}

// The sizes of the summary's rows, in their order.
std::vector<std::string> summary_sizes(const fs::path& summary) {
    std::vector<std::string> sizes;
    for (const std::string& line : testing::lines_of(testing::read_bytes(summary.string()))) {
        sizes.push_back(line.substr(0, line.find(',')));
    }
    return sizes;
}

// A size one of whose files is not written is not done: it is said, it is not counted, it is
// not in the summary; the other sizes are. Every one of its other files is written all the same.
TEST_F(FamilyRunner, ASizeWithAFileNotWrittenIsNeitherDoneNorSummedUp) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& family)> before; // FAMILY: the family's folder
        bool needs_root;
        std::vector<std::string> report;
        std::vector<bool> done;
    };
    const Case cases[] = {
        {"a write-protected file",
         [](const fs::path& f) {
             testing::put_write_protected(f / "DIR5-150.00" / "kite.DIR5.txt");
         },
         false,
         {"DIR5-150.00: the file FAMILY/DIR5-150.00/kite.DIR5.txt is write-protected; nothing "
          "was saved."},
         {false, true, true}},
        {"a FIFO under a file's name",
         [](const fs::path& f) { testing::put_unread_fifo(f / "DIR5-175.00" / "kite.DIR5.txt"); },
         false,
         {"DIR5-175.00: the file FAMILY/DIR5-175.00/kite.DIR5.txt could not be saved: no "
          "program is reading from it"},
         {true, false, true}},
        {"a page that cannot be painted",
         [this](const fs::path&) { log.refuse_sheet = true; },
         false,
         {"DIR5-150.00: the printer ran out of ink", "DIR5-175.00: the printer ran out of ink",
          "DIR5-200.00: the printer ran out of ink"},
         {false, false, false}},
        {"another user's link under a size's folder in a shared family folder",
         [this](const fs::path& f) {
             ASSERT_TRUE(testing::plant_foreign_link(f, "DIR5-200.00", folder / "project"));
         },
         true,
         {"DIR5-200.00: the folder FAMILY/DIR5-200.00 is a link in a shared folder that belongs "
          "to another user; nothing was saved."},
         {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs_root && ::geteuid() != 0) {
            std::cout << "[ SKIPPED  ] " << c.name << ": another user's link needs root\n";
            continue;
        }
        fs::remove_all(folder);
        fs::create_directory(folder);
        log.refuse_sheet = false;
        const FamilyPlan p = plan({"150", "175", "200"});
        c.before(p.folder);
        const FamilyOutcome outcome = write_family(p, at_size, {});
        std::vector<std::string> report;
        for (std::string line : c.report) {
            if (std::size_t at = line.find("FAMILY"); at != std::string::npos) {
                line.replace(at, 6, p.folder.string());
            }
            report.push_back(line);
        }
        EXPECT_EQ(family_report(outcome), report);
        std::vector<std::string> summed = {"size"};
        for (std::size_t k = 0; k < outcome.members.size(); ++k) {
            EXPECT_EQ(outcome.members[k].done, c.done[k]) << k;
            if (c.done[k]) {
                summed.push_back(std::vector<std::string>{"150.00", "175.00", "200.00"}[k]);
            }
        }
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_EQ(summary_sizes(p.folder / "summary.csv"), summed);
        // The pages of a size whose dimension file failed are painted all the same.
        EXPECT_TRUE(fs::exists(p.folder / "DIR5-150.00" / "kite-pattern.pdf"));
        EXPECT_FALSE(fs::exists(folder / "project" / "kite.DIR5.txt"));
    }
}

// The family's own folder as another user planted it in a shared folder, a link to the
// victim's project: nothing is written, there or anywhere, and the one message says why.
TEST_F(FamilyRunner, AFamilyFolderThatIsAnotherUsersLinkInASharedFolderIsRefused) {
    const fs::path shared = folder / "shared";
    if (!testing::plant_foreign_link(shared, "famA", folder / "project")) {
        GTEST_SKIP() << "another user's link needs root (lchown)";
    }
    std::ofstream(folder / "project" / "summary.csv") << "the victim's own\n";
    FamilyPlan p = plan({"150", "200"});
    p.folder = shared / "famA";
    const FamilyOutcome outcome = write_family(p, at_size, {});
    const std::string message = "the folder " + p.folder.string() +
                                " is a link in a shared folder that belongs to another user; "
                                "nothing was saved.";
    EXPECT_EQ(outcome.folder_failure, message);
    EXPECT_EQ(family_report(outcome), std::vector<std::string>{message});
    ASSERT_EQ(outcome.members.size(), 2u);
    EXPECT_FALSE(outcome.members[0].done);
    EXPECT_FALSE(outcome.members[1].done);
    EXPECT_TRUE(log.pages.empty());
    EXPECT_EQ(testing::read_bytes((folder / "project" / "summary.csv").string()),
              "the victim's own\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "project"), fs::directory_iterator()),
              1);
    // A folder below it, not made yet, is refused the same way.
    p.folder = shared / "famA" / "new";
    EXPECT_EQ(write_family(p, at_size, {}).folder_failure,
              "the folder " + (shared / "famA").string() +
                  " is a link in a shared folder that belongs to another user; nothing was "
                  "saved.");
    EXPECT_FALSE(fs::exists(folder / "project" / "new"));
}

// What a family stopped by a signal says last, by how many of its sizes are complete.
TEST(FamilyStopMessage, SaysHowManySizesAreCompleteAndWhereTheyAreListed) {
    const struct {
        const char* name;
        std::vector<bool> done;
        bool summary_failed;
        const char* said;
    } cases[] = {
        {"some",
         {true, false, true},
         false,
         "the family was stopped by SIGTERM: 2 of 3 sizes are complete, listed in summary.csv"},
        {"one",
         {false, true, false},
         false,
         "the family was stopped by SIGTERM: 1 of 3 sizes is complete, listed in summary.csv"},
        {"none",
         {false, false, false},
         false,
         "the family was stopped by SIGTERM: none of its 3 sizes is complete"},
        {"its only one",
         {false},
         false,
         "the family was stopped by SIGTERM: its one size is not complete"},
        {"no summary",
         {true, true, false},
         true,
         "the family was stopped by SIGTERM: 2 of 3 sizes are complete"},
    };
    for (const auto& c : cases) {
        FamilyOutcome outcome;
        for (bool done : c.done) {
            outcome.members.push_back(FamilyMember{.done = done});
        }
        if (c.summary_failed) {
            outcome.summary_failure = "the file summary.csv could not be saved: Disk full";
        }
        EXPECT_EQ(family_stop_message(outcome, "SIGTERM"), c.said) << c.name;
    }
}

// Every row names the file it has in a family's folders, and no two rows share a name.
TEST(FamilyNames, EveryRowHasAFileNameOfItsOwn) {
    std::set<std::string> names;
    for (const Exporter& row : exporters()) {
        EXPECT_TRUE(names.insert(row.family_name).second) << row.family_name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"kite.DIR5.txt", "kite.wrl", "kite.glb", "kite.csv",
                                            "kite-sheet.pdf", "kite.dxf", "kite.svg",
                                            "kite-pattern.pdf"}));
}

} // namespace
} // namespace dir5
