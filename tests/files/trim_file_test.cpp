// Trim session files: written and read back, plain measurement tables, refusals.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/trim_file.h"

namespace dir5 {
namespace {

// Exercises trim sessions first as text and then as files on disk. The early tests build a session
// or a CSV text in memory, pass it through the writer or the reader, and compare whole outputs and
// whole messages, so a single changed character shows. The later ones run in a temporary folder of
// their own and check how files beside a kite are listed, numbered and claimed. Within such a test
// the steps depend on their order, because the files already present decide the next number.
// Expected lengths are parsed from text with a decimal point, never given as floating-point
// literals.
Decimal d(const char* text) {
    return Decimal::parse_or_fail(text, '.');
}

// The note needs every kind of CSV quoting at once: a comma, quotes and a line break inside the
// field. The three lines cover both sides measured, only the left, and only the right.
TrimSession a_session() {
    TrimSession session;
    session.date = "2026-12-24";
    session.flight_hours = d("3.5");
    session.note = "gusty, \"after\" the first\r\nwindy day";
    session.tension = d("5");
    // An empty {} means the side was not measured, which is different from a length of zero; it is
    // written as an empty field.
    session.lines = {
        {"A1", d("177.40"), d("177.2")}, {"A5", d("185.64"), {}}, {"A1+A2", {}, d("98")}};
    return session;
}

// The ending .txt gives way to .trim.csv, with folder and spaces kept. A name without the ending
// .DIR5.txt has .DIR5.trim.csv added whole.
TEST(TrimFile, NameBesideTheDimensionFile) {
    EXPECT_EQ(trim_file_name("kite.DIR5.txt"), "kite.DIR5.trim.csv");
    EXPECT_EQ(trim_file_name("/home/b/kites/big one.DIR5.txt"),
              "/home/b/kites/big one.DIR5.trim.csv");
    EXPECT_EQ(trim_file_name("kite"), "kite.DIR5.trim.csv");
}

TEST(TrimFile, SessionIsWrittenAsCsv) {
    // Numbers come out with two decimals whatever was typed, so 3.5 becomes 3.50 and 5 becomes
    // 5.00. A missing side still keeps its comma, so each table row has three fields.
    EXPECT_EQ(trim_session_csv(a_session()),
              "date,2026-12-24\r\n"
              "flight_hours,3.50\r\n"
              "note,\"gusty, \"\"after\"\" the first\r\nwindy day\"\r\n"
              "tension_daN,5.00\r\n"
              "line,left,right\r\n"
              "A1,177.40,177.20\r\n"
              "A5,185.64,\r\n"
              "A1+A2,,98.00\r\n");
}

TEST(TrimFile, SessionReadsBackEqual) {
    const TrimFileRead read = read_trim_session(trim_session_csv(a_session()));
    // The assertion must stop the test here, since the lines below dereference the optional; the
    // reader's message says why there is no session.
    ASSERT_TRUE(read.session) << read.message;
    // This holds only because decimals compare by value: the tension was made from "5" and is read
    // back from "5.00".
    EXPECT_EQ(*read.session, a_session());
    EXPECT_EQ(read.session->note, "gusty, \"after\" the first\r\nwindy day");
    // Writing the session that was read gives the same bytes, so saving it again unchanged leaves
    // the same file.
    EXPECT_EQ(trim_session_csv(*read.session), trim_session_csv(a_session()));
}

TEST(TrimFile, SessionWithoutHoursOrTensionReadsBack) {
    // The four rows of the head are written even when they have no value. The reader needs them in
    // their order once a file begins with a date row, as the case "missing tension" below shows.
    TrimSession session;
    session.lines = {{"B6", d("124.10"), d("124.00")}};
    const std::string text = trim_session_csv(session);
    EXPECT_EQ(text, "date,\r\nflight_hours,\r\nnote,\r\ntension_daN,\r\nline,left,right\r\n"
                    "B6,124.10,124.00\r\n");
    const TrimFileRead read = read_trim_session(text);
    ASSERT_TRUE(read.session) << read.message;
    EXPECT_EQ(*read.session, session);
}

TEST(TrimFile, PlainMeasurementsAreASessionWithoutItsHead) {
    // The text also covers bare \n line ends, a number with one decimal, a number with none, and
    // an empty line at the end, which adds no measured line.
    const TrimFileRead read = read_trim_session("line,left,right\nA5,185.1,184.44\nB6,124,\n\n");
    ASSERT_TRUE(read.session) << read.message;
    EXPECT_EQ(read.session->date, "");
    EXPECT_FALSE(read.session->tension);
    ASSERT_EQ(read.session->lines.size(), 2u);
    EXPECT_EQ(read.session->lines[0], (MeasuredLine{"A5", d("185.10"), d("184.44")}));
    EXPECT_EQ(read.session->lines[1], (MeasuredLine{"B6", d("124"), std::nullopt}));
}

TEST(TrimFile, FaultsNameTheLineAndGiveNoSession) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "line 1: the file is empty; expected the header \"line,left,right\""},
        {"other header", "name,l,r\nA5,1,2\n",
         "line 1: expected \"date,VALUE\" or the header \"line,left,right\""},
        {"comma", "line,left,right\nA1,177.33,177.33\nA5,184,44,184.44\n",
         "line 3: expected 3 fields (line,left,right), found 4"},
        {"letters", "line,left,right\r\nA1,177.33,177.33\r\nA5,18x.44,184.44\r\n",
         "line 3: \"18x.44\" is not a number for A5 left (digits with a decimal point, at most "
         "two decimals)"},
        {"three decimals", "line,left,right\nA5,184.44,184.445\n",
         "line 2: \"184.445\" is not a number for A5 right (digits with a decimal point, at most "
         "two decimals)"},
        {"negative", "line,left,right\nA5,-184.44,184.44\n",
         "line 2: \"-184.44\" is not a number for A5 left (digits with a decimal point, at most "
         "two decimals)"},
        {"decimal comma", "line,left,right\nA5,\"184,44\",184.44\n",
         "line 2: \"184,44\" is not a number for A5 left (digits with a decimal point, at most "
         "two decimals)"},
        {"twice", "line,left,right\nA5,184.44,184.44\nB1,176.36,176.36\nA5,184.50,184.44\n",
         "line 4: \"A5\" is measured twice (first on line 2)"},
        {"no name", "line,left,right\n,184.44,184.44\n", "line 2: the line's name is empty"},
        {"open quote", "line,left,right\n\"A5,184.44,184.44\n",
         "line 2: a quoted field is not closed"},
        {"missing tension", "date,2026-12-24\nflight_hours,1\nnote,x\nline,left,right\n",
         "line 4: expected \"tension_daN,VALUE\""},
        {"hours", "date,2026-12-24\nflight_hours,three\nnote,\ntension_daN,5\nline,left,right\n",
         "line 2: \"three\" is not a number for the flight hours (digits with a decimal point, "
         "at most two decimals)"},
        {"no table", "date,2026-12-24\nflight_hours,1\nnote,\"two\nlines\"\ntension_daN,5\n",
         "line 5: expected the header \"line,left,right\""},
    };
    // The checks in the loop do not stop the test, so one run reports every failing case, each by
    // its name.
    for (const Case& c : cases) {
        const TrimFileRead read = read_trim_session(c.text);
        EXPECT_FALSE(read.session) << c.name;
        EXPECT_EQ(read.message, c.message) << c.name;
    }
}

TEST(TrimFile, ReportHasTheDeviationColumnsInCm) {
    TrimSession session;
    session.tension = d("5");
    session.lines = {{"A5", d("185.64"), d("184.44")}, {"B6", {}, d("124.00")}};
    // A deviation is measured minus design: A5 left gives 185.64 - 184.44 = 1.20, and B6 right
    // gives 124.00 - 124.08 = -0.08. B5 is in the design but was not measured, and still gets a
    // row. Left minus right needs both sides, so B6 leaves it empty. With the default bands 1.20
    // brings a suggestion and -0.08 brings none.
    const TrimTable table = trim_table(
        {{"A5", d("184.44")}, {"B5", d("143.58")}, {"B6", d("124.08")}}, session, TrimBands{});
    EXPECT_EQ(trim_report_csv(table),
              "line,design,left,right,left_deviation,right_deviation,left_right,suggestion\r\n"
              "A5,184.44,185.64,184.44,1.20,0.00,1.20,shorten A5 left by 1.20 cm (measured at 5 "
              "daN)\r\n"
              "B5,143.58,,,,,,\r\n"
              "B6,124.08,,124.00,,-0.08,,\r\n");
}

// A spreadsheet saves its CSV with a UTF-8 byte order mark before the first field; the file
// reads as without it, a session and a plain table alike, and its lines keep their numbers.
TEST(TrimFile, AByteOrderMarkBeforeTheFileIsPassedOver) {
    // A hex escape takes in every hex digit that follows it. The l of "line" ends it here, but a
    // text starting with "date" would be swallowed into the escape, so such a text must be joined
    // on as a separate literal or string.
    const TrimFileRead plain = read_trim_session("\xEF\xBB\xBFline,left,right\r\nA5,185.1,\r\n");
    ASSERT_TRUE(plain.session) << plain.message;
    ASSERT_EQ(plain.session->lines.size(), 1u);
    EXPECT_EQ(plain.session->lines[0], (MeasuredLine{"A5", d("185.10"), std::nullopt}));

    const TrimFileRead session = read_trim_session("\xEF\xBB\xBF" + trim_session_csv(a_session()));
    ASSERT_TRUE(session.session) << session.message;
    EXPECT_EQ(*session.session, a_session());

    EXPECT_EQ(read_trim_session("\xEF\xBB\xBFline,left,right\nA5,18x,\n").message,
              "line 2: \"18x\" is not a number for A5 left (digits with a decimal point, at most "
              "two decimals)");
    // Only at the very start: elsewhere the three bytes are part of a name.
    EXPECT_EQ(read_trim_session("\xEF\xBB\xBF\xEF\xBB\xBFline,left,right\n").message,
              "line 1: expected \"date,VALUE\" or the header \"line,left,right\"");
}

// A note, date or line name that a spreadsheet would run as a formula is written as text and
// read back as it was typed; the signed deviations of the report stay numbers.
TEST(TrimFile, WhatASpreadsheetWouldRunIsWrittenAsTextAndReadBackAsTyped) {
    // One apostrophe is put before the field and one is taken off on reading. A name that already
    // starts with an apostrophe, '+B6, therefore becomes ''+B6 and comes back whole. Only the
    // start of a field counts: the =after on the note's second line is left alone.
    TrimSession session;
    session.date = "=NOW()";
    session.note = "-tighter\r\n=after";
    session.lines = {{"@A5", d("185.64"), {}}, {"'+B6", {}, d("124")}};
    const std::string text = trim_session_csv(session);
    EXPECT_EQ(text, "date,'=NOW()\r\nflight_hours,\r\nnote,\"'-tighter\r\n=after\"\r\n"
                    "tension_daN,\r\nline,left,right\r\n'@A5,185.64,\r\n''+B6,,124.00\r\n");
    const TrimFileRead read = read_trim_session(text);
    ASSERT_TRUE(read.session) << read.message;
    EXPECT_EQ(*read.session, session);

    TrimSession short_b6;
    short_b6.lines = {{"B6", {}, d("124.00")}};
    EXPECT_EQ(trim_report_csv(trim_table({{"B6", d("124.08")}}, short_b6, TrimBands{})),
              "line,design,left,right,left_deviation,right_deviation,left_right,suggestion\r\n"
              "B6,124.08,,124.00,,-0.08,,\r\n");
}

TEST(TrimFile, LaterSessionsAreNumbered) {
    // Session 1 has the plain name, the same as when no number is given; suffixes start at -2.
    EXPECT_EQ(trim_file_name("kite.DIR5.txt", 1), "kite.DIR5.trim.csv");
    EXPECT_EQ(trim_file_name("kite.DIR5.txt", 2), "kite.DIR5.trim-2.csv");
    EXPECT_EQ(trim_file_name("/k/big one.DIR5.txt", 12), "/k/big one.DIR5.trim-12.csv");
    EXPECT_EQ(trim_file_name("kite", 3), "kite.DIR5.trim-3.csv");
}

class TrimFolder : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so no test sees another's files. A
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the name has to be a writable string and is
        // read again only after the call.
        std::string name = (std::filesystem::temp_directory_path() / "dir5_trim_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    // Removing the tree deletes symbolic links themselves and does not follow them, which matters
    // for the links one test makes.
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // next line can read it. Writing an existing name replaces its content.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::filesystem::path folder;
};

TEST_F(TrimFolder, TheSessionsOfOneKiteAreListedByNumber) {
    // The dimension file itself is never created in these tests; its path only supplies the folder
    // and the kite's name.
    const std::filesystem::path kite = folder / "kite.DIR5.txt";
    EXPECT_EQ(next_trim_number(kite), 1);
    EXPECT_TRUE(trim_sessions_beside(kite).empty());

    TrimSession first;
    first.date = "2026-06-01";
    first.flight_hours = d("2");
    first.lines = {{"A5", d("184.50"), d("184.40")}};
    TrimSession later = first;
    later.date = "2026-08-15";
    later.flight_hours = d("11.5");
    // The files are written out of order, and 10 is among them because as text "-10" sorts before
    // "-2"; the list has to go by number.
    write("kite.DIR5.trim.csv", trim_session_csv(first));
    write("kite.DIR5.trim-10.csv", trim_session_csv(later));
    write("kite.DIR5.trim-2.csv", "line,left,right\nA5,184.44,\n");
    write("kite.DIR5.trim-3.csv", "not a session\n");
    // Not sessions of this kite.
    write("kite.DIR5.trim-02.csv", trim_session_csv(first));
    // Each number has exactly one name. Number 1 is the name without a suffix, so -1 is not
    // listed, and neither is -02, with its leading zero.
    write("kite.DIR5.trim-1.csv", trim_session_csv(first));
    write("kite.DIR5.trim-x.csv", trim_session_csv(first));
    write("other.DIR5.trim.csv", trim_session_csv(first));
    write("kite.DIR5.trim.csv.bak", trim_session_csv(first));

    const std::vector<TrimSessionFile> found = trim_sessions_beside(kite);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].path, folder / "kite.DIR5.trim.csv");
    EXPECT_EQ(found[0].number, 1);
    ASSERT_TRUE(found[0].read.session);
    EXPECT_EQ(*found[0].read.session, first);
    EXPECT_EQ(found[1].number, 2);
    ASSERT_TRUE(found[1].read.session);
    EXPECT_EQ(found[1].read.session->date, "");
    EXPECT_EQ(found[2].number, 3);
    // A file that cannot be understood keeps its place in the list, with a message instead of a
    // session. The path is put before the reader's own message.
    EXPECT_FALSE(found[2].read.session);
    EXPECT_EQ(found[2].read.message,
              "the trim file " + (folder / "kite.DIR5.trim-3.csv").string() +
                  ", line 1: expected \"date,VALUE\" or the header \"line,left,right\"");
    EXPECT_EQ(found[3].number, 10);
    ASSERT_TRUE(found[3].read.session);
    EXPECT_EQ(found[3].read.session->date, "2026-08-15");
    // The next number is one past the highest, 10 + 1; the gap from 4 to 9 is not filled.
    EXPECT_EQ(next_trim_number(kite), 11);
}

// A FIFO under a session's name beside the kite is refused at once: nothing waits for a
// writer, neither the list of sessions nor the reading of that one name.
TEST_F(TrimFolder, AFifoUnderASessionsNameIsRefusedNotWaitedOn) {
    const std::filesystem::path kite = folder / "kite.DIR5.txt";
    const std::filesystem::path fifo = folder / "kite.DIR5.trim.csv";
    // Opening a FIFO for reading normally blocks until a writer opens it, so if the check for a
    // regular file were lost, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const TrimFileRead read = read_trim_file(fifo);
    EXPECT_FALSE(read.session);
    EXPECT_EQ(read.message, "the trim file " + fifo.string() +
                                " cannot be read: it is not a regular file but a FIFO");
    const std::vector<TrimSessionFile> found = trim_sessions_beside(kite);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].read.session);
    EXPECT_EQ(found[0].read.message, read.message);
}

TEST_F(TrimFolder, AFolderUnderASessionsNameCannotBeRead) {
    const std::filesystem::path inside = folder / "kite.DIR5.trim-2.csv";
    std::filesystem::create_directory(inside);
    EXPECT_EQ(read_trim_file(inside).message,
              "the trim file " + inside.string() + " cannot be read: it is a folder");
}

TEST_F(TrimFolder, AFolderThatCannotBeReadHasNoSessions) {
    // A missing folder counts as one without sessions: the list is empty, nothing is thrown, and
    // numbering starts at 1.
    EXPECT_TRUE(trim_sessions_beside(folder / "gone" / "kite.DIR5.txt").empty());
    EXPECT_EQ(next_trim_number(folder / "gone" / "kite.DIR5.txt"), 1);
}

// The numbers go on past any width: the session after -999999 is -1000000, listed after it,
// and the one after that -1000001.
TEST_F(TrimFolder, TheNextSessionIsOnePastTheHighestWhateverItsWidth) {
    const std::filesystem::path kite = folder / "kite.DIR5.txt";
    write("kite.DIR5.trim-999999.csv", "line,left,right\nA5,184.44,\n");
    EXPECT_EQ(next_trim_number(kite), 1000000);
    EXPECT_EQ(trim_file_name("kite.DIR5.txt", 1000000), "kite.DIR5.trim-1000000.csv");
    write("kite.DIR5.trim-1000000.csv", "line,left,right\nA5,184.50,\n");
    // Written last and lowest, 99 must still be listed first; in text order 1000000 would come
    // before it.
    write("kite.DIR5.trim-99.csv", "line,left,right\nA5,184.60,\n");
    const std::vector<TrimSessionFile> found = trim_sessions_beside(kite);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].number, 99);
    EXPECT_EQ(found[1].number, 999999);
    EXPECT_EQ(found[2].number, 1000000);
    EXPECT_EQ(found[2].path, folder / "kite.DIR5.trim-1000000.csv");
    ASSERT_TRUE(found[2].read.session);
    EXPECT_EQ(next_trim_number(kite), 1000001);

    // The widest number a session has, and the one beyond it, which is no session of this kite.
    write("kite.DIR5.trim-123456789012345678.csv", "line,left,right\n");
    // The name with 18 digits is counted and the one with 19 is not, so the list grows from three
    // to four and the next number follows the 18-digit one.
    write("kite.DIR5.trim-1234567890123456789.csv", "line,left,right\n");
    EXPECT_EQ(trim_sessions_beside(kite).size(), 4u);
    EXPECT_EQ(next_trim_number(kite), 123456789012345679);
}

// A new session's file is made where nothing of its name is, so that a save writes over no
// other session: past a folder or a link under the next name, and not again once it is made.
TEST_F(TrimFolder, ANewSessionTakesANameNothingHas) {
    const std::filesystem::path kite = folder / "kite.DIR5.txt";
    // Claiming creates the file, empty, and its presence is what keeps the name from being given
    // out again.
    ClaimedTrimFile claim = claim_next_trim_file(kite);
    EXPECT_EQ(claim.message, "");
    EXPECT_EQ(claim.path, folder / "kite.DIR5.trim.csv");
    EXPECT_EQ(std::filesystem::file_size(claim.path), 0u);

    write("kite.DIR5.trim-7.csv", "line,left,right\n");
    // The link points at nothing, so a check that follows links would report the name as free. The
    // link and the folder both count as taken, which makes the next number 10 and not 8.
    std::filesystem::create_symlink(folder / "elsewhere.csv", folder / "kite.DIR5.trim-8.csv");
    std::filesystem::create_directory(folder / "kite.DIR5.trim-9.csv");
    EXPECT_EQ(next_trim_number(kite), 10);
    // The unlisted name with a leading zero is another file, and no obstacle.
    write("kite.DIR5.trim-010.csv", "line,left,right\n");
    // With a dangling link on 10 as well, the claim must move on to 11. That nowhere.csv does not
    // exist afterwards shows that the new file was not created through the link.
    std::filesystem::create_symlink(folder / "nowhere.csv", folder / "kite.DIR5.trim-10.csv");
    claim = claim_next_trim_file(kite);
    EXPECT_EQ(claim.message, "");
    EXPECT_EQ(claim.path, folder / "kite.DIR5.trim-11.csv");
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.csv"));
    // The previous claim left its empty file at 11, so the same call now gives 12.
    EXPECT_EQ(claim_next_trim_file(kite).path, folder / "kite.DIR5.trim-12.csv");
    std::ifstream kept(folder / "kite.DIR5.trim-7.csv", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "line,left,right\n");

    // After the last number there is none to take.
    write("kite.DIR5.trim-999999999999999999.csv", "line,left,right\n");
    // One more than eighteen nines would need 19 digits, which is no session number, so the claim
    // gives an empty path and a message naming the last file.
    claim = claim_next_trim_file(kite);
    EXPECT_TRUE(claim.path.empty());
    EXPECT_EQ(claim.message, "the session cannot be numbered: the file " +
                                 (folder / "kite.DIR5.trim-999999999999999999.csv").string() +
                                 " is the last session of this kite");

    // A folder that cannot be written to is named.
    EXPECT_EQ(claim_next_trim_file(folder / "gone" / "kite.DIR5.txt").message,
              "the file " + (folder / "gone" / "kite.DIR5.trim.csv").string() +
                  " could not be saved: No such file or directory");
}

} // namespace
} // namespace dir5
