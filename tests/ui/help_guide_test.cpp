// The user guide that lies beside the program tells of what the program does.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/batch.h"
#include "ui/window/main_window.h"

namespace dir5 {
namespace {

// Holds the user guide that lies beside the program against what the program says and shows, and
// runs the script that numbers a guide's headings. guide_text reads the file anew for each test,
// byte for byte, and gives an empty string when it cannot be opened. The tests search that text
// with regular expressions instead of an HTML parser, so they depend on the exact spelling and
// attribute order of the tags. GuideNumbering leaves the real guide alone: it writes small guides
// into a temporary folder and compares what CMake makes of them.
std::string guide_text() {
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(help_file_name);
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(UserGuide, DescribesEveryOptionOfTheCommandLine) {
    const std::string guide = guide_text();
    ASSERT_FALSE(guide.empty());
    std::ostringstream out, err;
    ASSERT_EQ(run_batch({"--help"}, '.', out, err), 0);
    const std::string usage = out.str();
    // A match stops at the first character that is neither a lower-case letter nor a hyphen, so
    // "--name=VALUE" would give "--name". The set below keeps an option once, however often the
    // usage names it.
    const std::regex option("--[a-z][a-z-]*");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it) {
        options.insert(it->str());
    }
    // Shows that the expression found options at all; with an empty set the loop below would pass
    // without a check.
    ASSERT_EQ(options.count("--batch"), 1u);
    for (const std::string& name : options) {
        EXPECT_NE(guide.find(name), std::string::npos) << name;
    }
}

TEST(UserGuide, SaysHowFarBackUndoGoes) {
    const std::string guide = guide_text();
    // The search is byte for byte: the sentence has to stand in the guide on one line, with these
    // figures and single blanks.
    EXPECT_NE(guide.find("holds the last 1000 steps, or fewer if they would take more than 16 MB"),
              std::string::npos);
}

// The contents as a reader of the guide finds them: every heading, in the order it stands,
// each numbered in turn (a section "3. ", a part of it "3.2 ") and linked to its id.
TEST(UserGuide, TheContentsListEveryHeadingInOrderWithItsNumber) {
    const std::string guide = guide_text();
    const std::size_t nav = guide.find("<nav>");
    const std::size_t nav_end = guide.find("</nav>");
    // Both marks must be there before the text is cut, as substr throws when it is given npos as
    // its start.
    ASSERT_NE(nav, std::string::npos);
    ASSERT_NE(nav_end, std::string::npos);
    const std::string contents = guide.substr(nav, nav_end - nav);
    const std::string body = guide.substr(nav_end);

    // The defaulted comparison takes id and title together, so comparing the two vectors checks
    // ids, titles and order at once.
    struct Entry {
        std::string id, title;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> listed, headings;
    // Group 1 is the id without its "#", group 2 the text. A link with further tags inside its
    // text does not match and would be missing from the list.
    const std::regex link("<a href=\"#([^\"]+)\">([^<]*)</a>");
    for (auto it = std::sregex_iterator(contents.begin(), contents.end(), link);
         it != std::sregex_iterator(); ++it) {
        listed.push_back({(*it)[1], (*it)[2]});
    }
    const std::regex heading("<h([23]) id=\"([^\"]+)\">([^<]*)</h[23]>");
    int section = 0, part = 0;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), heading);
         it != std::sregex_iterator(); ++it) {
        headings.push_back({(*it)[2], (*it)[3]});
        const std::string title = (*it)[3];
        // A new section starts its parts again: after 1.2 the next section is "2. " and its first
        // part "2.1 ".
        if ((*it)[1] == "2") {
            ++section;
            part = 0;
            // Cuts the title after its first blank, so "3. Files" gives "3. ". In a title without
            // a blank, npos + 1 wraps to 0 and the empty string fails the comparison.
            EXPECT_EQ(title.substr(0, title.find(' ') + 1), std::to_string(section) + ". ")
                << title;
        } else {
            ++part;
            EXPECT_EQ(title.substr(0, title.find(' ') + 1),
                      std::to_string(section) + "." + std::to_string(part) + " ")
                << title;
        }
    }
    // A lower bound, so the guide may grow. It also keeps two empty lists from counting as equal
    // below.
    EXPECT_GE(headings.size(), 17u);
    EXPECT_EQ(listed, headings);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0].title, "1. The window");
    for (const char* title : {" The 3-D view", " The sail pattern", " Two designs side by side",
                              " The cut list and the workshop sheet", " Keyboard"}) {
        // The leading blank and the size check ask for a number before the name, whichever it is,
        // so sections may move without a change here.
        EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                                [&](const Entry& e) {
                                    return e.title.size() > std::strlen(title) &&
                                           e.title.ends_with(title);
                                }),
                  1)
            << title;
    }
}

// Every picture the guide shows lies beside it, where the build copies it, and is shown at half
// its size: sharp on a screen at scale 2.
TEST(UserGuide, EveryPictureItShowsLiesBesideIt) {
    const std::string guide = guide_text();
    const std::regex picture("<img src=\"([^\"]+)\" width=\"([0-9]+)\" height=\"([0-9]+)\"");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(guide.begin(), guide.end(), picture);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        names.insert(name);
        const QImage image(
            QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromStdString(name)));
        // An image is null when its file is missing or cannot be decoded; its size would then tell
        // nothing.
        ASSERT_FALSE(image.isNull()) << name;
        // One pixel of play allows for odd sizes: a picture 661 wide may be shown at 330 or 331,
        // which doubles to 660 or 662.
        EXPECT_NEAR(image.width(), 2 * std::stoi((*it)[2]), 1) << name;
        EXPECT_NEAR(image.height(), 2 * std::stoi((*it)[3]), 1) << name;
    }
    // The exact set: a picture added to the guide has to be added here, and one whose tag the
    // expression does not match shows up as missing.
    EXPECT_EQ(names, (std::set<std::string>{"sail_pattern.png", "sail_pattern_tile.png",
                                            "trim_session.png", "workshop_sheet.png"}));
}

// What the build makes of a guide: the numbers and the contents from the headings; a heading
// numbered by hand, or one the contents could not link to, stops the build.
struct Numbering {
    // Becomes the end of the test's name, for which GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    const char* guide;
    bool made;
    // The whole target file, or empty where the build is to stop.
    const char* numbered;
};

class GuideNumbering : public ::testing::TestWithParam<Numbering> {};

TEST_P(GuideNumbering, FollowsTheHeadings) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString source = folder.filePath(QStringLiteral("guide.html"));
    const QString target = folder.filePath(QStringLiteral("numbered.html"));
    // The stream is a temporary, closed at the end of this statement, so the guide is complete on
    // disk before CMake reads it.
    std::ofstream(source.toStdString(), std::ios::binary) << GetParam().guide;
    QProcess cmake;
    // CMake takes the -D definitions only when they stand before -P. As the arguments go in a
    // list, paths with blanks need no quotes.
    cmake.start(QStringLiteral(DIR5_CMAKE_COMMAND),
                {QStringLiteral("-DSOURCE=") + source, QStringLiteral("-DTARGET=") + target,
                 QStringLiteral("-P"), QStringLiteral(DIR5_NUMBER_GUIDE)});
    // False if CMake did not start or takes longer than 30 seconds; its exit code would mean
    // nothing then.
    ASSERT_TRUE(cmake.waitForFinished(30000));
    EXPECT_EQ(cmake.exitCode() == 0, GetParam().made) << cmake.readAllStandardError().toStdString();
    // A target that was never written reads as empty text, which is what the refused guides
    // expect.
    std::ifstream file(target.toStdString(), std::ios::binary);
    std::ostringstream numbered;
    numbered << file.rdbuf();
    EXPECT_EQ(numbered.str(), GetParam().numbered);
}

// In the first guide "Lines" becomes 1 with parts 1.1 and 1.2, "The sail" has no parts and so no
// inner list, and "Files" starts again at 3.1. The h1 stays without a number, and the digit inside
// "The 3-D view" does not count as numbering by hand, while "9. Files" does.
INSTANTIATE_TEST_SUITE_P(
    Guides, GuideNumbering,
    ::testing::Values(
        Numbering{"sections_and_parts",
                  "<nav>\n<!-- contents -->\n</nav>\n<h1>Kite</h1>\n<h2 id=\"a\">Lines</h2>\n"
                  "<p>x</p>\n<h3 id=\"a1\">Loops</h3>\n<h3 id=\"a2\">Sleeves</h3>\n"
                  "<h2 id=\"b\">The sail</h2>\n<h2 id=\"c\">Files</h2>\n<h3 id=\"c1\">The 3-D "
                  "view</h3>\n",
                  true,
                  "<nav>\n<ul class=\"contents\" style=\"list-style-type: none\">\n"
                  "  <li><a href=\"#a\">1. Lines</a>\n"
                  "    <ul style=\"list-style-type: none\">\n"
                  "      <li><a href=\"#a1\">1.1 Loops</a></li>\n"
                  "      <li><a href=\"#a2\">1.2 Sleeves</a></li>\n"
                  "    </ul></li>\n"
                  "  <li><a href=\"#b\">2. The sail</a></li>\n"
                  "  <li><a href=\"#c\">3. Files</a>\n"
                  "    <ul style=\"list-style-type: none\">\n"
                  "      <li><a href=\"#c1\">3.1 The 3-D view</a></li>\n"
                  "    </ul></li>\n"
                  "</ul>\n</nav>\n<h1>Kite</h1>\n<h2 id=\"a\">1. Lines</h2>\n<p>x</p>\n"
                  "<h3 id=\"a1\">1.1 Loops</h3>\n<h3 id=\"a2\">1.2 Sleeves</h3>\n"
                  "<h2 id=\"b\">2. The sail</h2>\n<h2 id=\"c\">3. Files</h2>\n"
                  "<h3 id=\"c1\">3.1 The 3-D view</h3>\n"},
        Numbering{"numbered_by_hand",
                  "<nav>\n<!-- contents -->\n</nav>\n<h2 id=\"a\">Lines</h2>\n"
                  "<h2 id=\"b\">9. Files</h2>\n",
                  false, ""},
        Numbering{"heading_without_id",
                  "<nav>\n<!-- contents -->\n</nav>\n<h2 id=\"a\">Lines</h2>\n<h2>Files</h2>\n",
                  false, ""},
        Numbering{"no_place_for_the_contents", "<h2 id=\"a\">Lines</h2>\n", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dir5
