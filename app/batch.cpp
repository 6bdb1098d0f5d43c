// The command line of the calculator.
#include "app/batch.h"

#include "app/locale_separator.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <system_error>

#include "exporters/exporter_table.h"
#include "files/atomic_save.h"
#include "files/dimension_reader.h"
#include "files/shown_text.h"
#include "model/arithmetic_failure.h"
#include "model/design.h"

namespace dir5 {
namespace {

constexpr const char* program = DIR5_PROGRAM;

// The options of the batch mode besides the exporters': those that shape the design, and the
// workshop sheet's --pdf; `takes_value` ones are followed by their value. Each exporter of the
// table adds its own option, followed by FILE or "-".
struct OptionSpec {
    const char* name;
    bool takes_value;
};
constexpr OptionSpec design_options[] = {
    {"--import", true},         {"--size", true},
    {"--cascade", false},       {"--a-primary", true},
    {"--b-primary", true},      {"--handle", true},
    {"--loop-allowance", true}, {"--sleeve-allowance", true},
    {"--tolerance", true},      {"--pdf", true},
};

std::optional<OptionSpec> find_option(const std::string& name) {
    for (const OptionSpec& spec : design_options) {
        if (name == spec.name) {
            return spec;
        }
    }
    if (const Exporter* exporter = find_exporter(name)) {
        return OptionSpec{exporter->option, true};
    }
    return std::nullopt;
}

// "[--export FILE|-] [--vrml FILE|-] ..." for the usage line.
std::string export_synopsis() {
    std::string text;
    for (const Exporter& exporter : exporters()) {
        text += std::string(text.empty() ? "" : " ") + "[" + exporter.option + " FILE|-]";
    }
    return text;
}

void usage(std::ostream& out) {
    out << "Usage: " << program << " [FILE]\n"
        << "       " << program << " --batch [--import FILE] [--size A] [--cascade]\n"
        << "           [--a-primary V] [--b-primary V] [--handle V]\n"
        << "           [--loop-allowance V] [--sleeve-allowance V] [--tolerance V]\n"
        << "           " << export_synopsis() << " [--pdf FILE]\n"
        << "       " << program << " --help | --version\n"
        << "\n"
        << "Without options the window opens; with FILE it imports that dimension file (after\n"
        << "\"--\" when its name starts with \"-\").\n"
        << "\n"
        << "--batch runs the calculator without a window, as a user would in it: the start-up\n"
        << "design, then the import of FILE, then the size typed into A, then cascade bridling\n"
        << "chosen, then the primaries and the handle typed into their fields; the options\n"
        << "take effect in this order whatever order they are given in. Each file asked for\n"
        << "is then written to its FILE, or to standard output for \"-\"; a FILE is replaced\n"
        << "only once it is complete. At least one file is needed.\n"
        << "\n"
        << "  --import FILE   read a dimension file (.DIR5.txt; \"-\": standard input)\n"
        << "  --size A        the centre panel length A in cm\n"
        << "  --cascade       cascade bridling\n"
        << "  --a-primary V   the A primary length in cm\n"
        << "  --b-primary V   the B primary length in cm\n"
        << "  --handle V      the handle length in cm\n"
        << "  --loop-allowance V    the cut list's line for each loop, in cm (default 0)\n"
        << "  --sleeve-allowance V  the cut list's line for each sleeve, in cm (default 0)\n"
        << "  --tolerance V         the cut list's tolerance, in cm (default 0.5)\n";
    for (const Exporter& exporter : exporters()) {
        std::string option = std::string(exporter.option) + " FILE";
        option.resize(std::max<std::size_t>(option.size() + 1, 16), ' ');
        out << "  " << option << exporter.option_help << " (\"-\": standard output)\n";
    }
    out << "  --pdf FILE      write the printed workshop sheet as PDF\n";
    out << "\n"
        << "Numbers are digits with at most one decimal separator, \".\" or \",\", and at most\n"
        << "10 digits before it, as in the window's fields; the size A must be at least 0.01.\n"
        << "The file is written with the decimal separator of the locale (LC_ALL, LC_NUMERIC\n"
        << "or LANG). Two outputs into one file, or an output over the imported file, are\n"
        << "refused; writing the dimension file back over the file it imported updates it.\n"
        << "Messages go to standard error, one per line. Exit status: 0 done, 1 a message was\n"
        << "shown (after any message of the import, or a value the design cannot take,\n"
        << "nothing is written), 2 the command line was refused (nothing ran).\n";
}

// Messages on standard error, one line each.
class StreamSink : public MessageSink {
public:
    explicit StreamSink(std::ostream& err) : err_(err) {}
    void show(const std::string& text) override {
        std::string line = text;
        for (char& c : line) {
            if (c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        err_ << line << '\n';
        ++count;
    }
    int count = 0;

private:
    std::ostream& err_;
};

// A value as the user would type it into a field: digits and at most one separator, either
// "." or "," whatever the locale, which becomes the design's own.
std::optional<std::string> typed_value(const std::string& text, char separator) {
    if (!NumberGrammar{.either_separator = true}.accepts(text)) {
        return std::nullopt;
    }
    std::string typed = text;
    std::replace_if(
        typed.begin(), typed.end(), [](char c) { return c == '.' || c == ','; }, separator);
    return typed;
}

// Why a value of the command line is refused, or nothing: what a field cannot hold, and a
// size the window would not keep.
std::optional<std::string> value_refusal(const char* option, const std::string& text) {
    const std::string named = std::string(option) + " " + shown_value(text);
    std::optional<std::string> typed = typed_value(text, '.');
    if (!typed) {
        return named + ": expected a number of digits with at most one decimal separator";
    }
    std::optional<Decimal> value = Decimal::parse(*typed, '.');
    if (!value || !value->fits_a_field()) {
        return named + ": a field holds at most " + std::to_string(largest_integer_digits) +
               " digits before the decimal separator";
    }
    const std::string name = option;
    if ((name == "--loop-allowance" || name == "--sleeve-allowance" || name == "--tolerance") &&
        !parse_allowance(text)) {
        return named + ": an allowance or tolerance is below " + std::to_string(allowance_below) +
               " cm, with at most two decimals";
    }
    if (std::string(option) == "--size" &&
        Decimal::parse_or_fail(value->format(DecimalFormat::two_decimals, '.'), '.').is_zero()) {
        return named + ": A is 0.00 with two decimals, which is no kite (the window puts the "
                       "size it had back into the field)";
    }
    return std::nullopt;
}

struct BatchCommand {
    std::map<std::string, std::string> values; // option name to its value ("" for flags)
    bool has(const char* name) const { return values.count(name) != 0; }
    const std::string& value(const char* name) const { return values.at(name); }
};

// The file a save to `name` will create: its links followed as the save follows them (a link
// whose target does not exist yet is written through), then its folders resolved. The name is
// made absolute first, so that "a" and "./a" agree even when no part of them exists yet.
std::string path_to_be_written(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = follow_links(fs::absolute(name, error)).path;
    fs::path resolved = fs::weakly_canonical(path, error);
    return (error ? path.lexically_normal() : resolved).string();
}

// What a name stands for on the disk, after the links: the device and the inode of a file that
// exists, else the path with its folders resolved, so that "a", "./a" and a link to "a" are
// one file. "-" is the standard stream.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool shared = false; // a terminal or a device such as /dev/null: many may use it at once
    std::string path;
    bool operator==(const FileIdentity& other) const {
        return exists == other.exists &&
               (exists ? device == other.device && inode == other.inode : path == other.path);
    }
};

FileIdentity identity(const std::string& name, int standard_descriptor) {
    FileIdentity id;
    struct stat info {};
    bool found =
        name == "-" ? ::fstat(standard_descriptor, &info) == 0 : ::stat(name.c_str(), &info) == 0;
    if (found) {
        id.exists = true;
        id.device = info.st_dev;
        id.inode = info.st_ino;
        id.shared = S_ISCHR(info.st_mode);
        return id;
    }
    id.path = name == "-" ? "-" : path_to_be_written(name);
    return id;
}

// Two outputs of one run into the same file, or an output over the file that is read, would
// lose one of them: such a command is refused before it runs. Writing the dimension file back
// over the file it was imported from is an update in place, and allowed: the import has read
// the whole file before anything is written, and the save replaces it whole. Standard output
// or another open descriptor is written in place, so over the imported file it is refused.
std::optional<std::string> same_file_refusal(const BatchCommand& command,
                                             const std::vector<const char*>& outputs) {
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        const std::string& name = command.value(outputs[k]);
        FileIdentity output = identity(name, 1);
        for (std::size_t j = 0; j < k; ++j) {
            const std::string& other = command.value(outputs[j]);
            if ((name == "-" && other == "-") || (!output.shared && identity(other, 1) == output)) {
                return std::string(outputs[j]) + " and " + outputs[k] + " name the same file";
            }
        }
        const bool replaced_whole = name != "-" && descriptor_named(name) < 0;
        if (command.has("--import") && !(std::string(outputs[k]) == "--export" && replaced_whole) &&
            !output.shared && identity(command.value("--import"), 0) == output) {
            return std::string(outputs[k]) + " " + shown_value(name) +
                   " would write over the file that --import reads";
        }
    }
    return std::nullopt;
}

// Reads the arguments; on a refusal the message is returned instead.
std::optional<std::string> parse(const std::vector<std::string>& arguments, BatchCommand& command) {
    bool batch = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--batch") {
            batch = true;
            continue;
        }
        std::optional<OptionSpec> spec = find_option(argument);
        if (!spec) {
            if (argument.size() > 1 && argument[0] == '-') {
                return "unknown option " + shown_value(argument);
            }
            return "unexpected argument " + shown_value(argument) +
                   " (in batch mode a file to read is given with --import)";
        }
        if (command.has(spec->name)) {
            return shown_value(argument) + " is given twice";
        }
        std::string value;
        if (spec->takes_value) {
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
        command.values[spec->name] = value;
    }
    if (!batch) {
        return "the options need --batch";
    }
    std::vector<const char*> outputs;
    for (const Exporter& exporter : exporters()) {
        if (command.has(exporter.option)) {
            if (command.value(exporter.option).empty()) {
                return std::string(exporter.option) +
                       " needs a file name, or - for standard output";
            }
            outputs.push_back(exporter.option);
        }
    }
    if (command.has("--pdf")) {
        // The sheet is a printed page: it goes to a file, never to standard output, by
        // whichever name (-, /dev/stdout, /dev/fd/1 or a link to one of them).
        const std::string& name = command.value("--pdf");
        if (name.empty() || name == "-" || descriptor_named(follow_links(name).path) == 1) {
            return "--pdf needs a file name";
        }
        outputs.push_back("--pdf");
    }
    if (outputs.empty()) {
        // "--export FILE|-, --vrml FILE|-, ..., or --pdf FILE is missing"
        std::string choices;
        std::span<const Exporter> all = exporters();
        for (std::size_t k = 0; k < all.size(); ++k) {
            choices += std::string(all[k].option) + " FILE|-, ";
        }
        choices += "or --pdf FILE";
        return choices + " is missing: the batch mode writes a file";
    }
    if (command.has("--import") && command.value("--import").empty()) {
        return "--import needs a file name";
    }
    for (const char* name : {"--size", "--a-primary", "--b-primary", "--handle", "--loop-allowance",
                             "--sleeve-allowance", "--tolerance"}) {
        if (command.has(name)) {
            if (std::optional<std::string> refusal = value_refusal(name, command.value(name))) {
                return refusal;
            }
        }
    }
    // Names of the standard streams are the streams themselves, so that "-" and /dev/stdout
    // are known for one output, and written in order with the program's other output.
    for (auto& [name, value] : command.values) {
        if (find_exporter(name) != nullptr && descriptor_named(value) == 1) {
            value = "-";
        } else if (name == "--import" && descriptor_named(value) == 0) {
            value = "-";
        }
    }
    return same_file_refusal(command, outputs);
}

// The name of the design's file that the sheet prints: none for a design read from standard
// input, as for one never saved.
std::string sheet_file_name(const BatchCommand& command) {
    if (!command.has("--import") || command.value("--import") == "-") {
        return "";
    }
    return command.value("--import");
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
              std::ostream& out, std::ostream& err, SheetWriter sheet) {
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

    NullSurface surface;
    Design design(surface, locale_separator);
    design.load();
    StreamSink messages(err);

    if (command.has("--import")) {
        const std::string& name = command.value("--import");
        ImportResult result = name == "-"
                                  ? import_dimension_stream(in, "standard input", design, messages)
                                  : import_dimension_file(name, design, messages);
        if (!result.clean()) {
            // In the window the user sees the design after the messages and decides whether
            // to save it; here nobody looks before the files are written. A line that went
            // wrong would be saved as the start-up value it left behind, or the whole design
            // as the start-up one: so nothing is written.
            return 1;
        }
    }
    auto type = [&](const char* option, FieldId field) {
        if (command.has(option)) {
            if (!design.set_text(field, *typed_value(command.value(option), design.separator()))) {
                messages.show(std::string(option) + " " + shown_value(command.value(option)) +
                              ": the design cannot be computed at this value and stays as it was");
            }
        }
    };
    type("--size", FieldId::A);
    if (command.has("--cascade")) {
        // The window recomputes when it repaints after the switch.
        design.select_bridling(1);
        design.paint();
    }
    type("--a-primary", FieldId::A_pri);
    type("--b-primary", FieldId::B_pri);
    type("--handle", FieldId::handle0);
    CutAllowances allowances = design.state().cut_allowances;
    for (auto [option, value] : {std::pair{"--loop-allowance", &allowances.loop_allowance},
                                 std::pair{"--sleeve-allowance", &allowances.sleeve_allowance},
                                 std::pair{"--tolerance", &allowances.tolerance}}) {
        if (command.has(option)) {
            *value = *parse_allowance(command.value(option));
        }
    }
    design.set_cut_allowances(allowances);
    if (messages.count > 0) {
        // A value the design could not take leaves it as it was before that value: saved, it
        // would pass for the design that was asked for.
        return 1;
    }

    // Each file is made whole in memory first, so a failure leaves no part of it anywhere.
    auto deliver = [&](const std::string& target, const std::string& text, const char* what) {
        if (target == "-") {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.flush();
            if (!out) {
                messages.show(std::string("the ") + what +
                              " could not be written to standard output");
            }
        } else if (std::optional<std::string> failure = save_atomically(target, text)) {
            messages.show(*failure);
        }
    };
    for (const Exporter& exporter : exporters()) {
        if (!command.has(exporter.option)) {
            continue;
        }
        std::string text;
        try {
            text = export_text(exporter, design.state());
        } catch (const ArithmeticFailure& failure) {
            messages.show(export_failure(exporter, failure.what()));
            continue;
        }
        deliver(command.value(exporter.option), text, exporter.name);
    }
    if (command.has("--pdf")) {
        if (sheet == nullptr) {
            messages.show("the workshop sheet needs the window's library, which this program "
                          "was built without");
        } else if (std::optional<std::string> failure =
                       sheet(design.state(), command.value("--pdf"), sheet_file_name(command))) {
            messages.show(*failure);
        }
    }
    return messages.count > 0 ? 1 : 0;
}

int run_batch(int argc, char** argv, SheetWriter sheet) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return run_batch(arguments, environment_decimal_separator(), std::cin, std::cout, std::cerr,
                     sheet);
}

} // namespace dir5
