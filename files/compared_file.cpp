// The other design of a comparison, and the comparison's report.
#include "files/compared_file.h"

#include "files/cut_list_csv.h"
#include "model/design.h"
#include "model/drawing_surface.h"

namespace dir5 {

std::optional<DesignState> design_of_file(const std::filesystem::path& path, char locale_separator,
                                          MessageSink& messages, ImportSource source) {
    NullSurface surface;
    Design design(surface, locale_separator);
    design.load();
    // Any outcome but complete drops the design with whatever was already read into it; the reason
    // reaches the caller only through `messages`.
    if (import_dimension_file(path, design, messages, source).outcome != ImportOutcome::complete) {
        return std::nullopt;
    }
    return design.state();
}

std::string comparison_csv(const DesignComparison& comparison) {
    // The point keeps numbers free of the CSV delimiter: 2.50 stays bare, where 2,50 would have to
    // be quoted.
    return csv_text(comparison_table(comparison, '.', false));
}

} // namespace dir5
