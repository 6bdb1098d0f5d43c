// Start-up scenes, the golden files and a reader of the scene's lines and groups.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/design.h"
#include "tests/files/file_helpers.h"
#include "vrml/vrml_scene.h"

namespace dir5::testing {

// The start-up design in one of the two bridling modes, under a decimal separator.
struct StartUpDesign {
    StartUpDesign(int bridling, char separator) : design(surface, separator) {
        design.load();
        if (bridling == 1) {
            design.select_bridling(1);
            design.paint();
        }
    }
    NullSurface surface;
    Design design;
};

inline std::string golden_path(int bridling) {
    return std::string(DIR5_TEST_DATA) +
           (bridling == 1 ? "/vrml/start_up_cascade.wrl" : "/vrml/start_up_standard.wrl");
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The golden scene of the mode, or with DIR5_UPDATE_GOLDEN set the scene written as the
// golden file (see golden_bytes).
inline std::string golden_scene(int bridling, const std::string& scene) {
    return golden_bytes(golden_path(bridling), scene);
}

// The lines of a scene without their CR LF ends.
inline std::vector<std::string> scene_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start)); // a last line without its end
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A child group of the world: its comment line and the lines up to its closing line.
struct SceneGroup {
    std::string comment;
    std::vector<std::string> lines;
};

inline std::vector<SceneGroup> scene_groups(const std::vector<std::string>& lines) {
    std::vector<SceneGroup> groups;
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        if (lines[k] != "    Transform {") {
            continue;
        }
        SceneGroup group{lines[k + 1], {}};
        for (k += 2; k < lines.size() && lines[k] != "    } #end Transform"; ++k) {
            group.lines.push_back(lines[k]);
        }
        groups.push_back(group);
    }
    return groups;
}

// The lines strictly between the first line `open` and the next line `close`.
inline std::vector<std::string> between(const std::vector<std::string>& lines,
                                        std::string_view open, std::string_view close) {
    std::vector<std::string> inside;
    size_t k = 0;
    while (k < lines.size() && lines[k] != open) {
        ++k;
    }
    for (++k; k < lines.size() && lines[k] != close; ++k) {
        inside.push_back(lines[k]);
    }
    return inside;
}

// The items of an inline list line: the text after the indentation cut at every `end`.
inline std::vector<std::string> list_items(const std::string& line, std::string_view indent,
                                           std::string_view end) {
    std::vector<std::string> items;
    if (line.compare(0, indent.size(), indent) != 0) {
        return items;
    }
    size_t start = indent.size();
    for (size_t at = line.find(end, start); at != std::string::npos; at = line.find(end, start)) {
        items.push_back(line.substr(start, at - start));
        start = at + end.size();
    }
    items.push_back(line.substr(start)); // what follows the last end
    return items;
}

} // namespace dir5::testing
