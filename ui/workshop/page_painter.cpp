// The printed pages, painted for the exporter table.
#include "ui/workshop/page_painter.h"

#include <memory>

#include <QApplication>
#include <QByteArray>

#include "ui/workshop/pattern_painting.h"
#include "ui/workshop/pattern_pdf.h"
#include "ui/workshop/workshop_sheet.h"

namespace dir5 {

// Picks the painter by the page's id and gathers its PDF in a local buffer, copied into `document`
// only at the end, so that a failed painting or an id with no printed page leaves the caller's
// string as it was.
std::optional<std::string> paint_page(ExporterId page, const DesignState& state,
                                      const WriteOptions& options, std::string& document) {
    // Made before the painting and held until the return: the pattern's pages take their font from
    // QApplication.
    const std::unique_ptr<QApplication> app = application_for_printing();
    QByteArray pdf;
    switch (page) {
    case ExporterId::workshop_sheet:
        pdf = sheet_document(state, options.design_file);
        break;
    case ExporterId::pattern_pdf:
        if (std::optional<std::string> failure = design_pattern_pdf(
                state, options.paper.value_or(locale_paper()), options.single_page, pdf)) {
            return failure;
        }
        break;
    default:
        return std::string("the ") + exporter(page).name + " is no printed page";
    }
    document.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    return std::nullopt;
}

} // namespace dir5
