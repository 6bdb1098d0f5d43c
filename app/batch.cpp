// The command line of the calculator.
#include "app/batch.h"

#include "app/batch_options.h"
#include "app/locale_separator.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <variant>

#include "exporters/exporter_table.h"
#include "exporters/size_family.h"
#include "files/save_target.h"
#include "files/shown_text.h"
#include "model/arithmetic_failure.h"
#include "model/design.h"
#include "model/design_comparison.h"
#include "model/fit_report.h"

namespace dir5 {
namespace {

constexpr const char* program = DIR5_PROGRAM;

struct BatchCommand {
    std::map<std::string, std::string> values; // option name to its value ("" for flags)
    bool has(const char* name) const { return values.count(name) != 0; }
    const std::string& value(const char* name) const { return values.at(name); }
};

// The options the command gives that are of `use`, in the table's order.
std::vector<const BatchOption*> given_files(const BatchCommand& command, FileUse use) {
    std::vector<const BatchOption*> given;
    for (const BatchOption& option : batch_options()) {
        if (option.file == use && command.has(option.name.c_str())) {
            given.push_back(&option);
        }
    }
    return given;
}

// The file or standard stream a value names, as the option reads or writes it.
FileIdentity identity_of(const BatchOption& option, const std::string& name) {
    if (name == "-") {
        return identity_of_descriptor(option.standard_stream == StandardStream::input ? 0 : 1);
    }
    return identity_of_name(name);
}

// Two outputs of one run into the same file, or an output over a file that is read, would
// lose one of them: such a command is refused before it runs. Writing the dimension file back
// over the file it was imported from is an update in place, and allowed: the import has read
// the whole file before anything is written, and the save replaces it whole. Standard output
// or another open descriptor is written in place, so over the imported file it is refused, also
// when a link leads to it. A file that is read once every output is written (the compared
// design, the measurements) must not be replaced by one of them first, by any name.
std::optional<std::string> same_file_refusal(const BatchCommand& command) {
    const std::vector<const BatchOption*> written = given_files(command, FileUse::written);
    const std::vector<const BatchOption*> read = given_files(command, FileUse::read);
    for (std::size_t k = 0; k < written.size(); ++k) {
        const std::string& name = command.value(written[k]->name.c_str());
        const FileIdentity output = identity_of(*written[k], name);
        for (std::size_t j = 0; j < k; ++j) {
            const std::string& other = command.value(written[j]->name.c_str());
            if ((name == "-" && other == "-") ||
                (!output.shared && identity_of(*written[j], other) == output)) {
                return written[j]->name + " and " + written[k]->name + " name the same file";
            }
        }
        for (const BatchOption* source : read) {
            const bool import = source->standard_stream == StandardStream::input;
            const bool update_in_place =
                import && written[k]->exporter == &exporter(ExporterId::dimension_file) &&
                name != "-" && resolve_save_target(name).replaced_whole();
            if (!update_in_place && !output.shared &&
                identity_of(*source, command.value(source->name.c_str())) == output) {
                return written[k]->name + " " + shown_value(name) +
                       " would write over the file that " + source->name + " reads";
            }
        }
    }
    return std::nullopt;
}

// A family writes every file once per size, each into the size's folder under its name there:
// it takes no option of one design, and nothing of it can go to standard output or be read
// from standard input by many sizes at once.
std::optional<std::string> family_refusal(const BatchCommand& command) {
    if (!command.has("--family")) {
        return std::nullopt;
    }
    for (const BatchOption& option : batch_options()) {
        if (option.one_design && command.has(option.name.c_str())) {
            return option.name + " is for one design, not with --family";
        }
    }
    if (command.has("--import") && command.value("--import") == "-") {
        return std::string("--family reads --import from a file, not from standard input");
    }
    for (const BatchOption* output : given_files(command, FileUse::written)) {
        const std::string& name = command.value(output->name.c_str());
        if (name == "-" || name == "." || name == ".." || name.find('/') != std::string::npos) {
            return output->name + " " + shown_value(name) +
                   ": with --family it is the name of the file in each size's folder";
        }
        if (name == family_summary_name) {
            return output->name + " " + shown_value(name) + ": the family's summary has that name";
        }
    }
    return std::nullopt;
}

// The words and values of the command line, each option found in the table; the message of
// the first that is refused.
std::optional<std::string> read_arguments(const std::vector<std::string>& arguments,
                                          BatchCommand& command) {
    bool batch = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--batch") {
            batch = true;
            continue;
        }
        const BatchOption* option = find_option(argument);
        if (option == nullptr) {
            if (argument.size() > 1 && argument[0] == '-') {
                return "unknown option " + shown_value(argument);
            }
            return "unexpected argument " + shown_value(argument) +
                   " (in batch mode a file to read is given with --import)";
        }
        if (command.has(option->name.c_str())) {
            return shown_value(argument) + " is given twice";
        }
        std::string value;
        if (!option->value.empty()) {
            if (k + 1 == arguments.size()) {
                return argument + " needs a value";
            }
            value = arguments[++k];
            // "--export --size" is a forgotten name far more often than a file called
            // "--size"; such a file can still be named ./--size.
            if (value.size() > 1 && value.compare(0, 2, "--") == 0) {
                return argument + " needs a value, not the option " + shown_value(value) +
                       " (a file whose name starts with - is given as ./NAME)";
            }
        }
        command.values[option->name] = value;
    }
    if (!batch) {
        return "the options need --batch";
    }
    return std::nullopt;
}

// Reads the arguments; on a refusal the message is returned instead. Every rule is read off
// the option table: what an option needs, what runs without a file, what is for one design,
// which stream "-" names, which files are read and written.
std::optional<std::string> parse(const std::vector<std::string>& arguments, BatchCommand& command) {
    if (std::optional<std::string> refusal = read_arguments(arguments, command)) {
        return refusal;
    }
    // The outputs first: without one the batch mode has nothing to do.
    bool something_to_do = false;
    std::string choices; // "--export FILE|-, --vrml FILE|-, ..., or --pattern-pdf FILE"
    const BatchOption* last_output = nullptr;
    for (const BatchOption& option : batch_options()) {
        if (option.part == UsagePart::outputs) {
            last_output = &option;
        }
    }
    for (const BatchOption& option : batch_options()) {
        if (option.part != UsagePart::outputs) {
            continue;
        }
        choices += (choices.empty() ? "" : ", ") +
                   std::string(&option == last_output ? "or " : "") + option_synopsis(option);
        if (command.has(option.name.c_str())) {
            if (std::optional<std::string> refusal =
                    option.check(option, command.value(option.name.c_str()))) {
                return refusal;
            }
            something_to_do = true;
        }
    }
    for (const BatchOption& option : batch_options()) {
        if (option.needs != nullptr && command.has(option.name.c_str()) &&
            !command.has(option.needs)) {
            return option.name + " needs " + option_synopsis(*find_option(option.needs)) +
                   option.needs_why;
        }
        something_to_do =
            something_to_do || (option.runs_alone && command.has(option.name.c_str()));
    }
    if (!something_to_do) {
        return choices + " is missing: the batch mode writes a file";
    }
    if (std::optional<std::string> refusal = family_refusal(command)) {
        return refusal;
    }
    for (const BatchOption& option : batch_options()) {
        if (option.part != UsagePart::outputs && option.check != nullptr &&
            command.has(option.name.c_str())) {
            if (std::optional<std::string> refusal =
                    option.check(option, command.value(option.name.c_str()))) {
                return refusal;
            }
        }
    }
    // Names of the standard streams are the streams themselves, so that "-" and /dev/stdout
    // are known for one output, and written in order with the program's other output.
    for (auto& [name, value] : command.values) {
        const StandardStream stream = find_option(name)->standard_stream;
        if ((stream == StandardStream::output && descriptor_named(value) == 1) ||
            (stream == StandardStream::input && descriptor_named(value) == 0)) {
            value = "-";
        }
    }
    return same_file_refusal(command);
}

// The name of the design's file that the sheet prints: none for a design read from standard
// input, as for one never saved.
std::string sheet_file_name(const BatchCommand& command) {
    if (!command.has("--import") || command.value("--import") == "-") {
        return "";
    }
    return command.value("--import");
}

enum class Stage { design, outputs, compare };

Stage stage_of(const BatchOption& option) {
    return option.part == UsagePart::outputs                                     ? Stage::outputs
           : option.part == UsagePart::compare || option.part == UsagePart::trim ? Stage::compare
                                                                                 : Stage::design;
}

// The options of one stage in the table's order: false when the run stops after it, because
// an option said so or a message was shown.
bool run_stage(const BatchCommand& command, BatchRun& run, Stage stage) {
    for (const BatchOption& option : batch_options()) {
        if (stage_of(option) == stage && command.has(option.name.c_str()) &&
            !option.apply(run, option, command.value(option.name.c_str()))) {
            return false;
        }
    }
    return run.messages.count == 0;
}

// The values of a comparison over its tolerance, one line each, in the order of its table:
// "A3: 184.68 here, 185.18 in other.DIR5.txt (0.50 cm apart, over the tolerance 0.00 cm)",
// and for a brake flag that differs "A12: brake line 1 here, 0 in other.DIR5.txt".
std::vector<std::string> difference_lines(const DesignComparison& comparison,
                                          const std::string& file, const Decimal& tolerance,
                                          char separator) {
    auto number = [separator](const Decimal& value) {
        return value.format(DecimalFormat::two_decimals, separator);
    };
    const std::string there = " in " + shown_name(file);
    std::vector<std::string> lines;
    for (const ComparisonRow& row : comparison.rows) {
        if (!row.over_tolerance) {
            continue;
        }
        const Decimal apart =
            row.difference.is_negative() ? Decimal() - row.difference : row.difference;
        std::string line = row.name + ":";
        if (apart > tolerance) {
            line += " " + number(row.mine) + " here, " + number(row.other) + there + " (" +
                    number(apart) + " " + row.unit + " apart, over the tolerance " +
                    number(tolerance) + " " + row.unit + ")";
        }
        if (row.my_brake != row.other_brake) {
            line += std::string(apart > tolerance ? ";" : "") + " brake line " +
                    std::to_string(row.my_brake.value_or(0)) + " here, " +
                    std::to_string(row.other_brake.value_or(0)) + there;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A family: for every size the run a separate batch run with --size would make, each on a
// thread of its own with its own design, its files into the size's folder. The messages and
// the lines that do not fit are told afterwards, size by size in the order of the sizes, each
// after its folder's name.
int run_family(const BatchCommand& command, char locale_separator, std::istream& in,
               std::ostream& err, PagePainter pages, bool progress) {
    FamilyPlan plan;
    plan.sizes = std::get<std::vector<Decimal>>(parse_family_sizes(command.value("--family")));
    plan.folder = command.value("--out");
    for (const BatchOption* option : given_files(command, FileUse::written)) {
        plan.files.push_back({option->exporter, command.value(option->name.c_str())});
    }
    // The design's own steps, with the options of the pages among them.
    auto sized_run = [&](Design& design, StreamSink& messages, std::ostream& no_output) {
        return BatchRun{.design = design,
                        .messages = messages,
                        .in = in,
                        .out = no_output,
                        .write = {.design_file = sheet_file_name(command), .pages = pages}};
    };
    auto design_at = [&](const Decimal& size) {
        // The size takes the place of --size: a copy of the command for this size alone.
        BatchCommand sized = command;
        sized.values["--size"] = size.plain('.');
        NullSurface surface;
        Design design(surface, locale_separator);
        design.load();
        std::ostringstream said;
        StreamSink messages(said);
        std::ostringstream no_output;
        BatchRun run = sized_run(design, messages, no_output);
        SizedDesign result;
        if (run_stage(sized, run, Stage::design)) {
            result.state = design.state();
        }
        result.messages = lines_of(said.str());
        return result;
    };
    // The pages' own options (--paper, --pattern-pdf-single) are the same for every size.
    {
        NullSurface surface;
        Design design(surface, locale_separator);
        std::ostringstream said;
        StreamSink messages(said);
        std::ostringstream no_output;
        BatchRun run = sized_run(design, messages, no_output);
        for (const BatchOption& option : batch_options()) {
            if (option.part == UsagePart::paper && command.has(option.name.c_str())) {
                option.apply(run, option, command.value(option.name.c_str()));
            }
        }
        plan.write = run.write;
    }
    // A signal stops the family between two sizes, so that what was written is told and summed
    // up before the program ends as the signal asks.
    SignalStop stop;
    FamilyOptions options;
    options.workers = family_workers();
    options.cancel = &stop.requested();
    // The count while it runs is of the sizes worked on; the last one, over it, of those whose
    // every file was written, which the summary lists.
    std::size_t told = 0;
    auto tell = [&err, &told](std::size_t done, std::size_t total) {
        const std::string line =
            std::to_string(done) + " of " + std::to_string(total) + " sizes written";
        err << '\r' << line << std::string(told > line.size() ? told - line.size() : 0, ' ')
            << std::flush;
        told = std::max(told, line.size());
    };
    if (progress) {
        options.progress = tell;
    }
    const FamilyOutcome outcome = write_family(plan, design_at, options);
    const int signal = stop.release();
    if (progress) {
        tell(static_cast<std::size_t>(std::count_if(outcome.members.begin(), outcome.members.end(),
                                                    [](const FamilyMember& m) { return m.done; })),
             outcome.members.size());
        err << '\n';
    }
    bool shown = outcome.summary_failure.has_value() || outcome.folder_failure.has_value();
    bool misfit = false;
    for (const FamilyMember& member : outcome.members) {
        shown = shown || !member.messages.empty();
        misfit = misfit || !member.notes.empty();
    }
    for (const std::string& line : family_report(outcome)) {
        err << line << '\n';
    }
    if (signal != 0) {
        err << family_stop_message(outcome, signal_name(signal)) << '\n' << std::flush;
        end_by_signal(signal);
    }
    return shown ? 1 : misfit ? 3 : 0;
}

} // namespace

bool is_batch_command(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        std::string argument = argv[k];
        if (argument == "--") {
            break; // what follows is a file for the window, whatever its name
        }
        if (argument == "--batch" || argument == "--help" || argument == "--version" ||
            find_option(argument)) {
            return true;
        }
    }
    return false;
}

WindowArguments window_arguments(const std::vector<std::string>& arguments, std::ostream& err) {
    WindowArguments result;
    auto refuse = [&](const std::string& why) {
        err << program << ": " << why << "\n\n";
        usage(err);
        result.file.reset();
        result.exit_status = 2;
        return result;
    };
    bool names_only = false;
    for (const std::string& argument : arguments) {
        if (!names_only && argument == "--") {
            names_only = true;
            continue;
        }
        if (!names_only && !argument.empty() && argument[0] == '-') {
            return refuse("unknown option " + shown_value(argument) +
                          " (a file whose name starts with - follows --)");
        }
        if (result.file) {
            return refuse("one dimension file at a time");
        }
        result.file = argument;
    }
    return result;
}

int run_batch(const std::vector<std::string>& arguments, char locale_separator, std::ostream& out,
              std::ostream& err) {
    return run_batch(arguments, locale_separator, std::cin, out, err);
}

int run_batch(const std::vector<std::string>& arguments, char locale_separator, std::istream& in,
              std::ostream& out, std::ostream& err, PagePainter pages, bool progress) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            usage(out);
            return 0;
        }
    }
    for (const std::string& argument : arguments) {
        if (argument == "--version") {
            out << program << ' ' << DIR5_VERSION << '\n';
            return 0;
        }
    }
    BatchCommand command;
    if (std::optional<std::string> refusal = parse(arguments, command)) {
        err << program << ": " << *refusal << '\n' << "Try " << program << " --help\n";
        return 2;
    }

    if (command.has("--family")) {
        return run_family(command, locale_separator, in, err, pages, progress);
    }
    NullSurface surface;
    Design design(surface, locale_separator);
    design.load();
    StreamSink messages(err);
    BatchRun run{.design = design,
                 .messages = messages,
                 .in = in,
                 .out = out,
                 .write = {.design_file = sheet_file_name(command), .pages = pages}};
    // The design's steps in the table's order, then, when the design took every value, the
    // files, then the comparison with the design that is finished.
    for (const Stage stage : {Stage::design, Stage::outputs, Stage::compare}) {
        if (!run_stage(command, run, stage)) {
            return 1;
        }
    }
    // Everything asked for is written, a design in progress too; but a paper that carries a
    // line that does not fit must not look like one that works: each such line is named, and
    // the status tells a script.
    const FitReport fits = fit_report(design.state(), design.solver_input());
    for (const std::string& problem : fits.problems) {
        err << problem << '\n';
    }
    // Two designs that differ tell a script by the same status as a line that does not fit:
    // either way the paper is not the one that was meant. Each value that differs is named,
    // as each line that does not fit is.
    bool differs = false;
    if (run.other) {
        try {
            const DesignComparison comparison =
                compare_designs(design.state(), *run.other, run.compare_tolerance);
            differs = comparison.differs();
            for (const std::string& line :
                 difference_lines(comparison, command.value("--compare"), run.compare_tolerance,
                                  design.separator())) {
                err << line << '\n';
            }
        } catch (const ArithmeticFailure& failure) {
            err << "the designs cannot be compared: " << failure.what() << '\n';
            return 1;
        }
    }
    // A measured line beyond the red band tells the same: the kite in the hand is not the
    // design until it is trimmed. Each is named with what to do.
    bool trim_off = false;
    if (run.trim) {
        for (const TrimRow& row : run.trim->rows) {
            if (row.red()) {
                err << row.line << " is off by more than "
                    << TrimBands{}.yellow.format(DecimalFormat::two_decimals, '.')
                    << " cm: " << row.suggestion << '\n';
                trim_off = true;
            }
        }
    }
    return fits.all_fit && !differs && !trim_off ? 0 : 3;
}

int run_batch(int argc, char** argv, PagePainter pages) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The progress of a family is for a person watching a terminal, never for a log.
    return run_batch(arguments, environment_decimal_separator(), std::cin, std::cout, std::cerr,
                     pages, ::isatty(STDERR_FILENO) == 1);
}

} // namespace dir5
