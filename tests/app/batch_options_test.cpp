// The options table of the command line: the usage text it gives, and the manual page that
// must list the same options in the same order with the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/batch_options.h"

namespace dir5 {
namespace {

using Entry = std::pair<std::string, std::string>; // an option and the name of its value

// Names, values and order are compared as one list, so a missing, extra, repeated or moved option
// fails here. A new option has to be added at its place in this list, in the usage text below, in
// the manual page and in the fuzzer's dictionary, since the tests of this file check all four.
TEST(BatchOptionsTest, TheTableHoldsEveryOptionInTheOrderTheyTakeEffect) {
    std::vector<Entry> entries;
    for (const BatchOption& option : batch_options()) {
        // An option that takes no value has an empty value text, which is why "--cascade" is
        // paired with "" in the expected list.
        entries.emplace_back(option.name, option.value);
    }
    EXPECT_EQ(entries, (std::vector<Entry>{{"--import", "FILE"},
                                           {"--size", "A"},
                                           {"--cascade", ""},
                                           {"--a-primary", "V"},
                                           {"--b-primary", "V"},
                                           {"--handle", "V"},
                                           {"--loop-allowance", "V"},
                                           {"--sleeve-allowance", "V"},
                                           {"--tolerance", "V"},
                                           {"--units", "cm|mm|in"},
                                           {"--shortest-secondary", "V"},
                                           {"--loops", "N"},
                                           {"--kite-load", "DAN"},
                                           {"--line-type", "ROW=NAME"},
                                           {"--seam-allowance", "V"},
                                           {"--hem-allowance", "V"},
                                           {"--one-piece", ""},
                                           {"--paper", "a4|letter"},
                                           {"--pattern-pdf-single", ""},
                                           {"--export", "FILE"},
                                           {"--vrml", "FILE"},
                                           {"--gltf", "FILE"},
                                           {"--cut-list", "FILE"},
                                           {"--pdf", "FILE"},
                                           {"--pattern-dxf", "FILE"},
                                           {"--pattern-svg", "FILE"},
                                           {"--pattern-pdf", "FILE"},
                                           {"--compare", "FILE"},
                                           {"--compare-tolerance", "V"},
                                           {"--compare-report", "FILE"},
                                           {"--family", "SIZES"},
                                           {"--out", "DIR"},
                                           {"--trim", "FILE"},
                                           {"--trim-report", "FILE"}}));
    // This is an assertion that ends the test, because the next line dereferences the pointer
    // found here.
    ASSERT_NE(find_option("--pdf"), nullptr);
    EXPECT_EQ(option_synopsis(*find_option("--pdf")), "--pdf FILE");
    // The table gives plain "FILE" as the value of both --pdf and --vrml, as the list above shows.
    // The "|-" therefore comes from option_synopsis, which adds it for --vrml, an output that can
    // go to standard output, and not for --pdf.
    EXPECT_EQ(option_synopsis(*find_option("--vrml")), "--vrml FILE|-");
    // With an empty value the synopsis is the bare name, without a trailing blank.
    EXPECT_EQ(option_synopsis(*find_option("--cascade")), "--cascade");
    // --batch is no entry of the table, so a lookup gives null. The manual page test has to add it
    // to its expected entries by hand for the same reason.
    EXPECT_EQ(find_option("--batch"), nullptr);
    // A lookup needs the whole name: "--siz" is only the beginning of "--size" and finds nothing.
    EXPECT_EQ(find_option("--siz"), nullptr);
}

TEST(BatchOptionsTest, TheUsageIsMadeFromTheTable) {
    std::ostringstream out;
    usage(out);
    // The whole text is compared character by character, so line breaks, indents and the padding
    // between an option and its description count too. Neighbouring literals are joined by the
    // compiler: a source line that does not end in \n runs on in the next one, as "[--tolerance V]
    // " and "[--units cm|mm|in]" make one line of output.
    EXPECT_EQ(out.str(),
              "Usage: Vesk_VAZ_calculator [FILE]\n"
              "       Vesk_VAZ_calculator --batch [--import FILE] [--size A] [--cascade]\n"
              "           [--a-primary V] [--b-primary V] [--handle V]\n"
              "           [--loop-allowance V] [--sleeve-allowance V] [--tolerance V] "
              "[--units cm|mm|in]\n"
              "           [--shortest-secondary V] [--loops N] [--kite-load DAN] "
              "[--line-type ROW=NAME]\n"
              "           [--seam-allowance V] [--hem-allowance V] [--one-piece]\n"
              "           [--paper a4|letter] [--pattern-pdf-single]\n"
              "           [--export FILE|-] [--vrml FILE|-] [--gltf FILE|-] [--cut-list FILE|-] "
              "[--pdf FILE]\n"
              "           [--pattern-dxf FILE|-] [--pattern-svg FILE|-] [--pattern-pdf FILE]\n"
              "           [--compare FILE] [--compare-tolerance V] [--compare-report FILE|-]\n"
              "           [--family SIZES] [--out DIR]\n"
              "           [--trim FILE] [--trim-report FILE|-]\n"
              "       Vesk_VAZ_calculator --help | --version\n"
              "\n"
              "Without options the window opens; with FILE it imports that dimension file (after\n"
              "\"--\" when its name starts with \"-\").\n"
              "\n"
              "--batch runs the calculator without a window, as a user would in it: the start-up\n"
              "design, then the import of FILE, then the size typed into A, then cascade bridling\n"
              "chosen, then the primaries and the handle typed into their fields; the options\n"
              "take effect in this order whatever order they are given in. Each file asked for\n"
              "is then written to its FILE, or to standard output for \"-\"; a FILE is replaced\n"
              "only once it is complete. At least one file is needed, or --compare: the design\n"
              "is then compared with the one its FILE gives, value by value (the letters, the\n"
              "spacings, the surface, the eighteen lines with their brake flags, the primaries).\n"
              "With --family SIZES --out DIR the run is made once for each size in place of\n"
              "--size, on every core at once: each FILE is then a name in the size's folder\n"
              "DIR/DIR5-150.00, and DIR/summary.csv lists each size's surface, lengths and line\n"
              "to buy; messages and lines that do not fit follow their folder's name.\n"
              "\n"
              "  --import FILE   read a dimension file (.DIR5.txt; \"-\": standard input)\n"
              "  --size A        the centre panel length A in cm\n"
              "  --cascade       cascade bridling\n"
              "  --a-primary V   the A primary length in cm\n"
              "  --b-primary V   the B primary length in cm\n"
              "  --handle V      the handle length in cm\n"
              "  --loop-allowance V      the cut list's line for each loop, in cm (default 0)\n"
              "  --sleeve-allowance V    the cut list's line for each sleeve, in cm (default 0)\n"
              "  --tolerance V           the cut list's tolerance, in cm (default 0.5)\n"
              "  --units cm|mm|in        the unit of the cut list, sheet and sail pattern "
              "(default cm)\n"
              "  --shortest-secondary V  the shortest secondary a cascade can tie, in cm "
              "(default 5)\n"
              "  --loops N               the loops of each line (default 2); 2,A5=3: A5 has "
              "its own\n"
              "  --kite-load DAN         the kite's pull in flight, in daN, for the lines' "
              "stretch\n"
              "  --line-type ROW=NAME    the line each row is cut from: A=Dyneema 1.5 mm,"
              "A5=none\n"
              "  --seam-allowance V  the sail pattern's cloth beyond each seam, in mm (default 10)\n"
              "  --hem-allowance V   the sail pattern's cloth for each hem, in mm (default 15)\n"
              "  --one-piece         the sail pattern in one piece, without root seams\n"
              "  --paper a4|letter      the paper of --pattern-pdf (default: the locale's, A4 or "
              "Letter)\n"
              "  --pattern-pdf-single   the sail pattern PDF on one page the size of the layout\n"
              "  --export FILE       write the dimension file (\"-\": standard output)\n"
              "  --vrml FILE         write the VRML 2.0 scene of the kite (\"-\": standard output)\n"
              "  --gltf FILE         write the kite as a binary glTF 2.0 model (.glb) (\"-\": "
              "standard output)\n"
              "  --cut-list FILE     write the cut list as CSV (\"-\": standard output)\n"
              "  --pdf FILE          write the printed workshop sheet as PDF\n"
              "  --pattern-dxf FILE  write the sail's 1:1 cutting pattern as DXF (mm, or in with "
              "--units in) (\"-\": "
              "standard output)\n"
              "  --pattern-svg FILE  write the sail's 1:1 cutting pattern as SVG (mm, or in with "
              "--units in) (\"-\": "
              "standard output)\n"
              "  --pattern-pdf FILE  write the sail pattern at full size as PDF, tiled over "
              "sheets\n"
              "  --compare FILE         compare with the design of a dimension file (3: they "
              "differ)\n"
              "  --compare-tolerance V  the difference still taken as equal, in cm (default 0)\n"
              "  --compare-report FILE  write the comparison as CSV (\"-\": standard output)\n"
              "  --family SIZES  each size of a list 150,200,250 or of FROM:TO:STEP, as --size\n"
              "  --out DIR       the family's folder: DIR/DIR5-150.00/FILE, and DIR/summary.csv\n"
              "  --trim FILE         read the lines as measured after flying (3: one is over 1 cm "
              "off)\n"
              "  --trim-report FILE  write the trim table as CSV (\"-\": standard output)\n"
              "\n"
              "Numbers are digits with at most one decimal separator, \".\" or \",\", and at most\n"
              "10 digits before it, as in the window's fields; the size A must be at least 0.01.\n"
              "The file is written with the decimal separator of the locale (LC_ALL, LC_NUMERIC\n"
              "or LANG). Two outputs into one file, or an output over the imported file, are\n"
              "refused; writing the dimension file back over the file it imported updates it.\n"
              "Messages go to standard error, one per line. Exit status: 0 done and every line of\n"
              "the design fits, 1 a message was shown (after any message of the import, or a\n"
              "value the design cannot take, nothing is written), 2 the command line was refused\n"
              "(nothing ran), 3 every file is written but a line of the design does not fit (a\n"
              "standard length outside its range, or a pair of the cascade that cannot be tied):\n"
              "standard error names each, one per line, as in \"A12: 56.58 cm too short\"; with\n"
              "--compare, 3 also when the two designs differ by more than the tolerance (or in a\n"
              "brake flag), and 0 only when they are equal within it and every line fits; with\n"
              "--trim, 3 also when a measured line is more than 1 cm off its length, or its two\n"
              "sides from each other: standard error names each with what to shorten or lengthen.\n"
              "--trim reads a trim session file (KITE.DIR5.trim.csv) or a CSV with the header\n"
              "line,left,right, one row per line (A5, or a primary A1+A2), lengths in cm with the\n"
              "decimal point; --trim-report writes line,design,left,right,left_deviation,\n"
              "right_deviation,left_right,suggestion, in cm.\n");
}

// The lines of one section of the manual page, from its .SH line to the next.
std::vector<std::string> section(const std::string& heading) {
    std::ifstream page(DIR5_MANUAL_PAGE);
    // An ASSERT cannot be used in a function that returns a value, as it leaves with a plain
    // return. When the page does not open, the failure is recorded, the loop below reads nothing
    // and the caller gets an empty list, so its comparison fails as well.
    EXPECT_TRUE(page) << DIR5_MANUAL_PAGE;
    std::vector<std::string> lines;
    // Lines before the first heading belong to no section and are dropped.
    bool inside = false;
    for (std::string line; std::getline(page, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // asks whether the line begins with ".SH". A subsection (.SS) does not, and its lines stay
        // part of the section around it.
        if (line.rfind(".SH", 0) == 0) {
            // Each heading sets the flag anew, so the next section's heading ends the one wanted.
            // The whole line must be equal: a heading in quotes or with a blank after it is not
            // found, and the result is then empty.
            inside = line == ".SH " + heading;
            continue;
        }
        if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

// roff writes a hyphen as \-.
std::string unescaped(std::string text) {
    // The raw pattern stands for one backslash and a hyphen, so "\-\-size" becomes "--size". A
    // hyphen written without the backslash is left as it is, and both spellings compare equal.
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// Every option of the table has its entry in the manual page, in the table's order and with
// the table's value, between --batch and --help; the synopsis names them in the same order.
TEST(BatchOptionsTest, TheManualPageListsTheOptionsOfTheTable) {
    std::vector<Entry> expected = {{"--batch", ""}};
    // The names alone, without --batch, are for the synopsis check at the end, where the options
    // in brackets follow the --batch line.
    std::vector<std::string> names;
    for (const BatchOption& option : batch_options()) {
        expected.emplace_back(option.name, option.value);
        names.push_back(option.name);
    }
    // These two are not taken from the table either, and the page must list them last, in this
    // order.
    expected.insert(expected.end(), {{"--help", ""}, {"--version", ""}});

    // An entry is a tagged paragraph: .TP, then .B --flag or .BI --option " VALUE".
    const std::vector<std::string> options = section("OPTIONS");
    // For .BI \-\-size " A" the first group is "\-\-size" and the second "A". Without a quoted
    // value the second group stays unmatched and reads as an empty string, the same as the table's
    // value of a flag. The pattern itself contains )" and so needs the re delimiter, or the raw
    // string would end early.
    const std::regex tag(R"re(\.BI? (\S+)(?: " (\S+)")?)re");
    std::vector<Entry> entries;
    // Comparing k + 1 with the size, instead of k with the size less one, keeps an empty section
    // from wrapping the unsigned number round. It also leaves out the last line, which has no line
    // after it to hold a tag.
    for (std::size_t k = 0; k + 1 < options.size(); ++k) {
        std::smatch match;
        // The tag must stand directly below a line that is exactly .TP and must match as a whole.
        // A paragraph of another form is passed over here, and if it was an option's, the
        // comparison below shows it as missing.
        if (options[k] == ".TP" && std::regex_match(options[k + 1], match, tag)) {
            entries.emplace_back(unescaped(match[1]), match[2]);
        }
    }
    EXPECT_EQ(entries, expected);

    // The batch mode's synopsis: .RB [ --option, from its --batch line to the next .br.
    const std::vector<std::string> synopsis = section("SYNOPSIS");
    // The closing bracket is optional: a flag is closed on its own line, as in .RB [ \-\-cascade
    // ], while an option with a value ends its line after the name and the value follows on
    // another.
    const std::regex bracket(R"re(\.RB \[ (\S+)(?: \])?)re");
    std::vector<std::string> listed;
    bool batch = false;
    for (const std::string& line : synopsis) {
        std::smatch match;
        // The hyphens of the program's name may be escaped as well, so the line is unescaped
        // before it is compared.
        if (unescaped(line) == ".B vesk-vaz-calculator --batch") {
            batch = true;
        } else if (line == ".br") {
            // The first .br after the --batch line closes the list, so a break put between the
            // options would cut off those behind it.
            batch = false;
        } else if (batch && std::regex_match(line, match, bracket)) {
            listed.push_back(unescaped(match[1]));
        }
    }
    // Only names and their order are compared here; the values are checked through the OPTIONS
    // section above. If the --batch line is not found, the list stays empty and the test fails.
    EXPECT_EQ(listed, names);
}

// The batch fuzzer's dictionary holds every option of the table and the words the fuzzer
// starts from, so that its runs reach each option, the comparison, the family and the trim
// session included. An entry is name="--option\x00", one per line.
TEST(BatchOptionsTest, TheFuzzersDictionaryHoldsEveryOption) {
    // The path is joined to the macro as neighbouring literals, so DIR5_TEST_DATA has to be a
    // string literal.
    std::ifstream file(DIR5_TEST_DATA "/../fuzz/batch.dict");
    ASSERT_TRUE(file) << "no tests/fuzz/batch.dict";
    // The \x00 is matched as the four characters written in the file, not as a zero byte. An entry
    // such as size="--size\x00" gives the word "--size".
    const std::regex entry(R"re([a-z_0-9]+="([^"]*)\\x00")re");
    std::vector<std::string> words;
    for (std::string line; std::getline(file, line);) {
        std::smatch match;
        // Empty lines and comments starting with # are no entries and would fail the match below.
        if (!line.empty() && line[0] != '#') {
            // A line of any other form, such as one without the closing \x00, ends the test and is
            // shown, so a badly written entry is not silently left out.
            ASSERT_TRUE(std::regex_match(line, match, entry)) << line;
            words.push_back(match[1]);
        }
    }
    auto held = [&](const std::string& word) {
        // The whole word must be equal, so an entry "--size-x" would not count as "--size". Order
        // and repeats do not matter, and words beyond those asked for are accepted.
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    for (const BatchOption& option : batch_options()) {
        EXPECT_TRUE(held(option.name)) << option.name;
    }
    // These words are not names in the table: the options handled outside it, the two dashes with
    // a meaning of their own, two file names, and the single choices of --paper and --units, which
    // the table holds only joined, as in "a4|letter".
    for (const char* word : {"--batch", "--help", "--version", "--", "-", "kite.DIR5.txt",
                             "kite.DIR5.trim.csv", "a4", "letter", "cm", "mm", "in"}) {
        EXPECT_TRUE(held(word)) << word;
    }
}

} // namespace
} // namespace dir5
