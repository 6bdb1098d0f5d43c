// The printed workshop sheet: one page with everything a builder takes to the workshop.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QPageSize>
#include <QString>

class QPainter;
class QWidget;

namespace dir5 {

class PlanformView;
struct DesignState;

// What the sheet names besides the design.
struct SheetInfo {
    QString file_name; // the dimension file of the design, or empty
    QDate date;
};

// The paper the sheet is laid out for: Letter where the locale measures in inches, else A4.
QPageSize sheet_paper();

// Paints the sheet of `state` onto a page `width_mm` by `height_mm` whose device has
// `dots_per_mm`: the size, surface and bridling, the date and the file; the planform with its
// dimensions, painted by `planform`, the window's own drawing whose fields show the state's
// texts; the profile plot with both profiles, painted by the window's own plot painting; the
// cut list with its allowances; and a calibration bar exactly 10 cm long.
void paint_sheet(QPainter& painter, const DesignState& state, const PlanformView& planform,
                 const SheetInfo& info, double width_mm, double height_mm, double dots_per_mm);

// The sheet as a one-page vector PDF on `paper`.
QByteArray sheet_pdf(const DesignState& state, const PlanformView& planform, const SheetInfo& info,
                     const QPageSize& paper);

// File > Print: the desktop's print dialog over `parent`, then the sheet on the chosen
// printer. Printed to a PDF file, the sheet is saved through the one safe save. The message
// when it could not be printed or saved.
std::optional<std::string> print_sheet(QWidget* parent, const DesignState& state,
                                       const PlanformView& planform, const SheetInfo& info);

// The sheet of `state` as a PDF, naming `file_name` (a dimension file's path or name, or "")
// on it, with no window: only the planform drawing is built, and never shown.
QByteArray sheet_document(const DesignState& state, const std::string& file_name);

// The toolkit's application that a page printed from the command line needs for its fonts:
// none when the program already has one, else one on no display unless one is asked for. It
// lives as long as the result is held.
std::unique_ptr<QApplication> application_for_printing();

} // namespace dir5
