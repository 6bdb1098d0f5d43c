// The other design of a comparison, read from its dimension file, and the comparison's report.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/dimension_reader.h"
#include "files/message_sink.h"
#include "model/design_comparison.h"
#include "model/design_state.h"

namespace dir5 {

// The design a dimension file gives, as the window would show it after importing the file
// at start-up: read under the decimal separator of the user's locale, solved once. The
// import's messages go to `messages`; nothing when the file was refused or its reading
// stopped (a file with line errors still gives the design its other lines make).
std::optional<DesignState> design_of_file(const std::filesystem::path& path, char locale_separator,
                                          MessageSink& messages,
                                          ImportSource source = ImportSource::any_file);

// The comparison as CSV, the table's columns with the decimal point, lines ended by CR LF.
std::string comparison_csv(const DesignComparison& comparison);

} // namespace dir5
