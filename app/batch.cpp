// The command line of the calculator.
#include "app/batch.h"

#include "app/locale_separator.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <map>
#include <optional>

#include "exporters/exporter_table.h"
#include "files/atomic_save.h"
#include "files/dimension_reader.h"
#include "model/arithmetic_failure.h"
#include "model/design.h"

namespace dir5 {
namespace {

constexpr const char* program = DIR5_PROGRAM;

// The options of the batch mode that shape the design; `takes_value` ones are followed by
// their value. Each exporter of the table adds its own option, followed by FILE or "-".
struct OptionSpec {
    const char* name;
    bool takes_value;
};
constexpr OptionSpec design_options[] = {
    {"--import", true},    {"--size", true},      {"--cascade", false},
    {"--a-primary", true}, {"--b-primary", true}, {"--handle", true},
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
        << "           " << export_synopsis() << "\n"
        << "       " << program << " --help | --version\n"
        << "\n"
        << "Without options the window opens; with FILE it imports that dimension file.\n"
        << "\n"
        << "--batch runs the calculator without a window, as a user would in it: the start-up\n"
        << "design, then the import of FILE, then the size typed into A, then cascade bridling\n"
        << "chosen, then the primaries and the handle typed into their fields; the options\n"
        << "take effect in this order whatever order they are given in. Each file asked for\n"
        << "is then written to its FILE, or to standard output for \"-\"; a FILE is replaced\n"
        << "only once it is complete. At least one file is needed.\n"
        << "\n"
        << "  --import FILE   read a dimension file (.DIR5.txt)\n"
        << "  --size A        the centre panel length A in cm\n"
        << "  --cascade       cascade bridling\n"
        << "  --a-primary V   the A primary length in cm\n"
        << "  --b-primary V   the B primary length in cm\n"
        << "  --handle V      the handle length in cm\n";
    for (const Exporter& exporter : exporters()) {
        std::string option = std::string(exporter.option) + " FILE";
        option.resize(std::max<std::size_t>(option.size() + 1, 16), ' ');
        out << "  " << option << exporter.option_help << " (\"-\": standard output)\n";
    }
    out << "\n"
        << "Numbers are digits with at most one decimal separator, \".\" or \",\". The file is\n"
        << "written with the decimal separator of the locale (LC_ALL, LC_NUMERIC or LANG).\n"
        << "Messages go to standard error, one per line. Exit status: 0 done, 1 a message was\n"
        << "shown (the dimension file is then not written if the import did not complete),\n"
        << "2 the command line was refused.\n";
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
// "." or ",", which becomes the design's own. A value beyond what a field can show is refused
// as well, rather than left to fail silently inside the design.
std::optional<std::string> typed_value(const std::string& text, char separator) {
    bool digit = false;
    int separators = 0;
    std::string typed;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
            typed += c;
        } else if (c == '.' || c == ',') {
            ++separators;
            typed += separator;
        } else {
            return std::nullopt;
        }
    }
    if (!digit || separators > 1) {
        return std::nullopt;
    }
    try {
        Decimal::parse_or_fail(typed, separator).format(DecimalFormat::two_decimals, separator);
    } catch (const ArithmeticFailure&) {
        return std::nullopt;
    }
    return typed;
}

struct BatchCommand {
    std::map<std::string, std::string> values; // option name to its value ("" for flags)
    bool has(const char* name) const { return values.count(name) != 0; }
    const std::string& value(const char* name) const { return values.at(name); }
};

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
                return "unknown option " + argument;
            }
            return "unexpected argument " + argument +
                   " (in batch mode a file to read is given with --import)";
        }
        if (command.has(spec->name)) {
            return argument + " is given twice";
        }
        std::string value;
        if (spec->takes_value) {
            if (k + 1 == arguments.size()) {
                return argument + " needs a value";
            }
            value = arguments[++k];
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
            for (const char* other : outputs) {
                if (command.value(other) == command.value(exporter.option)) {
                    return std::string(other) + " and " + exporter.option + " name the same file";
                }
            }
            outputs.push_back(exporter.option);
        }
    }
    if (outputs.empty()) {
        // "--export FILE|-, --vrml FILE|- or --gltf FILE|- is missing"
        std::string choices;
        std::span<const Exporter> all = exporters();
        for (std::size_t k = 0; k < all.size(); ++k) {
            choices += k == 0 ? "" : (k + 1 == all.size() ? " or " : ", ");
            choices += std::string(all[k].option) + " FILE|-";
        }
        return choices + " is missing: the batch mode writes a file";
    }
    if (command.has("--import") && command.value("--import").empty()) {
        return "--import needs a file name";
    }
    for (const char* name : {"--size", "--a-primary", "--b-primary", "--handle"}) {
        if (command.has(name) && !typed_value(command.value(name), '.')) {
            return std::string(name) + " " + command.value(name) +
                   ": expected a number of digits with at most one decimal separator";
        }
    }
    return std::nullopt;
}

} // namespace

bool is_batch_command(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        std::string argument = argv[k];
        if (argument == "--batch" || argument == "--help" || argument == "--version" ||
            find_option(argument)) {
            return true;
        }
    }
    return false;
}

int refuse_window_command(const std::vector<std::string>& arguments, std::ostream& err) {
    if (arguments.size() <= 1) {
        return 0;
    }
    err << program << ": one dimension file at a time\n"
        << "Try " << program << " --help\n";
    return 2;
}

int run_batch(const std::vector<std::string>& arguments, char locale_separator, std::ostream& out,
              std::ostream& err) {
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
        ImportResult result = import_dimension_file(command.value("--import"), design, messages);
        if (result.outcome != ImportOutcome::complete) {
            // The design is the start-up one again: writing it would pass it off as the file.
            return 1;
        }
    }
    auto type = [&](const char* option, FieldId field) {
        if (command.has(option)) {
            if (!design.set_text(field, *typed_value(command.value(option), design.separator()))) {
                messages.show(std::string(option) + " " + command.value(option) +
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
    return messages.count > 0 ? 1 : 0;
}

int run_batch(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return run_batch(arguments, environment_decimal_separator(), std::cout, std::cerr);
}

} // namespace dir5
