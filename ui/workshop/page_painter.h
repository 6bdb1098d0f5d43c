// The painter of the printed pages: the rows of the exporter table painted with the toolkit.
#pragma once

#include <optional>
#include <string>

#include "exporters/exporter_table.h"

namespace dir5 {

// The whole PDF of the printed page `page` (the workshop sheet, the sail pattern) of `state`
// into `document`, with no window: the sheet names `options.design_file`, the pattern is
// tiled over `options.paper` (the locale's paper when none) or laid on one page. The message
// when it cannot be painted, nothing in `document` then. A toolkit application is made for the
// painting when the program has none. The window and the window library's entry both hand it
// to the exporter table as its page painter.
std::optional<std::string> paint_page(ExporterId page, const DesignState& state,
                                      const WriteOptions& options, std::string& document);

} // namespace dir5
