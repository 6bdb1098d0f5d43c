// The import of dimension files: the round trip, every line error, the fatal ends that put the
// design back, the files refused before reading, and read_dimension_line on its own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "files/dimension_reader.h"
#include "files/dimension_writer.h"
#include "files/shown_text.h"
#include "tests/files/file_helpers.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::line_of;
using testing::lines_of;
using testing::RecordingSink;
using testing::StartedDesign;
using testing::with_line;

using Messages = std::vector<std::string>;

// Makes texts written under the two separators comparable. Both sides of a comparison have to go
// through it, since a comma outside a number is turned into a point too.
std::string dotted(std::string text) {
    for (char& c : text) {
        c = c == ',' ? '.' : c;
    }
    return text;
}

// A design that differs from the start-up one in every part an import writes, so that a
// half-done import cannot pass for an untouched design.
void edit_away_from_start_up(StartedDesign& d) {
    // The size comes first because a new size scales the bridle lines: typed after it, the 250.00
    // of A7 stays 250.00, where typed before it would be scaled by 200/150.
    d.type(FieldId::A, "200.00");
    d.type(A_length_id(6), "250.00");
    d.design.validate(A_length_id(6));
    // Ids count from 0, so these are the boxes of A7, which becomes a brake line, and of B6, which
    // stops being one.
    d.design.set_check(Check_brake_A_id(6), 1);
    d.design.set_check(Check_brake_B_id(5), 0);
}

// The parameter is the separator of the design. Most tests also take the start-up file in it, but
// lines put in with a point stay so, which gives a comma design a file that mixes both.
class ImportTest : public ::testing::TestWithParam<char> {};

// GoogleTest takes only letters, digits and underscores in a test name, so the separators are
// spelled out.
INSTANTIATE_TEST_SUITE_P(Separators, ImportTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

// The design after importing its own export: the same, except that the spacings, 0 since the
// start-up, become the reference values a failing spacing line of a later import falls back to.
DesignState reimported(DesignState state) {
    // The two numbers are those of the start-up file's spacing lines, 28 and 29. The state is
    // taken by value, so the design it came from keeps its 0.
    state.planform.ref_A_A = 12.5;
    state.planform.ref_B_B = 25;
    return state;
}

TEST_P(ImportTest, ItsOwnExportLeavesTheStartUpDesignAsItIs) {
    StartedDesign d(GetParam());
    // Taken before the import, which changes this same design; only the two spacing references are
    // allowed to differ afterwards.
    const DesignState before = reimported(d.design.state());
    RecordingSink sink;
    ImportResult result =
        import_dimension_text(dimension_file_text(d.design.state()), d.design, sink);
    EXPECT_TRUE(result.clean());
    EXPECT_EQ(sink.shown, Messages{});
    EXPECT_EQ(d.design.state(), before);
    // Comparing states alone would not notice a value that is read and held wrongly in the same
    // way, so the export is also held against the expected text of the file.
    EXPECT_EQ(dimension_file_text(d.design.state()), testing::startup_file(GetParam()));
}

// Written under one separator, read under either: the same design, without a message.
TEST(ImportRoundTripTest, AnExportedDesignIsReadBackUnderEitherSeparator) {
    for (char written : {'.', ','}) {
        for (char read : {'.', ','}) {
            StartedDesign source(written);
            edit_away_from_start_up(source);
            // Box 0 belongs to A1, whose flag the user cannot change. Set through the model, it
            // puts a 1 into that row of the file and shows that the flag survives the trip too.
            source.design.set_check(Check_brake_A_id(0), 1);
            std::string file = dimension_file_text(source.design.state());

            StartedDesign target(read);
            RecordingSink sink;
            ImportResult result = import_dimension_text(file, target.design, sink);
            EXPECT_TRUE(result.clean()) << written << read;
            EXPECT_EQ(sink.shown, Messages{});
            const DesignState& a = source.design.state();
            const DesignState& b = target.design.state();
            // The loop goes through the ids as numbers, so it relies on FieldId having no gaps up
            // to B_length5. An id placed after B_length5 is not compared here.
            for (int id = 0; id <= static_cast<int>(FieldId::B_length5); ++id) {
                FieldId f = static_cast<FieldId>(id);
                // The target keeps its own separator whatever the file was written in, so 200.00
                // and 200,00 have to count as the same text.
                EXPECT_EQ(dotted(b.field(f).text), dotted(a.field(f).text)) << id;
            }
            EXPECT_EQ(b.bridles.Check_brake_A, a.bridles.Check_brake_A);
            EXPECT_EQ(b.bridles.Check_brake_B, a.bridles.Check_brake_B);
            // The standard lengths are compared as stored numbers, without tolerance, and not only
            // as the two decimals a field shows.
            EXPECT_EQ(b.bridles.A_std, a.bridles.A_std);
            EXPECT_EQ(b.bridles.B_std, a.bridles.B_std);
            // What the file carries comes out of the second design unchanged.
            std::vector<std::string> again = lines_of(dimension_file_text(b));
            std::vector<std::string> original = lines_of(file);
            for (std::size_t k = 0; k < 51; ++k) {
                EXPECT_EQ(dotted(again[k]), dotted(original[k])) << "line " << k + 1;
            }
        }
    }
}

TEST_P(ImportTest, TheFileRebasesTheDesignOnItsOwnSize) {
    StartedDesign source(GetParam());
    // Twice the start-up size doubles the exported values: B 75 to 150, the A_A spacing 12.5 to
    // 25, A1 177.33 to 354.66. These must become the reference values of the importing design,
    // whose own were those of size 150.
    source.type(FieldId::A, "300.00");
    std::string file = dimension_file_text(source.design.state());

    StartedDesign d(GetParam());
    RecordingSink sink;
    EXPECT_TRUE(import_dimension_text(file, d.design, sink).clean());
    const DesignState& s = d.design.state();
    EXPECT_DOUBLE_EQ(s.planform.ref_A, 300);
    EXPECT_DOUBLE_EQ(s.planform.ref_B, 150);
    EXPECT_DOUBLE_EQ(s.planform.ref_A_A, 25);
    EXPECT_DOUBLE_EQ(s.bridles.A_rel[0], 354.66);
    // The primaries are the start-up ones at the file's size, and they too are expressed at
    // the new reference size.
    EXPECT_EQ(d.text(FieldId::A_pri), d.local("195.66"));
    EXPECT_EQ(d.text(FieldId::B_pri), d.local("195.66"));
    // Emptying A now restores the file's size, and a new size scales the imported design.
    d.type(FieldId::A, "");
    EXPECT_EQ(d.text(FieldId::A), d.local("300.00"));
    // Half the new reference size halves everything again: 300 to 150 for B gives 75.00 once more,
    // 354.66 gives 177.33 and 195.66 gives 97.83. References left at the old size of 150 would not
    // scale the doubled values down.
    d.type(FieldId::A, "150.00");
    EXPECT_EQ(d.text(FieldId::B), d.local("75.00"));
    EXPECT_EQ(d.text(A_length_id(0)), d.local("177.33"));
    EXPECT_EQ(d.text(FieldId::A_pri), d.local("97.83"));
    EXPECT_EQ(d.text(FieldId::B_pri), d.local("97.83"));
}

// Designs a builder may have on screen when a file is imported, each away from the start-up
// design in its own way.
struct EarlierDesign {
    // Used in the failure message, to tell which of the earlier designs left a trace.
    const char* name;
    // A plain function pointer, so the table can hold a named function as well as lambdas, but
    // only lambdas that capture nothing.
    void (*make)(StartedDesign&);
};

const EarlierDesign earlier_designs[] = {
    {"StartUp", [](StartedDesign&) {}},
    {"Resized", [](StartedDesign& d) { d.type(FieldId::A, "300.00"); }},
    {"Edited", edit_away_from_start_up},
    {"AfterAnotherImport",
     [](StartedDesign& d) {
         std::string file = testing::startup_file(d.design.separator());
         file = with_line(file, 8, d.local("A =\t123.45"));
         file = with_line(file, 11, d.local("D =\t90.00"));
         RecordingSink sink;
         EXPECT_TRUE(import_dimension_text(file, d.design, sink).clean());
     }},
    {"CascadeWithTypedPrimaries",
     [](StartedDesign& d) {
         // The size is set before the primaries because a new size scales them: typed last, they
         // are 120.00 and 60.00 when the file arrives.
         d.type(FieldId::A, "200.00");
         d.design.select_bridling(1);
         d.design.paint();
         d.type(FieldId::A_pri, "120.00");
         d.type(FieldId::B_pri, "60.00");
     }},
    {"OtherHandleAndToggles",
     [](StartedDesign& d) {
         // None of these three is in the file, so they have to outlast the import.
         // take_settings_of gives them to the design that serves as the comparison.
         d.type(FieldId::handle0, "31.00");
         d.design.set_check(CheckId::Check_show_B, 1);
         d.design.set_check(CheckId::show_lines, 0);
     }},
};

// The start-up design, a resized one, one of another shape, and one with other brakes and a
// line too short to reach its point.
std::vector<std::pair<const char*, std::string>> files_to_import(char separator) {
    StartedDesign d(separator);
    // Exported before the size is typed into the same design, otherwise this would be the resized
    // file as well.
    std::string start_up = dimension_file_text(d.design.state());
    d.type(FieldId::A, "300.00");
    std::string resized = dimension_file_text(d.design.state());
    // Only the text is changed: A and D get new values while the other lines keep theirs, so the
    // proportions differ from the start-up ones. Typing A into a design would have scaled the rest
    // along with it.
    std::string shaped = with_line(start_up, 8, d.local("A =\t210.50"));
    shaped = with_line(shaped, 11, d.local("D =\t120.00"));
    StartedDesign braked(separator);
    braked.design.set_check(Check_brake_A_id(6), 1);
    // A12 fits from 156.58 in the start-up design, so 100.00 is too short. Such a length still has
    // to be exported and read back as it is.
    braked.type(A_length_id(11), "100.00");
    braked.design.validate(A_length_id(11));
    return {{"StartUp", start_up},
            {"Resized", resized},
            {"OtherShape", shaped},
            {"BrakedWithARedLine", dimension_file_text(braked.design.state())}};
}

// The file holds neither the mode, nor the display toggles, nor the handle: they stay as the
// user set them. A start-up design given the same three shows what the import alone makes.
void take_settings_of(StartedDesign& d, const DesignState& earlier) {
    // The text is handed over as the earlier design shows it, with its separator, so both designs
    // must have been started with the same one.
    d.design.set_text(FieldId::handle0, earlier.bridles.handle[0].text);
    d.design.set_check(CheckId::Check_show_A, earlier.Check_show_A.value);
    d.design.set_check(CheckId::Check_show_B, earlier.Check_show_B.value);
    d.design.set_check(CheckId::show_lines, earlier.show_lines.value);
    // A started design is in standard bridling, so only the cascade mode has to be selected.
    if (!earlier.bridles.standard()) {
        d.design.select_bridling(1);
        d.design.paint();
    }
}

TEST_P(ImportTest, OneFileGivesOneDesignWhateverCameBefore) {
    for (const auto& [file_name, file] : files_to_import(GetParam())) {
        // Four files over six earlier designs make 24 pairs under each separator, each pair with
        // two designs of its own, so no pair can influence the next.
        for (const EarlierDesign& earlier : earlier_designs) {
            StartedDesign d(GetParam());
            earlier.make(d);
            StartedDesign fresh(GetParam());
            // The settings are read before either import runs, from the design as its user left
            // it.
            take_settings_of(fresh, d.design.state());
            RecordingSink sink;
            ASSERT_TRUE(import_dimension_text(file, d.design, sink).clean());
            ASSERT_TRUE(import_dimension_text(file, fresh.design, sink).clean());
            // The whole states are compared, hidden reference and stored values included. A
            // leftover that no field shows yet would otherwise come out only at the next change of
            // size.
            EXPECT_EQ(d.design.state(), fresh.design.state())
                << file_name << " over " << earlier.name;
        }
    }
}

TEST_P(ImportTest, SurfaceFollowsTheImportedPlanform) {
    StartedDesign d(GetParam());
    std::string file = testing::startup_file(GetParam());
    // Written with a point under both separators: each number is read by itself, so a file may mix
    // the two, and the field shows the value in the design's own separator.
    file = with_line(file, 9, "B =\t80.00");
    file = with_line(file, 11, "D =\t110.00");
    RecordingSink sink;
    EXPECT_TRUE(import_dimension_text(file, d.design, sink).clean());
    EXPECT_EQ(d.text(FieldId::B), d.local("80.00"));
    EXPECT_EQ(d.text(FieldId::surface), d.local("2.85")); // (80 + 110) x 150 / 10000
    // A new size takes it from B and D again, and D is no longer C.
    d.type(FieldId::A, "300.00");
    EXPECT_EQ(d.text(FieldId::surface), d.local("11.40")); // (160 + 220) x 300 / 10000
}

TEST_P(ImportTest, ReferenceValuesKeepTheirFullPrecision) {
    StartedDesign d(GetParam());
    std::string file = with_line(testing::startup_file(GetParam()), 10, "C =\t106.0749");
    RecordingSink sink;
    EXPECT_TRUE(import_dimension_text(file, d.design, sink).clean());
    EXPECT_EQ(d.text(FieldId::C), d.local("106.07"));
    // The field is rounded to two decimals but the reference is not. At twice the size 106.0749
    // gives 212.15, while the shown 106.07 would give 212.14.
    EXPECT_DOUBLE_EQ(d.design.state().planform.ref_C, 106.0749);
}

TEST_P(ImportTest, LineErrorsKeepTheValueInForceAndGoOn) {
    StartedDesign d(GetParam());
    // A2 and A6 get lengths that differ from those in the file, 184.83 and 184.40, so that the
    // checks below can tell a length that was kept from one that was read.
    d.type(A_length_id(1), "190.00");
    d.type(A_length_id(5), "191.00");
    std::string file = testing::startup_file(GetParam());
    file = with_line(file, 9, "B = 75.00");
    file = with_line(file, 10, "C =\tabc");
    file = with_line(file, 28, "X_A spacing =\t12.50");
    file = with_line(file, 33, "A1 =\t177.33\t brake line = \t1");
    file = with_line(file, 34, "A2 = 184.83  brake line =  0");
    file = with_line(file, 38, "A6 =\t184.40\t brake line = \t2");
    file = with_line(file, 39, "A7 =\t180.00\t brake line = ");
    file = with_line(file, 50, "B5 =\t143.58\t brake line = \t0");
    RecordingSink sink;
    ImportResult result = import_dimension_text(file, d.design, sink);
    EXPECT_EQ(result.outcome, ImportOutcome::complete);
    EXPECT_EQ(result.messages, 5);
    EXPECT_EQ(sink.shown, (Messages{"error line 9 : expected TAB between fields",
                                    "error line 10 : expected numeric value",
                                    "error line 28 : expected A = string",
                                    "error line 38 : expected  0 or 1 for brake value",
                                    "error line 39 : expected  TAB between fields"}));
    // A failing planform line shows the reference value in force as a plain number.
    EXPECT_EQ(d.text(FieldId::B), "75");
    EXPECT_EQ(d.text(FieldId::C), d.local("106.07"));
    EXPECT_EQ(d.text(FieldId::A_A), "0");
    // A row written with spaces is passed over; a wrong flag keeps the flag, not the length.
    EXPECT_EQ(d.text(A_length_id(1)), d.local("190.00"));
    EXPECT_EQ(d.text(A_length_id(5)), d.local("184.40"));
    EXPECT_EQ(d.text(A_length_id(6)), d.local("180.00"));
    // A flag from the file applies also where the user cannot change it.
    EXPECT_EQ(d.design.state().bridles.Check_brake_A[0].value, 1);
    EXPECT_EQ(d.design.state().bridles.Check_brake_B[4].value, 0);
}

TEST_P(ImportTest, CascadeBridlingKeepsTheFileStandardLengthsAside) {
    StartedDesign d(GetParam());
    // Selected before the import, so that the A fields show secondaries while the file brings
    // standard lengths.
    d.design.select_bridling(1);
    d.design.paint();
    std::string file =
        with_line(testing::startup_file(GetParam()), 35, "A3 =\t190.00\t brake line = \t0");
    RecordingSink sink;
    EXPECT_TRUE(import_dimension_text(file, d.design, sink).clean());
    EXPECT_FALSE(d.design.state().bridles.standard());
    // The length goes into the stored standard row, index 2 for A3, and comes into the field once
    // standard bridling is selected again.
    EXPECT_DOUBLE_EQ(d.design.state().bridles.A_std[2], 190);
    EXPECT_NE(d.text(A_length_id(2)), d.local("190.00")); // a secondary is shown
    d.design.select_bridling(0);
    EXPECT_EQ(d.text(A_length_id(2)), d.local("190.00"));
}

TEST_P(ImportTest, LinesMayEndWithLFAlone) {
    StartedDesign d(GetParam());
    const DesignState before = reimported(d.design.state());
    // Taking the file apart and joining it with a bare LF changes every line end and nothing else,
    // so the outcome must equal that of the ordinary file.
    std::string file = testing::join(lines_of(testing::startup_file(GetParam())), "\n");
    RecordingSink sink;
    EXPECT_TRUE(import_dimension_text(file, d.design, sink).clean());
    EXPECT_EQ(d.design.state(), before);
}

// Files that differ from the start-up export in a few lines, and what the import says.
struct BadFileCase {
    // Also becomes part of the test's name, so it may hold only letters and digits and must not
    // occur twice in the table.
    const char* name;
    // Numbers count from 1, as in the messages. The replacements are made before the file is cut,
    // so a number may lie beyond what is kept, but not beyond the end of the start-up file.
    std::vector<std::pair<int, std::string>> lines; // line number, new text
    // The cases are initialised by position, so each has to write this number out to reach the
    // outcome behind it, even where nothing is cut.
    int keep = 75;                                  // the file is cut after this many lines
    ImportOutcome outcome;
    // In the order they are shown. An empty list means the import must not say a word.
    Messages messages;
};

// GoogleTest finds this through the namespace of the type and prints a failing case by its name;
// without it the parameter would appear as a dump of its bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

// Has to stand before the table: objects at namespace scope are initialised in the order of their
// definition within a file, and the table builds its rows from this string.
const std::string bridle_tail = "\t brake line = \t0";

// A failing planform or spacing line costs its value and the import goes on, unless the number is
// too large. A bridle row is stricter: a wrong letter or an unusable length ends the import, while
// a missing TAB does not. A flag of 2 is passed with a message, but an empty flag or one in
// letters is fatal. The limit on size is that of a field: 9999999999.99 is taken, 10000000000 is
// not.
const BadFileCase bad_files[] = {
    {"HeaderWithTrailingSpace",
     {{1, "Reda ZevoVove DIR5 dimension file "}},
     75,
     ImportOutcome::refused,
     {"error line 1 : expected Reda ZevoVove DIR5 dimension file"}},
    {"HeaderInOtherCase",
     {{1, "reda zevovove dir5 dimension file"}},
     75,
     ImportOutcome::refused,
     {"error line 1 : expected Reda ZevoVove DIR5 dimension file"}},
    {"EmptyFile", {}, 0, ImportOutcome::stopped, {"error line 1 : unexpected end of file"}},
    {"HeaderOnly", {}, 1, ImportOutcome::stopped, {"error line 2 : unexpected end of file"}},
    {"EndsInThePlanform",
     {},
     20,
     ImportOutcome::stopped,
     {"error line 21 : unexpected end of file"}},
    {"EndsInTheARow", {}, 39, ImportOutcome::stopped, {"error line 40 : unexpected end of file"}},
    {"EndsBeforeTheLastBRow",
     {},
     50,
     ImportOutcome::stopped,
     {"error line 51 : unexpected end of file"}},
    {"EndsAfterTheLastBRow", {}, 51, ImportOutcome::complete, {}},
    {"CascadeSectionIsNotRead", {{56, "garbage"}, {75, ""}}, 75, ImportOutcome::complete, {}},
    {"WrongPlanformLetter",
     {{8, "X =\t150.00"}},
     75,
     ImportOutcome::complete,
     {"error line 8 : expected A = string"}},
    {"PlanformWithoutTab",
     {{9, "B = 75.00"}},
     75,
     ImportOutcome::complete,
     {"error line 9 : expected TAB between fields"}},
    {"PlanformNotANumber",
     {{10, "C =\t1O6.07"}},
     75,
     ImportOutcome::complete,
     {"error line 10 : expected numeric value"}},
    {"PlanformNegative",
     {{11, "D =\t-106.07"}},
     75,
     ImportOutcome::complete,
     {"error line 11 : expected positive value"}},
    {"PlanformZero",
     {{12, "E =\t0"}},
     75,
     ImportOutcome::complete,
     {"error line 12 : expected positive value"}},
    {"PlanformWithAFurtherField",
     {{13, "F =\t150.00\t"}},
     75,
     ImportOutcome::complete,
     {"error line 13 : expected numeric value"}},
    {"PlanformWithBothSeparators",
     {{14, "G =\t1.114,81"}},
     75,
     ImportOutcome::complete,
     {"error line 14 : expected numeric value"}},
    {"PlanformWithTheOtherSeparator",
     {{15, "H =\t13,05"}, {16, "I =\t93.02"}},
     75,
     ImportOutcome::complete,
     {}},
    {"PlanformWithALoneCR",
     {{16, "I =\t93.02\r"}},
     75,
     ImportOutcome::complete,
     {"error line 16 : expected numeric value"}},
    {"PlanformTooLarge",
     {{21, "T =\t1" + std::string(30, '0')}},
     75,
     ImportOutcome::stopped,
     {"error line 21 : number too large"}},
    {"PlanformOfElevenDigits",
     {{21, "T =\t12345678901"}},
     75,
     ImportOutcome::stopped,
     {"error line 21 : number too large"}},
    {"SizeThatShowsAsZero",
     {{8, "A =\t0.004"}},
     75,
     ImportOutcome::complete,
     {"error line 8 : expected positive value (0.004 is 0.00 with two decimals)"}},
    {"WrongSpacingLetter",
     {{28, "B_B spacing =\t12.50"}},
     75,
     ImportOutcome::complete,
     {"error line 28 : expected A = string"}},
    {"SpacingWithoutTab",
     {{29, "B_B spacing = 25.00"}},
     75,
     ImportOutcome::complete,
     {"error line 29 : expected TAB between fields"}},
    {"WrongALetter",
     {{33, "X1 =\t177.33" + bridle_tail}},
     75,
     ImportOutcome::stopped,
     {"error line 33 : expected A = string"}},
    {"WrongBLetter",
     {{46, "A1 =\t176.36" + bridle_tail}},
     75,
     ImportOutcome::stopped,
     {"error line 46 : expected B = string"}},
    {"BridleWithSpaces", {{34, "A2 = 184.83  brake line =  0"}}, 75, ImportOutcome::complete, {}},
    {"BridleWithoutSecondTab",
     {{35, "A3 =\t184.68"}},
     75,
     ImportOutcome::complete,
     {"error line 35 : expected  TAB between fields"}},
    {"BridleWithoutThirdTab",
     {{36, "A4 =\t184.53\t brake line = "}},
     75,
     ImportOutcome::complete,
     {"error line 36 : expected  TAB between fields"}},
    {"BridleOfZeroLength",
     {{37, "A5 =\t0.00" + bridle_tail}},
     75,
     ImportOutcome::stopped,
     {"error line 37 : expected positive value"}},
    {"BadB3Length",
     {{48, "B3 =\t166.8x" + bridle_tail}},
     75,
     ImportOutcome::stopped,
     {"error line 48 : expected numeric value"}},
    {"BridleTooLong",
     {{49, "B4 =\t1" + std::string(27, '0') + bridle_tail}},
     75,
     ImportOutcome::stopped,
     {"error line 49 : number too large"}},
    {"BridleAsLongAsAFieldHolds",
     {{36, "A4 =\t9999999999.99" + bridle_tail}},
     75,
     ImportOutcome::complete,
     {}},
    {"BridleOfElevenDigits",
     {{36, "A4 =\t10000000000" + bridle_tail}},
     75,
     ImportOutcome::stopped,
     {"error line 36 : number too large"}},
    {"BrakeFlagOutOfRange",
     {{38, "A6 =\t184.40\t brake line = \t2"}},
     75,
     ImportOutcome::complete,
     {"error line 38 : expected  0 or 1 for brake value"}},
    {"BrakeFlagWrittenAsDecimal",
     {{41, "A9 =\t181.23\t brake line = \t1,00"}},
     75,
     ImportOutcome::complete,
     {}},
    {"BrakeFlagEmpty",
     {{39, "A7 =\t184.38\t brake line = \t"}},
     75,
     ImportOutcome::stopped,
     {"error line 39 : expected  0 or 1 for brake value"}},
    {"BrakeFlagInLetters",
     {{40, "A8 =\t183.53\t brake line = \tyes"}},
     75,
     ImportOutcome::stopped,
     {"error line 40 : expected  0 or 1 for brake value"}},
    // Line errors are shown as they come; a fatal line after them still puts everything back.
    {"LineErrorsThenAFatalLine",
     {{9, "B = 75.00"}, {35, "A3 =\t184.68"}, {51, "B6 =\t-1" + bridle_tail}},
     75,
     ImportOutcome::stopped,
     {"error line 9 : expected TAB between fields", "error line 35 : expected  TAB between fields",
      "error line 51 : expected positive value"}},
};

// Each file is run in a design of either separator, as a test of its own, so one failing case does
// not hide the others.
class BadFileTest : public ::testing::TestWithParam<std::tuple<BadFileCase, char>> {};

TEST_P(BadFileTest, ShowsTheMessagesAndEndsAsListed) {
    const auto& [c, separator] = GetParam();
    std::vector<std::string> lines = lines_of(testing::startup_file(separator));
    for (const auto& [n, text] : c.lines) {
        // Indexing does not check its range, hence the replacement before the resize: with the
        // lines already cut, the number of a dropped line would write past the end.
        lines[static_cast<std::size_t>(n - 1)] = text;
    }
    lines.resize(static_cast<std::size_t>(c.keep));
    std::string file = testing::join(lines);

    StartedDesign d(separator);
    // The files are close to the start-up design, so over an untouched one a stopped import that
    // had kept its values could look like one that put everything back.
    edit_away_from_start_up(d);
    const DesignState before = d.design.state();
    // A copy, because the import draws on the same surface and the comparison needs the lines as
    // they were before it.
    const std::vector<testing::RecordedLine> drawn = d.surface.lines;
    RecordingSink sink;
    ImportResult result = import_dimension_text(file, d.design, sink);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(sink.shown, c.messages);
    EXPECT_EQ(result.messages, static_cast<int>(c.messages.size()));
    if (c.outcome == ImportOutcome::complete) {
        EXPECT_EQ(d.text(FieldId::A), d.local("150.00"));
        EXPECT_DOUBLE_EQ(d.design.state().bridles.A_rel[6], 184.38);
    } else {
        // Every field, box, stored and reference value as before, and the plot drawn again.
        EXPECT_EQ(d.design.state(), before);
        EXPECT_EQ(d.surface.lines, drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Combine(::testing::ValuesIn(bad_files),
                                            ::testing::Values('.', ',')),
                         [](const auto& info) {
                             // The separator has to be part of the name, or the two runs of one
                             // file would carry the same name, which GoogleTest does not accept.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == '.' ? "_point" : "_comma");
                         });

// Files turned away before a single value is read.
struct RefusedCase {
    const char* name;
    std::string file;
    // The accepted cases sit exactly at a limit, next to a refused one that is a single byte or
    // character beyond it.
    const char* message; // none: the file is accepted
};

// Fills the start-up file up to exactly the given number of bytes. The filling follows the last
// line read for values, so it can only matter through its size. A size below that of the start-up
// file returns that file unchanged.
std::string padded_to(std::size_t size) {
    std::string file = testing::startup_file('.');
    while (file.size() < size) {
        // Lines of at most 100 bytes, line end included, stay far below the limit on line length,
        // so only the file size is tested. With 250 bytes missing, two lines of 100 and one of 50
        // are added; a single missing byte has no room for a line end and becomes one x.
        std::size_t line = std::min<std::size_t>(size - file.size(), 100);
        file += line >= 2 ? std::string(line - 2, 'x') + "\r\n" : std::string(line, 'x');
    }
    return file;
}

std::vector<RefusedCase> refused_files() {
    std::string startup = testing::startup_file('.');
    std::string nul = with_line(startup, 8, "A =\t150.00");
    nul[nul.find("150.00")] = '\0';
    return {
        {"JustUnderTheSizeLimit", padded_to(max_dimension_file_size), nullptr},
        {"LargerThanOneMiB", padded_to(max_dimension_file_size + 1),
         "the file is larger than 1 MiB: it is not a dimension file"},
        {"LineAtTheLengthLimit", with_line(startup, 60, std::string(4096, 'x')), nullptr},
        {"LineBeyondTheLengthLimit", with_line(startup, 60, std::string(4097, 'x')),
         "error line 60 : line longer than 4096 characters"},
        {"NulByte", nul, "error line 8 : NUL byte: the file is not a text file"},
        {"NotAscii", with_line(startup, 3, "for detailed information refer to caf\xc3\xa9"),
         "error line 3 : character that is not ASCII"},
        {"LinesEndingWithCRAlone", std::string(50, 'x') + "\r" + std::string(4096, 'x'),
         "error line 1 : line longer than 4096 characters"},
    };
}

TEST(RefusedFileTest, TooLargeOrBinaryFilesAreRefusedBeforeAnythingChanges) {
    for (const RefusedCase& c : refused_files()) {
        StartedDesign d;
        edit_away_from_start_up(d);
        const DesignState before = d.design.state();
        RecordingSink sink;
        ImportResult result = import_dimension_text(c.file, d.design, sink);
        if (c.message == nullptr) {
            EXPECT_TRUE(result.clean()) << c.name;
            EXPECT_EQ(sink.shown, Messages{}) << c.name;
        } else {
            EXPECT_EQ(result.outcome, ImportOutcome::refused) << c.name;
            EXPECT_EQ(sink.shown, Messages{c.message}) << c.name;
            // The design was edited first, so an import that began to write before it had checked
            // the whole text would show here.
            EXPECT_EQ(d.design.state(), before) << c.name;
        }
    }
}

class ImportFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of this fixture out of each other's folders.
        folder =
            std::filesystem::temp_directory_path() /
            ("dir5_import_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off leaves its folder behind, and mkfifo fails on a name that
        // exists already. Removing a folder that is not there is no error.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(ImportFileTest, ReadsAFileByItsPath) {
    StartedDesign source;
    source.type(FieldId::A, "120.00");
    std::filesystem::path path = folder / "kite.DIR5.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the import opens the file. Binary mode writes the line ends as the export has them.
    std::ofstream(path, std::ios::binary) << dimension_file_text(source.design.state());
    StartedDesign d;
    RecordingSink sink;
    EXPECT_TRUE(import_dimension_file(path, d.design, sink).clean());
    EXPECT_EQ(d.text(FieldId::A), "120.00");
}

// What cannot be read, and what the window does not wait for: each is named with its reason at
// once, and the design stays as it was.
TEST_F(ImportFileTest, AFileThatCannotBeReadIsNamedWithTheReason) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // Called only when its case runs, since it may have to create what it names: the FIFO is
        // made inside the test's folder.
        std::function<fs::path(const fs::path&)> make;
        ImportSource source;
        // The last part of the message. For the missing file it is the system's own wording of the
        // error.
        const char* reason;
    };
    // The first two cannot be read even where any file is allowed. The other two need
    // regular_file: opening a FIFO waits until a writer comes and /dev/zero never ends, so an
    // import that tried to read them would hang this test instead of failing it.
    const Case cases[] = {
        {"missing", [](const fs::path& f) { return f / "missing.DIR5.txt"; },
         ImportSource::any_file, "No such file or directory"},
        {"folder", [](const fs::path& f) { return f; }, ImportSource::any_file, "it is a folder"},
        {"FIFO without a writer",
         [](const fs::path& f) {
             EXPECT_EQ(::mkfifo((f / "fifo").c_str(), 0600), 0);
             return f / "fifo";
         },
         ImportSource::regular_file, "it is not a regular file but a FIFO"},
        {"device", [](const fs::path&) { return fs::path("/dev/zero"); },
         ImportSource::regular_file, "it is not a regular file but a device"},
    };
    for (const Case& c : cases) {
        StartedDesign d;
        const DesignState before = d.design.state();
        RecordingSink sink;
        fs::path path = c.make(folder);
        EXPECT_EQ(import_dimension_file(path, d.design, sink, c.source).outcome,
                  ImportOutcome::refused)
            << c.name;
        // The expected name goes through shown_name as well, so the test depends on the reason and
        // the sentence, not on how a path is displayed.
        EXPECT_EQ(sink.shown,
                  Messages{"the file " + shown_name(path) + " cannot be read: " + c.reason})
            << c.name;
        EXPECT_EQ(d.design.state(), before) << c.name;
    }
}

// The command line may be given a FIFO (a shell's process substitution, say): it is read.
TEST_F(ImportFileTest, AnyFileReadsAFifo) {
    std::filesystem::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = testing::startup_file('.');
    // Opening a FIFO blocks until the other end is opened too, so writing and reading in one
    // thread would wait for ever. The thread uses the path and the text by reference; both outlive
    // it because it is joined below.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << file; });
    StartedDesign d;
    RecordingSink sink;
    // Must stay an EXPECT: an ASSERT that failed would return before the join, and destroying a
    // thread that is still joinable terminates the whole program.
    EXPECT_TRUE(import_dimension_file(fifo, d.design, sink, ImportSource::any_file).clean());
    writer.join();
    EXPECT_EQ(dimension_file_text(d.design.state()), file);
}

TEST_F(ImportFileTest, AnOversizedFileIsNotReadInFull) {
    std::filesystem::path path = folder / "large.DIR5.txt";
    // Three times the limit, in short lines, so neither the length of a line nor a strange
    // character can be the reason for the refusal.
    std::ofstream(path, std::ios::binary) << padded_to(3 * max_dimension_file_size);
    StartedDesign d;
    RecordingSink sink;
    EXPECT_EQ(import_dimension_file(path, d.design, sink).outcome, ImportOutcome::refused);
    EXPECT_EQ(sink.shown, Messages{"the file is larger than 1 MiB: it is not a dimension file"});
}

struct DimensionLineCase {
    const char* line;
    char letter;
    // The value in force before the line is read; after is what the same variable must hold then,
    // equal to it wherever the line fails.
    double before;
    // A value taken from the line appears with two decimals, 200,5 as 200.50, while one kept in
    // force appears as a plain number, 150 and not 150.00.
    const char* shown; // in "." notation
    double after;
    const char* message; // none: the line is read
};

// The letter is compared with the first character only, and case counts: a line starting with A_A
// passes for A, one starting with a does not. A space after the TAB already makes the number
// unreadable.
const DimensionLineCase dimension_lines[] = {
    {"A =\t200.00", 'A', 150, "200.00", 200, nullptr},
    {"A =\t200,5", 'A', 150, "200.50", 200.5, nullptr},
    {"A_A spacing =\t12.5", 'A', 0, "12.50", 12.5, nullptr},
    {"C =\t106.0749", 'C', 0, "106.07", 106.0749, nullptr},
    {"B =\t75.00", 'A', 150, "150", 150, "error line 8 : expected A = string"},
    {"a =\t75.00", 'A', 150, "150", 150, "error line 8 : expected A = string"},
    {"", 'A', 150, "150", 150, "error line 8 : expected A = string"},
    {"C = 106.07", 'C', 106.07, "106.07", 106.07, "error line 8 : expected TAB between fields"},
    {"C =\t", 'C', 106.07, "106.07", 106.07, "error line 8 : expected numeric value"},
    {"C =\t 106.07", 'C', 106.07, "106.07", 106.07, "error line 8 : expected numeric value"},
    {"C =\t0.00", 'C', 106.07, "106.07", 106.07, "error line 8 : expected positive value"},
    {"K =\t-3.3", 'K', 3.3, "3.3", 3.3, "error line 8 : expected positive value"},
};

TEST_P(ImportTest, ReadDimensionLineTakesTheValueOrKeepsTheOneInForce) {
    char separator = GetParam();
    StartedDesign d(separator);
    for (const DimensionLineCase& c : dimension_lines) {
        // A fresh variable for each case, because the function writes the value it accepts into
        // it.
        double target = c.before;
        RecordingSink sink;
        // The separator only shapes the returned text; the line itself may use either, so 200,5 is
        // read in a point design too. The 8 is there for the messages alone.
        std::string shown = read_dimension_line(c.line, c.letter, 8, target, separator, sink);
        EXPECT_EQ(shown, d.local(c.shown)) << c.line;
        EXPECT_DOUBLE_EQ(target, c.after) << c.line;
        EXPECT_EQ(sink.shown, c.message ? Messages{c.message} : Messages{}) << c.line;
    }
    double target = 150;
    RecordingSink sink;
    // A number too large does not return the kept value as the other errors do: it leaves by
    // exception, and the target must not have been touched by then.
    EXPECT_THROW(
        read_dimension_line("A =\t1" + std::string(26, '0'), 'A', 8, target, separator, sink),
        ImportStopped);
    EXPECT_DOUBLE_EQ(target, 150);
}

TEST(FileNumberTest, EitherSeparatorButNotBoth) {
    EXPECT_EQ(parse_file_number("150.00"), Decimal::from_int(150));
    EXPECT_EQ(parse_file_number("150,00"), Decimal::from_int(150));
    // A minus sign is part of a readable number. That a dimension must be positive is decided
    // after parsing, which is why a negative value gets a message of its own.
    EXPECT_EQ(parse_file_number("-0,5"), Decimal::from_int(-1) / Decimal::from_int(2));
    // There is no grouping of thousands, no exponent, no plus sign and no trailing space, and a
    // separator needs digits beside it.
    for (const char* text : {"1.500,00", "1,500.00", "1.5.0", "", ".", "1e3", "12 ", "+1"}) {
        EXPECT_FALSE(parse_file_number(text).has_value()) << text;
    }
}

} // namespace
} // namespace dir5
