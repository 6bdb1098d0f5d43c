// Files for the tests: the golden files, the dimension files' lines, and a recorder of messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/message_sink.h"

namespace dir5::testing {

struct RecordingSink : MessageSink {
    void show(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The reviewed golden file at `path`, for a test to compare `bytes` with. With
// DIR5_UPDATE_GOLDEN set the golden file is written from `bytes` instead, for a reviewed
// change, and the test is reported as skipped: it compares what it has just written.
inline std::string golden_bytes(const std::string& path, const std::string& bytes) {
    if (std::getenv("DIR5_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << bytes;
        // GTEST_SKIP returns from a function without a result, hence the lambda.
        [&] { GTEST_SKIP() << "the golden file " << path << " was written, not compared"; }();
    }
    return read_bytes(path);
}

// The start-up design's export under "." or ",".
inline std::string startup_file(char separator) {
    return read_bytes(std::string(DIR5_TEST_DATA) +
                      (separator == '.' ? "/startup.DIR5.txt" : "/startup_comma.DIR5.txt"));
}

// The lines of a file written with CR LF, without their breaks.
inline std::vector<std::string> lines_of(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(file.substr(start));
            break;
        }
        lines.push_back(file.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline std::string join(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string file;
    for (const std::string& line : lines) {
        file += line + end;
    }
    return file;
}

// Line `n` (counted from 1) of a CR LF file, and the file with that line replaced.
inline std::string line_of(const std::string& file, int n) {
    return lines_of(file).at(static_cast<std::size_t>(n - 1));
}
inline std::string with_line(const std::string& file, int n, const std::string& text) {
    std::vector<std::string> lines = lines_of(file);
    lines.at(static_cast<std::size_t>(n - 1)) = text;
    return join(lines);
}

} // namespace dir5::testing
