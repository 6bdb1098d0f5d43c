// The checks of a window run before the toolkit: the toolkit aborts when it finds no display,
// and it would do so before the program could name a mistyped option.
#include "app/window_start.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch.h"

namespace dir5 {

namespace {

// The options that Qt's application objects take out of the arguments themselves, and
// whether each is followed by a value ("-style fusion"; "-style=fusion" is one argument).
struct ToolkitOption {
    std::string_view name;
    bool takes_value;
};
constexpr ToolkitOption toolkit_options[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"style", true},           {"stylesheet", true},
    {"display", true},         {"geometry", true},
    {"title", true},           {"name", true},
    {"visual", true},          {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
};

// The toolkit option that `argument` names ("-style", "--style", "-style=fusion"), or nothing.
const ToolkitOption* toolkit_option(std::string_view argument, bool& value_included) {
    if (argument.size() < 2 || argument[0] != '-') {
        return nullptr;
    }
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    const size_t equals = argument.find('=');
    value_included = equals != std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    for (const ToolkitOption& option : toolkit_options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

std::optional<int> refuse_window_start(int argc, char** argv, std::ostream& err) {
    std::vector<std::string> own;
    std::string platform = environment("QT_QPA_PLATFORM");
    bool names_only = false;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        bool value_included = false;
        const ToolkitOption* option =
            names_only ? nullptr : toolkit_option(argument, value_included);
        if (argument == "--") {
            names_only = true;
        }
        if (option == nullptr) {
            own.push_back(argument);
            continue;
        }
        std::string value;
        if (value_included) {
            value = argument.substr(argument.find('=') + 1);
        } else if (option->takes_value && k + 1 < argc) {
            value = argv[++k];
        }
        if (option->name == "platform") {
            platform = value;
        }
    }
    const WindowArguments given = window_arguments(own, err);
    if (given.exit_status != 0) {
        return given.exit_status;
    }
    // The platforms that draw on a display server need one; offscreen, minimal, vnc and the
    // framebuffer ones do not.
    const std::string name = platform.substr(0, platform.find(':'));
    const bool x11 = environment("DISPLAY").empty() == false;
    const bool wayland = environment("WAYLAND_DISPLAY").empty() == false;
    const bool no_display = name.empty()                    ? !x11 && !wayland
                            : name == "xcb"                 ? !x11
                            : name.rfind("wayland", 0) == 0 ? !wayland
                                                            : false;
    if (no_display) {
        err << DIR5_PROGRAM << ": no display: run with --batch, or set DISPLAY\n";
        return 2;
    }
    return std::nullopt;
}

} // namespace dir5
