// The options of the batch mode: what each takes, how it is checked and what it does.
#include "app/batch_options.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "exporters/exporter_table.h"
#include "exporters/size_family.h"
#include "files/atomic_save.h"
#include "files/compared_file.h"
#include "files/dimension_reader.h"
#include "files/save_target.h"
#include "files/shown_text.h"
#include "files/trim_file.h"
#include "model/arithmetic_failure.h"
#include "model/cut_list.h"
#include "model/design.h"
#include "model/design_comparison.h"
#include "model/line_types.h"
#include "model/workshop_units.h"
#include "tiling/page_tiling.h"

namespace dir5 {
namespace {

// Builds the option table that drives the batch mode and holds what each row does. A check sees
// the option and its value alone and returns a refusal or nothing; parse runs the checks of the
// given options before the first action, so an action may dereference the parse result its check
// has already tried. An action changes the shared BatchRun (design, write settings, compared
// design, trim table) and returns false to stop the run at once. One that shows a message and
// returns true lets its stage go on, and run_stage stops afterwards because the message count is
// no longer zero. Within a stage the table's order is the order of execution.
constexpr const char* program = DIR5_PROGRAM;
// The widest line of the usage's synopsis.
constexpr std::size_t synopsis_width = 96;

// A value as the user would type it into a field, with either separator whatever the locale:
// the design writes it with its own.
constexpr NumberGrammar typed_number{.either_separator = true};

// Names the option along with the value, since parse stops at the first refusal and the user must
// see which of several options it is about.
std::string named(const BatchOption& option, const std::string& value) {
    return option.name + " " + shown_value(value);
}

// Tests for an empty value alone, as from --import "". Whether the name can be opened is left to
// the action, so a file that is not there ends the run with a message (status 1) and not with a
// refused command line (status 2). The folder of --out goes through here too.
std::optional<std::string> check_file(const BatchOption& option, const std::string& value) {
    if (value.empty()) {
        return option.name + " needs a file name";
    }
    return std::nullopt;
}

// What a field cannot hold.
std::optional<std::string> check_number(const BatchOption& option, const std::string& value) {
    // The form is tested before the number is parsed, so that a mistyped value and one that is too
    // long get different messages. Both "12.5" and "12,5" pass, whatever the locale.
    if (!typed_number.accepts(value)) {
        return named(option, value) +
               ": expected a number of digits with at most one decimal separator";
    }
    std::optional<Decimal> number = Decimal::parse(value, typed_number);
    // A value that passes here parses again in set_value with the same grammar, and there the
    // result is dereferenced without a test. A change of grammar has to be made through
    // typed_number, so that both places follow.
    if (!number || !number->fits_a_field()) {
        return named(option, value) + ": a field holds at most " +
               std::to_string(largest_integer_digits) + " digits before the decimal separator";
    }
    return std::nullopt;
}

// A size the window would not keep: it puts the size it had back into the field.
std::optional<std::string> check_size(const BatchOption& option, const std::string& value) {
    // Has to come first: the next step dereferences the parsed number, which is there only when
    // check_number found nothing to refuse.
    if (std::optional<std::string> refusal = check_number(option, value)) {
        return refusal;
    }
    // A size of 0.004 is a well-formed number but is 0.00 with two decimals, so it is refused
    // here. Other results of unkept_size are let through, and a size the design cannot compute is
    // then met by set_value, as a message and not as a refusal of the command line.
    if (unkept_size(*Decimal::parse(value, typed_number)) == UnkeptSize::zero) {
        return named(option, value) + ": A is 0.00 with two decimals, which is no kite (the "
                                      "window puts the size it had back into the field)";
    }
    return std::nullopt;
}

// An allowance in the cut list's form: `what` names it in the refusal, with its unit.
std::optional<std::string> check_allowance_as(const BatchOption& option, const std::string& value,
                                              const char* what, const char* unit) {
    // Gives the general messages about form and length first, so that the message below is left
    // for a proper number which is too large or has too many decimals.
    if (std::optional<std::string> refusal = check_number(option, value)) {
        return refusal;
    }
    // The actions call parse_allowance on the same text and dereference what it returns, so this
    // must stay the same function as theirs. A number with three decimals can satisfy check_number
    // and still be refused here.
    if (!parse_allowance(value)) {
        return named(option, value) + ": " + what + " must be below " +
               std::to_string(allowance_below) + " " + unit + ", with at most two decimals";
    }
    return std::nullopt;
}

// The unit in the refusal is cm even with --units mm or in, because a check does not see the other
// options; the value itself is taken in cm.
std::optional<std::string> check_allowance(const BatchOption& option, const std::string& value) {
    return check_allowance_as(option, value, "an allowance or tolerance", "cm");
}

// The sail's allowances, in mm, in the same form as the cut list's.
std::optional<std::string> check_sail_allowance(const BatchOption& option,
                                                const std::string& value) {
    return check_allowance_as(option, value, "a seam or hem allowance", "mm");
}

std::optional<std::string> check_output(const BatchOption& option, const std::string& value) {
    // The exporter is dereferenced without a test, so this check fits only the rows made from the
    // exporter table. For one that may write to standard output, "-" passes. For the others the
    // stream has to be recognised below under its other names as well, because parse turns
    // /dev/stdout into "-" only for options whose standard_stream is output.
    if (option.exporter->to_standard_output) {
        if (value.empty()) {
            return option.name + " needs a file name, or - for standard output";
        }
        return std::nullopt;
    }
    // A printed page goes to a file, never to standard output, by whichever name (-,
    // /dev/stdout, /dev/fd/1 or a link to one of them).
    if (value.empty() || value == "-" || descriptor_named(follow_links(value).path) == 1) {
        return option.name + " needs a file name";
    }
    return std::nullopt;
}

// The comparison is exact, so "A4" is refused. set_paper takes whatever is not "a4" for letter and
// relies on this check to have kept other words out.
std::optional<std::string> check_paper(const BatchOption& option, const std::string& value) {
    if (value != "a4" && value != "letter") {
        return named(option, value) + ": expected a4 or letter";
    }
    return std::nullopt;
}

// run_family calls the actions of the paper part once on a scratch design and keeps nothing but
// run.write from it. An action in that part must therefore put its result into run.write; a change
// it made to the design there would be lost.
bool set_paper(BatchRun& run, const BatchOption&, const std::string& value) {
    run.write.paper = value == "a4" ? Paper::a4 : Paper::letter;
    return true;
}

std::optional<std::string> check_units(const BatchOption& option, const std::string& value) {
    if (!parse_workshop_unit(value)) {
        return named(option, value) + ": expected cm, mm or in";
    }
    return std::nullopt;
}

bool set_units(BatchRun& run, const BatchOption&, const std::string& value) {
    // The allowances are copied whole, one field is changed and the whole set is handed back, so
    // what earlier options set is kept: --tolerance 0.3 --units mm ends with both. The other
    // actions on the cut list and the sail work in the same way.
    CutAllowances allowances = run.design.state().cut_allowances;
    allowances.unit = *parse_workshop_unit(value);
    run.design.set_cut_allowances(allowances);
    return true;
}

bool single_page(BatchRun& run, const BatchOption&, const std::string&) {
    run.write.single_page = true;
    return true;
}

bool import(BatchRun& run, const BatchOption&, const std::string& name) {
    // parse has already turned other names of standard input into "-", so this one comparison is
    // enough. The row comes first in the table: --size and the fields are typed over the imported
    // design, and an import that is not clean returns false before any of them is applied.
    ImportResult result =
        name == "-" ? import_dimension_stream(run.in, "standard input", run.design, run.messages)
                    : import_dimension_file(name, run.design, run.messages);
    // In the window the user sees the design after the messages and decides whether to save
    // it; here nobody looks before the files are written. A line that went wrong would be
    // saved as the start-up value it left behind, or the whole design as the start-up one: so
    // nothing is written.
    return result.clean();
}

// A value the design could not take leaves it as it was before that value; the run goes on
// with the next one and then writes nothing, since saved it would pass for the design that
// was asked for.
template <bool (Design::*set)(const Decimal&)>
bool set_value(BatchRun& run, const BatchOption& option, const std::string& value) {
    // The setter is a template argument, so each field gets a plain function of the type that
    // BatchOption::apply takes. The dereference rests on check_number, or check_size which calls
    // it, having accepted the same text.
    if (!(run.design.*set)(*Decimal::parse(value, typed_number))) {
        // A size whose planform would show a dimension of 0.00 names that dimension.
        const std::string& why = run.design.refusal();
        run.messages.show(named(option, value) +
                          (why.empty()
                               ? ": the design cannot be computed at this value and stays as it was"
                               : ": " + why + "; the design stays as it was"));
    }
    // True even after a message, so that one run names each value the design refuses: a bad --size
    // and a bad --handle give two lines. run_stage finds the count above zero at the end of the
    // stage, no file is written and the status is 1.
    return true;
}

bool cascade(BatchRun& run, const BatchOption&, const std::string&) {
    // 1 chooses the cascade. No option leads back to standard bridling: without --cascade the
    // design keeps what the start-up or the import gave it. The row stands before --loops and
    // --line-type, which look up their line names in the bridling as it is by then.
    run.design.set_bridling(1);
    return true;
}

// The template argument says which allowance is set. A row that uses this needs check_allowance,
// or another check built on parse_allowance, since the result is dereferenced below.
template <Decimal CutAllowances::*allowance>
bool set_allowance(BatchRun& run, const BatchOption&, const std::string& value) {
    CutAllowances allowances = run.design.state().cut_allowances;
    allowances.*allowance = *parse_allowance(value);
    run.design.set_cut_allowances(allowances);
    return true;
}

// Goes in two steps as check_allowance_as does, but with the load's own limit and parser;
// set_kite_load dereferences parse_load on the strength of it.
std::optional<std::string> check_kite_load(const BatchOption& option, const std::string& value) {
    if (std::optional<std::string> refusal = check_number(option, value)) {
        return refusal;
    }
    if (!parse_load(value)) {
        return named(option, value) + ": the kite's load must be below " +
               std::to_string(load_below) + " daN, with at most two decimals";
    }
    return std::nullopt;
}

bool set_kite_load(BatchRun& run, const BatchOption&, const std::string& value) {
    CutAllowances allowances = run.design.state().cut_allowances;
    allowances.kite_load = *parse_load(value);
    run.design.set_cut_allowances(allowances);
    return true;
}

// The items of a list "2,A5=3": each split at its "=", the part before it "" for an item
// without one.
std::vector<std::pair<std::string, std::string>> list_items(const std::string& value) {
    // For "2,A5=3" the first comma is at 1, which gives the item "2" and the pair ("", "2"); from
    // 2 on there is no comma, so the rest "A5=3" gives ("A5", "3") and the list is returned. The
    // result has at least one item: an empty value gives one pair of empty strings, and "2," gives
    // a second such pair, which the checks have to deal with.
    std::vector<std::pair<std::string, std::string>> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        // Without a further comma the count is npos less start, still far beyond the end, and
        // substr cuts it to the rest of the text. After a final comma start equals the size, which
        // substr allows and answers with an empty string.
        const std::string item = value.substr(start, comma - start);
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos) {
            items.emplace_back("", item);
        } else {
            // The split is at the first "=", so a further one stays in the second part: "A=x=y"
            // gives ("A", "x=y").
            items.emplace_back(item.substr(0, equals), item.substr(equals + 1));
        }
        if (comma == std::string::npos) {
            return items;
        }
        start = comma + 1;
    }
}

// An item named twice in one list: the run would take the last and lose the first unseen.
std::optional<std::string> named_twice(const BatchOption& option, const std::string& value,
                                       const std::string& item, std::set<std::string>& seen) {
    // The caller keeps one set for the whole list, and insert reports false when the name is
    // already in it. "A5=3,A5=4" is refused at its second item.
    if (!seen.insert(item).second) {
        return named(option, value) + ": " + shown_value(item) + " is given twice";
    }
    return std::nullopt;
}

std::optional<std::string> check_loops(const BatchOption& option, const std::string& value) {
    int common = 0;
    std::set<std::string> seen;
    for (const auto& [line, loops] : list_items(value)) {
        // The comparison of sizes refuses blanks around the number: in "A5= 3" the part after "="
        // has two characters and its trimmed form one. Without it the entry would depend on how
        // much parse_loops overlooks.
        if (!parse_loops(loops) || loops.size() != trimmed_entry(loops).size()) {
            return named(option, value) + ": expected a whole number of loops from 0 to " +
                   std::to_string(most_loops) + ", or LINE=N for a line of its own (2,A5=3)";
        }
        // The counter goes up only for items without a line's name, since the left side is tested
        // first. "2,A5=3" leaves it at 1, while "2,3" brings it to 2 and is refused. An item
        // written "=3" has an empty name too and counts as one of them.
        if (line.empty() && ++common > 1) {
            return named(option, value) + ": the loops of every line are given twice";
        }
        // This judges the form of the name alone. Whether the design has such a line depends on
        // the import and the bridling, which are not there yet when the checks run; set_loops asks
        // that through unknown_line.
        if (!line.empty() && !is_line_name(line)) {
            return named(option, value) + ": " + shown_value(line) +
                   " is no line's name, such as A5, B2 or A1+A2";
        }
        if (!line.empty()) {
            if (std::optional<std::string> refusal = named_twice(option, value, line, seen)) {
                return refusal;
            }
        }
    }
    return std::nullopt;
}

// The names of the lines of the design as its bridling stands, and whether `name` is one.
bool design_has_line(const DesignState& state, const std::string& name) {
    // The list is worked out from the state as the earlier options have left it, so the same name
    // can be known in one bridling and not in the other. The computation can throw
    // ArithmeticFailure, which unknown_line catches.
    const CutList list = cut_list(state);
    return std::any_of(list.rows.begin(), list.rows.end(),
                       [&](const CutRow& row) { return row.line == name; });
}

// A line the design does not have is no loop or type to set: nothing is written, since the
// files would pass for ones made with it.
bool unknown_line(BatchRun& run, const BatchOption& option, const std::string& value,
                  const std::string& line) {
    bool known = false;
    try {
        known = design_has_line(run.design.state(), line);
    } catch (const ArithmeticFailure&) {
        // A design whose cut list cannot be computed counts as not having the line. The user then
        // gets a message and the run stops, where the exception would otherwise leave the action
        // and end up outside run_stage.
        known = false;
    }
    if (!known) {
        run.messages.show(named(option, value) + ": this design has no line " + line +
                          (run.design.state().bridles.standard() ? " in standard bridling"
                                                                 : " in cascade bridling"));
    }
    // True means that the line is unknown and the message has already been shown, so a caller has
    // only to remember the failure and pass over the item.
    return !known;
}

bool set_loops(BatchRun& run, const BatchOption& option, const std::string& value) {
    // The items are gathered in a copy, and unknown_line asks the design itself, so their order
    // does not matter: "2,A5=3" and "A5=3,2" both give 2 loops in general and 3 for A5.
    CutAllowances allowances = run.design.state().cut_allowances;
    bool known = true;
    for (const auto& [line, loops] : list_items(value)) {
        if (line.empty()) {
            allowances.loops = *parse_loops(loops);
        } else if (unknown_line(run, option, value, line)) {
            known = false;
        } else {
            allowances.line_loops[line] = *parse_loops(loops);
        }
    }
    // The copy is set even when a line was unknown, since the loop goes on to name each unknown
    // line. That does no harm to the files: the false returned below ends the run before the
    // outputs.
    run.design.set_cut_allowances(allowances);
    return known;
}

// The rows a type is chosen for as a whole.
constexpr const char* type_rows[] = {"A", "B", "primaries", "secondaries"};

std::optional<std::string> check_line_type(const BatchOption& option, const std::string& value) {
    // A check has no design at hand, so the names are looked up among the default types.
    const std::vector<LineType> types = default_line_types();
    std::set<std::string> seen;
    for (const auto& [row, name] : list_items(value)) {
        const bool whole_row =
            std::find(std::begin(type_rows), std::end(type_rows), row) != std::end(type_rows);
        // An item without "=" comes from list_items with an empty row and is refused, because a
        // type, unlike a number of loops, cannot be given for the lines as a whole. In "A=Dyneema
        // 1.5 mm,A5=none" the rows are A and A5, and blanks inside the type's name are kept.
        if (row.empty() || (!whole_row && !is_line_name(row))) {
            return named(option, value) +
                   ": expected ROW=NAME, ROW being A, B, primaries, secondaries or a line such "
                   "as A5";
        }
        if (find_line_type(types, name) == nullptr) {
            std::string known;
            for (const LineType& type : types) {
                known += (known.empty() ? "" : ", ") + type.name;
            }
            return named(option, value) + ": " + shown_value(name) +
                   " is no line type; the types are " + known;
        }
        // Only the same row given again is a repetition. "A=...,A5=..." passes, since A5 is an
        // exception to its row and is stored apart from it.
        if (std::optional<std::string> refusal = named_twice(option, value, row, seen)) {
            return refusal;
        }
    }
    return std::nullopt;
}

bool set_line_type(BatchRun& run, const BatchOption& option, const std::string& value) {
    CutAllowances allowances = run.design.state().cut_allowances;
    // A reference into the local copy, so nothing reaches the design before set_cut_allowances at
    // the end; leaving that call out would drop the choice without a message.
    LineTypeChoice& choice = allowances.line_type_choice;
    bool known = true;
    for (const auto& [row, name] : list_items(value)) {
        if (row == "A") {
            choice.A = name;
        } else if (row == "B") {
            choice.B = name;
        } else if (row == "primaries") {
            choice.primaries = name;
        } else if (row == "secondaries") {
            // The names of whole rows have to be dealt with before this point, because
            // unknown_line looks for a single line of the cut list under the name it is given and
            // would report them as unknown.
            choice.secondaries = name;
        } else if (unknown_line(run, option, value, row)) {
            known = false;
        } else {
            choice.lines[row] = name;
        }
    }
    run.design.set_cut_allowances(allowances);
    return known;
}

// A report's text, to its file or to standard output, or the message why not.
void deliver(BatchRun& run, const std::string& name, const std::string& target,
             const std::string& text) {
    // A failure is shown but not returned. The report actions return true either way, and
    // run_stage learns of the failure from the message count, which makes the status 1.
    if (std::optional<std::string> failure = deliver_file(name, text, target, &run.out)) {
        run.messages.show(*failure);
    }
}

// Reaches one level deeper than set_allowance, into the sail's part of the allowances. Values here
// are in mm, where those of the cut list are in cm.
template <Decimal SailAllowances::*allowance>
bool set_sail_allowance(BatchRun& run, const BatchOption&, const std::string& value) {
    CutAllowances allowances = run.design.state().cut_allowances;
    allowances.sail.*allowance = *parse_allowance(value);
    run.design.set_cut_allowances(allowances);
    return true;
}

bool one_piece(BatchRun& run, const BatchOption&, const std::string&) {
    CutAllowances allowances = run.design.state().cut_allowances;
    allowances.sail.one_piece = true;
    run.design.set_cut_allowances(allowances);
    return true;
}

// Each file is made whole in memory first, so a failure leaves no part of it anywhere.
bool write_output(BatchRun& run, const BatchOption& option, const std::string& target) {
    if (std::optional<RowFailure> failure =
            write_row(*option.exporter, run.design.state(), run.write, target, &run.out)) {
        run.messages.show(failure->message);
    }
    // True after a failure too, so that one file that cannot be written does not keep the others
    // from being tried. The count then ends the run after this stage: the comparison and the trim
    // stage are not reached.
    return true;
}

// The two reports have no exporter in their rows, so check_output, which dereferences it, cannot
// be used for them although it has the same rule for an empty name.
std::optional<std::string> check_report(const BatchOption& option, const std::string& value) {
    if (value.empty()) {
        return option.name + " needs a file name, or - for standard output";
    }
    return std::nullopt;
}

// The other design is read as the window would import it at start-up, under the same
// separator; any message of its import leaves no design to compare with.
bool compare_with(BatchRun& run, const BatchOption&, const std::string& name) {
    // The count is compared with its value from before the call, so the test is about the messages
    // of this import alone and does not depend on earlier ones.
    const int before = run.messages.count;
    run.other = design_of_file(name, run.design.separator(), run.messages);
    if (run.messages.count != before) {
        run.other.reset();
    }
    // False ends the stage, so --compare-report, further down the table, can dereference run.other
    // without a test. run_batch also takes a filled run.other as the sign that there is something
    // to compare.
    return run.other.has_value();
}

// The comparison window's rule, word for word.
std::optional<std::string> check_compare_tolerance(const BatchOption& option,
                                                   const std::string& value) {
    // The parser returns either the tolerance or the text of a refusal, and get_if gives a null
    // pointer when it is the tolerance.
    const auto tolerance = parse_compare_tolerance(value);
    if (const std::string* refusal = std::get_if<std::string>(&tolerance)) {
        return named(option, value) + ": " + *refusal;
    }
    return std::nullopt;
}

bool set_compare_tolerance(BatchRun& run, const BatchOption&, const std::string& value) {
    // std::get would throw if the variant held a refusal, which check_compare_tolerance has ruled
    // out for this text. The row must stay before --compare-report, which computes its comparison
    // with the tolerance as it is then.
    run.compare_tolerance = std::get<Decimal>(parse_compare_tolerance(value));
    return true;
}

std::optional<std::string> check_family(const BatchOption& option, const std::string& value) {
    // The sizes are thrown away after the check. run_family parses the same text again and takes
    // them with std::get, so a list that can be refused must not get past here.
    auto sizes = parse_family_sizes(value);
    if (const std::string* refusal = std::get_if<std::string>(&sizes)) {
        return named(option, value) + ": " + *refusal;
    }
    return std::nullopt;
}

// The family is run as a whole, each of its sizes through the design's steps with --size.
bool family_step(BatchRun&, const BatchOption&, const std::string&) {
    // stage_of puts the family part into the design stage, and each size runs that stage with a
    // copy of the command that still holds --family and --out. This is therefore called in each of
    // those runs, and false would end a size before its files were written.
    return true;
}

bool write_compare_report(BatchRun& run, const BatchOption&, const std::string& target) {
    // run.other is filled here, since the row needs --compare and compare_with stops the stage
    // when it has no design. The comparison is computed before deliver is entered, so an
    // ArithmeticFailure leaves the target untouched.
    try {
        deliver(
            run, "comparison", target,
            comparison_csv(compare_designs(run.design.state(), *run.other, run.compare_tolerance)));
    } catch (const ArithmeticFailure& failure) {
        run.messages.show(std::string("the comparison could not be written: ") + failure.what());
    }
    return true;
}

std::optional<std::string> check_trim_file(const BatchOption& option, const std::string& value) {
    // Stricter than check_file, which lets "-" pass: trim_with hands the name straight to
    // read_trim_file and has no branch that reads run.in, as import has.
    if (value.empty() || value == "-") {
        return option.name + " needs a file name";
    }
    return std::nullopt;
}

// The measurements are set beside the design as it is once every option has taken effect. A
// file that cannot be read, or names a line the design does not have, gives no table: a table
// without that line would pass for one that checked it.
bool trim_with(BatchRun& run, const BatchOption&, const std::string& name) {
    const TrimFileRead read = read_trim_file(name);
    if (!read.session) {
        run.messages.show(read.message);
        return false;
    }
    TrimTable table;
    try {
        table = trim_table(design_lines(run.design.state()), *read.session, TrimBands{});
    } catch (const ArithmeticFailure& failure) {
        run.messages.show(std::string("the trim table could not be made: ") + failure.what());
        return false;
    }
    // Each unknown line gets its own message, and the stop comes only after the loop, so a user
    // can correct the whole trim file in one go.
    for (const std::string& unknown : table.unknown) {
        run.messages.show("the trim file " + shown_name(name) + " measures " +
                          shown_value(unknown) + ", which is no line of this design");
    }
    if (!table.unknown.empty()) {
        return false;
    }
    // Set last, so a filled run.trim means that the file was read, the table was computed and each
    // measured line belongs to the design. run_batch and write_trim_report depend on that.
    run.trim = std::move(table);
    return true;
}

bool write_trim_report(BatchRun& run, const BatchOption&, const std::string& target) {
    deliver(run, "trim table", target, trim_report_csv(*run.trim));
    return true;
}

// The order of the rows has meaning: the import before the size typed over it, the bridling before
// the options that name lines, --compare before its tolerance and report, --trim before its
// report. A row with a check may have its action take the value for granted; one without, such as
// --cascade, takes no value. Rows in the outputs part must have a check, because parse calls it
// there without a test for null.
std::vector<BatchOption> make_options() {
    std::vector<BatchOption> options = {
        {.name = "--import",
         .value = "FILE",
         .help = "read a dimension file (.DIR5.txt; \"-\": standard input)",
         .part = UsagePart::start,
         .check = check_file,
         .apply = import,
         .file = FileUse::read,
         .standard_stream = StandardStream::input},
        {.name = "--size",
         .value = "A",
         .help = "the centre panel length A in cm",
         .part = UsagePart::start,
         .check = check_size,
         .apply = set_value<&Design::set_size>,
         .one_design = true},
        {.name = "--cascade",
         .help = "cascade bridling",
         .part = UsagePart::start,
         .check = nullptr,
         .apply = cascade},
        {.name = "--a-primary",
         .value = "V",
         .help = "the A primary length in cm",
         .part = UsagePart::fields,
         .check = check_number,
         .apply = set_value<&Design::set_A_primary>},
        {.name = "--b-primary",
         .value = "V",
         .help = "the B primary length in cm",
         .part = UsagePart::fields,
         .check = check_number,
         .apply = set_value<&Design::set_B_primary>},
        {.name = "--handle",
         .value = "V",
         .help = "the handle length in cm",
         .part = UsagePart::fields,
         .check = check_number,
         .apply = set_value<&Design::set_handle>},
        {.name = "--loop-allowance",
         .value = "V",
         .help = "the cut list's line for each loop, in cm (default 0)",
         .part = UsagePart::cut_list,
         .check = check_allowance,
         .apply = set_allowance<&CutAllowances::loop_allowance>},
        {.name = "--sleeve-allowance",
         .value = "V",
         .help = "the cut list's line for each sleeve, in cm (default 0)",
         .part = UsagePart::cut_list,
         .check = check_allowance,
         .apply = set_allowance<&CutAllowances::sleeve_allowance>},
        {.name = "--tolerance",
         .value = "V",
         .help = "the cut list's tolerance, in cm (default 0.5)",
         .part = UsagePart::cut_list,
         .check = check_allowance,
         .apply = set_allowance<&CutAllowances::tolerance>},
        {.name = "--units",
         .value = "cm|mm|in",
         .help = "the unit of the cut list, sheet and sail pattern (default cm)",
         .part = UsagePart::cut_list,
         .check = check_units,
         .apply = set_units},
        {.name = "--shortest-secondary",
         .value = "V",
         .help = "the shortest secondary a cascade can tie, in cm (default 5)",
         .part = UsagePart::cut_list,
         .check = check_allowance,
         .apply = set_allowance<&CutAllowances::shortest_secondary>},
        {.name = "--loops",
         .value = "N",
         .help = "the loops of each line (default 2); 2,A5=3: A5 has its own",
         .part = UsagePart::cut_list,
         .check = check_loops,
         .apply = set_loops},
        {.name = "--kite-load",
         .value = "DAN",
         .help = "the kite's pull in flight, in daN, for the lines' stretch",
         .part = UsagePart::cut_list,
         .check = check_kite_load,
         .apply = set_kite_load},
        {.name = "--line-type",
         .value = "ROW=NAME",
         .help = "the line each row is cut from: A=Dyneema 1.5 mm,A5=none",
         .part = UsagePart::cut_list,
         .check = check_line_type,
         .apply = set_line_type},
        {.name = "--seam-allowance",
         .value = "V",
         .help = "the sail pattern's cloth beyond each seam, in mm (default 10)",
         .part = UsagePart::sail,
         .check = check_sail_allowance,
         .apply = set_sail_allowance<&SailAllowances::seam_allowance>},
        {.name = "--hem-allowance",
         .value = "V",
         .help = "the sail pattern's cloth for each hem, in mm (default 15)",
         .part = UsagePart::sail,
         .check = check_sail_allowance,
         .apply = set_sail_allowance<&SailAllowances::hem_allowance>},
        {.name = "--one-piece",
         .help = "the sail pattern in one piece, without root seams",
         .part = UsagePart::sail,
         .check = nullptr,
         .apply = one_piece},
        {.name = "--paper",
         .value = "a4|letter",
         .help = "the paper of --pattern-pdf (default: the locale's, A4 or Letter)",
         .part = UsagePart::paper,
         .check = check_paper,
         .apply = set_paper},
        {.name = "--pattern-pdf-single",
         .help = "the sail pattern PDF on one page the size of the layout",
         .part = UsagePart::paper,
         .check = nullptr,
         .apply = single_page},
    };
    // A new exporter gets its option from here without a row of its own. The row keeps the
    // exporter's address and not a copy, and same_file_refusal recognises the dimension file by
    // comparing that address, so the exporters must stay in place as long as this table does.
    for (const Exporter& exporter : exporters()) {
        options.push_back({.name = exporter.option,
                           .value = "FILE",
                           .help = std::string(exporter.option_help) +
                                   (exporter.to_standard_output ? " (\"-\": standard output)" : ""),
                           .part = UsagePart::outputs,
                           .check = check_output,
                           .apply = write_output,
                           .exporter = &exporter,
                           .file = FileUse::written,
                           .standard_stream = exporter.to_standard_output ? StandardStream::output
                                                                          : StandardStream::none});
    }
    // These run after the outputs because stage_of goes by their part, not because of their place
    // in the table; among themselves they run in the order given here. Each name in needs must be
    // the exact name of a row, since parse dereferences what find_option returns for it.
    const std::vector<BatchOption> after = {
        {.name = "--compare",
         .value = "FILE",
         .help = "compare with the design of a dimension file (3: they differ)",
         .part = UsagePart::compare,
         .check = check_file,
         .apply = compare_with,
         .file = FileUse::read,
         .one_design = true,
         .runs_alone = true},
        {.name = "--compare-tolerance",
         .value = "V",
         .help = "the difference still taken as equal, in cm (default 0)",
         .part = UsagePart::compare,
         .check = check_compare_tolerance,
         .apply = set_compare_tolerance,
         .needs = "--compare"},
        {.name = "--compare-report",
         .value = "FILE",
         .help = "write the comparison as CSV (\"-\": standard output)",
         .part = UsagePart::compare,
         .check = check_report,
         .apply = write_compare_report,
         .file = FileUse::written,
         .standard_stream = StandardStream::output,
         .needs = "--compare"},
        {.name = "--family",
         .value = "SIZES",
         .help = "each size of a list 150,200,250 or of FROM:TO:STEP, as --size",
         .part = UsagePart::family,
         .check = check_family,
         .apply = family_step,
         .needs = "--out",
         .needs_why = ", the folder of the sizes' folders",
         .runs_alone = true},
        {.name = "--out",
         .value = "DIR",
         .help = "the family's folder: DIR/DIR5-150.00/FILE, and DIR/summary.csv",
         .part = UsagePart::family,
         .check = check_file,
         .apply = family_step,
         .needs = "--family"},
        {.name = "--trim",
         .value = "FILE",
         .help = "read the lines as measured after flying (3: one is over 1 cm off)",
         .part = UsagePart::trim,
         .check = check_trim_file,
         .apply = trim_with,
         .file = FileUse::read,
         .one_design = true,
         .runs_alone = true},
        {.name = "--trim-report",
         .value = "FILE",
         .help = "write the trim table as CSV (\"-\": standard output)",
         .part = UsagePart::trim,
         .check = check_report,
         .apply = write_trim_report,
         .file = FileUse::written,
         .standard_stream = StandardStream::output,
         .needs = "--trim"},
    };
    options.insert(options.end(), after.begin(), after.end());
    return options;
}

} // namespace

void StreamSink::show(const std::string& text) {
    // A message may carry line breaks, and standard error promises one line for each. "\r\n"
    // becomes two blanks. run_family also depends on it when it splits a size's collected text
    // into messages at the line ends.
    std::string line = text;
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    err_ << line << '\n';
    // This count is how a run learns that something went wrong, since several actions show a
    // message and still return true. Text written to the stream without going through here would
    // not stop the run.
    ++count;
}

std::span<const BatchOption> batch_options() {
    // Built at the first call and not changed afterwards, so pointers and spans into it stay good
    // for the rest of the run. The language makes the first construction safe across threads, and
    // the family's threads then only read it.
    static const std::vector<BatchOption> options = make_options();
    return options;
}

const BatchOption* find_option(std::string_view name) {
    // The name must match in full: "--size=200" is not found, as the value is the next argument.
    // An unknown name gives null, which callers handling the user's words have to test for.
    for (const BatchOption& option : batch_options()) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

std::string option_synopsis(const BatchOption& option) {
    std::string text = option.name;
    if (!option.value.empty()) {
        text += " " + option.value;
    }
    // Gives "--export FILE|-" for an output that may go to standard output, and the bare name for
    // a flag such as "--one-piece". Standard input is not marked here; the help of --import tells
    // of it.
    if (option.standard_stream == StandardStream::output) {
        text += "|-";
    }
    return text;
}

void usage(std::ostream& out) {
    const std::span<const BatchOption> options = batch_options();
    auto in_part = [&](UsagePart part) {
        std::vector<const BatchOption*> rows;
        for (const BatchOption& option : options) {
            if (option.part == part) {
                rows.push_back(&option);
            }
        }
        return rows;
    };
    // The usage text follows this order for the synopsis and for the help, taking rows in table
    // order within a part. A part that is not listed here would have its options work and yet
    // never be shown.
    constexpr UsagePart parts[] = {UsagePart::start,   UsagePart::fields, UsagePart::cut_list,
                                   UsagePart::sail,    UsagePart::paper,  UsagePart::outputs,
                                   UsagePart::compare, UsagePart::family, UsagePart::trim};

    out << "Usage: " << program << " [FILE]\n";
    std::string line = std::string("       ") + program + " --batch";
    for (UsagePart part : parts) {
        for (const BatchOption* option : in_part(part)) {
            const std::string item = "[" + option_synopsis(*option) + "]";
            // A part too long for one line goes on under itself.
            if (line.back() != ' ' && line.size() + 1 + item.size() > synopsis_width) {
                // With 90 characters on the line, an item of 5 makes 96 with its blank and stays,
                // while one of 6 makes 97 and moves down. The new line ends in a blank, which
                // marks it as holding nothing but its indent, so an item wider than the limit is
                // still placed and does not push out an empty line.
                out << line << '\n';
                line = "           ";
            }
            line += (line.back() == ' ' ? "" : " ") + item;
        }
        out << line << '\n';
        line = "           ";
    }
    // The order of steps told here is that of the table and of the stages, so moving a row or a
    // stage calls for a change to this text too.
    out << "       " << program << " --help | --version\n"
        << "\n"
        << "Without options the window opens; with FILE it imports that dimension file (after\n"
        << "\"--\" when its name starts with \"-\").\n"
        << "\n"
        << "--batch runs the calculator without a window, as a user would in it: the start-up\n"
        << "design, then the import of FILE, then the size typed into A, then cascade bridling\n"
        << "chosen, then the primaries and the handle typed into their fields; the options\n"
        << "take effect in this order whatever order they are given in. Each file asked for\n"
        << "is then written to its FILE, or to standard output for \"-\"; a FILE is replaced\n"
        << "only once it is complete. At least one file is needed, or --compare: the design\n"
        << "is then compared with the one its FILE gives, value by value (the letters, the\n"
        << "spacings, the surface, the eighteen lines with their brake flags, the primaries).\n"
        << "With --family SIZES --out DIR the run is made once for each size in place of\n"
        << "--size, on every core at once: each FILE is then a name in the size's folder\n"
        << "DIR/DIR5-150.00, and DIR/summary.csv lists each size's surface, lengths and line\n"
        << "to buy; messages and lines that do not fit follow their folder's name.\n"
        << "\n";
    for (UsagePart part : parts) {
        // The help begins in column 16, or two blanks after the longest option of its part
        // when that one leaves no blank before it.
        std::size_t widest = 0;
        for (const BatchOption* option : in_part(part)) {
            widest = std::max(widest, option->name.size() + 1 + option->value.size());
        }
        // A widest entry of 15 still gives column 16 with one blank to spare; 16 gives 18. In the
        // cut list's part "--shortest-secondary V" is 22 wide, so the help there begins at 24. A
        // flag is counted one wider than it prints, for the blank before a value it does not have.
        const std::size_t column = widest + 1 <= 16 ? 16 : widest + 2;
        for (const BatchOption* option : in_part(part)) {
            std::string given = option->name;
            if (!option->value.empty()) {
                given += " " + option->value;
            }
            // resize would cut a text longer than the column, hence the larger of the two; the
            // column is already at least one more than the widest entry of the part.
            given.resize(std::max(column, given.size() + 1), ' ');
            out << "  " << given << option->help << '\n';
        }
    }
    // The number of digits comes from its constant, but the 0.01, the 1 cm and the exit statuses
    // are plain text: a change in check_size, TrimBands or run_batch has to be repeated here by
    // hand.
    out << "\n"
        << "Numbers are digits with at most one decimal separator, \".\" or \",\", and at most\n"
        << largest_integer_digits
        << " digits before it, as in the window's fields; the size A must be at least 0.01.\n"
        << "The file is written with the decimal separator of the locale (LC_ALL, LC_NUMERIC\n"
        << "or LANG). Two outputs into one file, or an output over the imported file, are\n"
        << "refused; writing the dimension file back over the file it imported updates it.\n"
        << "Messages go to standard error, one per line. Exit status: 0 done and every line of\n"
        << "the design fits, 1 a message was shown (after any message of the import, or a\n"
        << "value the design cannot take, nothing is written), 2 the command line was refused\n"
        << "(nothing ran), 3 every file is written but a line of the design does not fit (a\n"
        << "standard length outside its range, or a pair of the cascade that cannot be tied):\n"
        << "standard error names each, one per line, as in \"A12: 56.58 cm too short\"; with\n"
        << "--compare, 3 also when the two designs differ by more than the tolerance (or in a\n"
        << "brake flag), and 0 only when they are equal within it and every line fits; with\n"
        << "--trim, 3 also when a measured line is more than 1 cm off its length, or its two\n"
        << "sides from each other: standard error names each with what to shorten or lengthen.\n"
        << "--trim reads a trim session file (KITE.DIR5.trim.csv) or a CSV with the header\n"
        << "line,left,right, one row per line (A5, or a primary A1+A2), lengths in cm with the\n"
        << "decimal point; --trim-report writes line,design,left,right,left_deviation,\n"
        << "right_deviation,left_right,suggestion, in cm.\n";
}

} // namespace dir5
