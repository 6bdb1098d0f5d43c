// The workshop sheet, painted for a PDF file or a printer.
#include "ui/workshop/workshop_sheet.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "files/atomic_save.h"
#include "files/cut_list_csv.h"
#include "model/arithmetic_failure.h"
#include "model/design.h"
#include "model/profile_plot.h"
#include "model/workshop_units.h"
#include "ui/window/control_factory.h"
#include "ui/window/control_mirror.h"
#include "ui/window/planform_panel.h"
#include "ui/views/planform_view.h"
#include "ui/views/plot_view.h"

namespace dir5 {
namespace {

const QColor ink(0, 0, 0);
const QColor rule(150, 150, 150);
const QColor misfit_ink(200, 0, 0);
// The smallest text on the drawings that still reads at arm's length on a workshop table.
constexpr double label_points = 7.5;

// Millimetres on the page, in the device's units.
struct Page {
    double dots_per_mm;
    double operator()(double mm) const { return mm * dots_per_mm; }
    QRectF rect(double x, double y, double w, double h) const {
        return {(*this)(x), (*this)(y), (*this)(w), (*this)(h)};
    }
};

QFont font_of(double points, bool bold = false) {
    QFont f = QApplication::font();
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The plot as the window draws it, both profiles with their lines, into a square box.
void paint_plot(QPainter& p, const DesignState& state, const QRectF& box, const Page& mm) {
    DesignState both = state;
    both.Check_show_A.value = 1;
    both.Check_show_B.value = 1;
    both.show_lines.value = 1;
    PlotPicture picture;
    try {
        draw_plot(both, plot_extents(both), picture);
    } catch (const ArithmeticFailure&) {
        // A design whose plot cannot be drawn leaves the box empty, as in the window.
    }
    p.save();
    p.setPen(QPen(rule, mm(0.2)));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.restore();
    picture.paint(p, box);
    p.setFont(font_of(9, true));
    // The legends stand where the window would put them in a box of this size: clear of the
    // profiles and the lines.
    const QFontMetricsF metrics(p.font());
    const std::array<QSizeF, 2> sizes = {
        metrics.size(0, PlotPicture::legend_caption(Legend::A_profile)) + QSizeF(mm(1), mm(1)),
        metrics.size(0, PlotPicture::legend_caption(Legend::B_profile)) + QSizeF(mm(1), mm(1))};
    const std::array<QPointF, 2> places = picture.legend_places(box, sizes, mm(1), {});
    const Legend legends[2] = {Legend::A_profile, Legend::B_profile};
    for (size_t k = 0; k < 2; ++k) {
        if (!picture.legend_shown(legends[k])) {
            continue;
        }
        const Rgb c = picture.legend_colour(legends[k]);
        // The yellow of the A profile is drawn darker, so it reads on white paper.
        p.setPen(QColor(c.red, c.green, c.blue).darker(k == 0 ? 160 : 100));
        p.drawText(QRectF(places[k], sizes[k]), Qt::AlignCenter,
                   PlotPicture::legend_caption(legends[k]));
    }
}

// The 10 cm bar with a tick at every centimetre.
void paint_calibration(QPainter& p, double x, double y, const Page& mm) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(mm(x), mm(y), mm(100), mm(2)));
    p.setPen(QPen(ink, mm(0.25)));
    for (int k = 0; k <= 10; ++k) {
        p.drawLine(QPointF(mm(x + 10 * k), mm(y)), QPointF(mm(x + 10 * k), mm(y - 2)));
    }
    p.setFont(font_of(8));
    p.drawText(mm.rect(x, y + 2.5, 100, 5), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("10 cm: measure this bar to check the printer's scale"));
    p.restore();
}

// The cut list as a table of text, the same table the cut list window shows. The allowances
// and the tolerance, the same on every line, stand once above it; a line that does not fit is
// printed red, with what is wrong in the last column.
void paint_cut_list(QPainter& p, const std::vector<std::vector<std::string>>& rows,
                    const std::vector<bool>& misfits, bool standard, double x, double top,
                    double bottom, const Page& mm) {
    struct Column {
        std::size_t index;
        double width; // mm
    };
    // A box to tick for each line cut, before its name.
    const double tick = 6;
    std::vector<Column> columns = {{line_column, 13}, {1, 7}, {2, 12}, {3, 9}, {4, 19}};
    // A builder takes the lengths at which the whole kite fits to the workshop: the range of
    // a line on its own holds only while every other line stays as it is.
    if (standard) {
        columns.push_back({kite_fits_from_column, 17});
        columns.push_back({kite_fits_to_column, 17});
    }
    columns.push_back({line_type_column, 29});
    columns.push_back({cut_length_column, 19});
    columns.push_back({fits_column, 38});
    x += tick;
    const double header = 10;
    const double row_height = std::min(4.4, (bottom - top - header) / (rows.size() - 1));
    auto alignment = [](std::size_t c) {
        return c >= first_number_column && c != fits_column && c != line_type_column
                   ? Qt::AlignRight
                   : Qt::AlignLeft;
    };
    p.save();
    p.setPen(ink);
    p.setFont(font_of(6.5, true));
    double cx = x;
    for (const Column& c : columns) {
        p.drawText(mm.rect(cx, top, c.width - 1, header),
                   alignment(c.index) | Qt::AlignBottom | Qt::TextWordWrap,
                   QString::fromStdString(rows[0][c.index]));
        cx += c.width;
    }
    const double right = cx;
    p.setPen(QPen(rule, mm(0.2)));
    p.drawLine(QPointF(mm(x - tick), mm(top + header + 0.5)),
               QPointF(mm(right), mm(top + header + 0.5)));
    p.setFont(font_of(std::min(7.5, row_height * 2.0)));
    for (size_t r = 1; r < rows.size(); ++r) {
        const double y = top + header + 0.8 + (r - 1) * row_height;
        const bool total = rows[r][line_column] == total_label;
        if (total && rows[r - 1][line_column] != total_label) {
            p.setPen(QPen(rule, mm(0.2)));
            p.drawLine(QPointF(mm(x - tick), mm(y)), QPointF(mm(right), mm(y)));
        }
        if (!total) {
            p.setPen(QPen(ink, mm(0.2)));
            p.setBrush(Qt::NoBrush);
            const double side = std::min(3.0, row_height - 0.6);
            p.drawRect(mm.rect(x - tick + 1, y + (row_height - side) / 2, side, side));
        }
        p.setPen(r - 1 < misfits.size() && misfits[r - 1] ? misfit_ink : ink);
        cx = x;
        for (const Column& c : columns) {
            // The note and the line type stand clear of the number before them.
            const double gap = c.index == fits_column || c.index == line_type_column ? 2 : 0;
            p.drawText(mm.rect(cx + gap, y, c.width - 1 - gap, row_height),
                       alignment(c.index) | Qt::AlignVCenter | Qt::TextDontClip,
                       QString::fromStdString(rows[r][c.index]));
            cx += c.width;
        }
    }
    p.restore();
}

// At what tension to measure the lines: "measure every line at 5.00 daN", or with types of
// different tensions each tension with its types, "measure at 5.00 daN: none, Dyneema 1.5 mm;
// at 3.00 daN: kevlar".
QString measuring_tensions(const CutList& list, char separator) {
    std::vector<std::pair<std::string, std::vector<std::string>>> tensions;
    for (const CutRow& row : list.rows) {
        const std::string tension = row.type.measuring_tension.format(DecimalFormat::two_decimals,
                                                                      separator);
        auto at = std::find_if(tensions.begin(), tensions.end(),
                               [&](const auto& t) { return t.first == tension; });
        if (at == tensions.end()) {
            tensions.push_back({tension, {}});
            at = tensions.end() - 1;
        }
        if (std::find(at->second.begin(), at->second.end(), row.type.name) == at->second.end()) {
            at->second.push_back(row.type.name);
        }
    }
    if (tensions.size() == 1) {
        return QStringLiteral("measure every line at %1 daN")
            .arg(QString::fromStdString(tensions.front().first));
    }
    QStringList parts;
    for (const auto& [tension, names] : tensions) {
        QStringList types;
        for (const std::string& name : names) {
            types << QString::fromStdString(name);
        }
        parts << QStringLiteral("%1 daN: %2").arg(QString::fromStdString(tension),
                                                  types.join(QStringLiteral(", ")));
    }
    return QStringLiteral("measure at ") + parts.join(QStringLiteral("; at "));
}

} // namespace

QPageSize sheet_paper() {
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

void paint_sheet(QPainter& p, const DesignState& state, const PlanformView& planform_view,
                 const SheetInfo& info, double width_mm, double height_mm, double dots_per_mm) {
    const Page mm{dots_per_mm};
    const char sep = state.decimal_separator;
    const double margin = 12;
    const double inner = width_mm - 2 * margin;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The cut list first: while any of its lines does not fit, the sheet says so at its top,
    // above everything else.
    std::optional<CutList> list;
    try {
        list = cut_list(state);
    } catch (const ArithmeticFailure&) {
        // A field that holds no number: the sheet says so where the list would stand.
    }
    double top = margin;
    const std::string banner = list ? misfit_banner(*list, sep) : std::string();
    if (!banner.empty()) {
        p.setPen(misfit_ink);
        p.setFont(font_of(9, true));
        const QString text = QString::fromStdString(banner);
        const QRectF room = mm.rect(margin, margin, inner, height_mm / 4);
        const QRectF used = p.boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, text);
        p.drawText(room, Qt::AlignLeft | Qt::TextWordWrap, text);
        top += used.height() / dots_per_mm + 2;
    }

    // What the sheet is of.
    p.setPen(ink);
    p.setFont(font_of(14, true));
    p.drawText(mm.rect(margin, top, inner, 8), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("DIR5 workshop sheet"));
    p.setFont(font_of(9));
    p.drawText(mm.rect(margin, top, inner, 8), Qt::AlignRight | Qt::AlignVCenter,
               info.date.toString(Qt::ISODate));
    QString mode = state.bridles.standard() ? QStringLiteral("standard bridling")
                                            : QStringLiteral("cascade bridling");
    // The brake lines meet at the handle: its length belongs with the bridling. Without a brake
    // line there is no handle to make.
    const TextField& handle = state.bridles.handle[0];
    mode += handle.visible
                ? QStringLiteral(", handle = %1 cm").arg(QString::fromStdString(handle.text))
                : QStringLiteral(", no brake lines");
    p.setFont(font_of(10));
    p.drawText(mm.rect(margin, top + 9, inner, 6), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("A = %1 cm    surface = %2 m\u00b2    %3")
                   .arg(QString::fromStdString(state.planform.A.text),
                        QString::fromStdString(state.planform.surface.text), mode));
    p.drawText(mm.rect(margin, top + 15, inner, 6), Qt::AlignLeft | Qt::AlignVCenter,
               info.file_name.isEmpty() ? QStringLiteral("design not saved to a file")
                                        : QStringLiteral("file: %1").arg(info.file_name));

    // The planform with its dimensions, as the window draws it, in the drawing's proportions.
    const QSize canvas = PlanformView::canvas_size;
    const double planform_height = inner * canvas.height() / canvas.width();
    const QRectF planform = mm.rect(margin, top + 22, inner, planform_height);
    planform_view.paint_drawing(p, planform, label_points);

    // The profile plot, and beside it the allowances and the calibration bar.
    const double plot_top = top + 24 + planform_height;
    const double plot_side = 72;
    paint_plot(p, state, mm.rect(margin, plot_top, plot_side, plot_side), mm);
    const CutAllowances& a = state.cut_allowances;
    const double beside = margin + plot_side + 6;
    p.setPen(ink);
    p.setFont(font_of(9, true));
    // A builder in inches cuts to a tape measure: the list's lengths are its sixteenths.
    p.drawText(
        mm.rect(beside, plot_top, width_mm - margin - beside, 6), Qt::AlignLeft | Qt::AlignVCenter,
        a.unit == WorkshopUnit::in ? QStringLiteral("Cut lengths in inches, to the nearest 1/16 in")
                                   : QStringLiteral("Cut lengths"));
    p.setFont(font_of(9));
    // The allowances in the sheet's unit, with its decimals: a sixteenth of an inch would hide
    // what was typed.
    const auto length = [&](const Decimal& cm) {
        return QString::fromStdString(shown_length_with_unit(cm, a.unit, sep));
    };
    const QString allowances[6] = {
        QStringLiteral("loop allowance %1 \u00d7 %2 loops per line")
            .arg(length(a.loop_allowance))
            .arg(a.loops),
        QStringLiteral("sleeve allowance %1").arg(length(a.sleeve_allowance)),
        QStringLiteral("tolerance \u00b1 %1").arg(length(a.tolerance)),
        a.kite_load.is_zero()
            ? QStringLiteral("no kite load: no stretch correction")
            : QStringLiteral("kite load %1 daN, shared over the lines")
                  .arg(QString::fromStdString(a.kite_load.format(DecimalFormat::two_decimals, sep))),
        list ? measuring_tensions(*list, sep) : QString(),
        QStringLiteral("cut length = design length \u00f7 (1 + stretch)\n"
                       "    + loops \u00d7 loop allowance + sleeve allowance"),
    };
    // The rule of the cut length is longer than the room beside the plot: it takes two lines
    // rather than run past the paper's edge.
    for (int k = 0; k < 6; ++k) {
        p.drawText(
            mm.rect(beside, plot_top + 7 + k * 5, width_mm - margin - beside, k < 5 ? 5 : 10),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, allowances[k]);
    }
    paint_calibration(p, beside, plot_top + plot_side - 10, mm);

    // The cut list.
    if (!list) {
        p.setPen(ink);
        p.drawText(mm.rect(margin, plot_top + plot_side + 6, inner, 6), Qt::AlignLeft,
                   QStringLiteral("The cut list cannot be made while a field holds no number."));
        return;
    }
    std::vector<bool> misfits;
    for (const CutRow& row : list->rows) {
        misfits.push_back(!row.fits());
    }
    // Each line's type with its colour, as the builder finds the line on the spool.
    std::vector<std::vector<std::string>> rows = cut_list_table(*list, sep, true, true);
    for (std::size_t r = 0; r < list->rows.size(); ++r) {
        const LineType& type = list->rows[r].type;
        if (!type.colour.empty()) {
            rows[r + 1][line_type_column] += ", " + type.colour;
        }
    }
    paint_cut_list(p, rows, misfits, state.bridles.standard(), margin, plot_top + plot_side + 4,
                   height_mm - margin, mm);
}

QByteArray sheet_pdf(const DesignState& state, const PlanformView& planform, const SheetInfo& info,
                     const QPageSize& paper) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(paper);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(1200);
        pdf.setTitle(QStringLiteral("DIR5 workshop sheet"));
        pdf.setCreator(QStringLiteral("Vesk_VAZ_calculator"));
        QPainter painter(&pdf);
        const QSizeF size = paper.size(QPageSize::Millimeter);
        paint_sheet(painter, state, planform, info, size.width(), size.height(),
                    1200 / mm_per_inch);
    }
    return bytes;
}

std::optional<std::string> print_sheet(QWidget* parent, const DesignState& state,
                                       const PlanformView& planform, const SheetInfo& info) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(sheet_paper());
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print the workshop sheet"));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The print dialog's "Print to File" would have the printer write the file itself, over
    // whatever was there: the same page is saved as any other file of the program.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QByteArray bytes = sheet_pdf(state, planform, info, printer.pageLayout().pageSize());
        return save_atomically(QFile::encodeName(printer.outputFileName()).toStdString(),
                               std::string_view(bytes.constData(), bytes.size()));
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return "the printer " + printer.printerName().toStdString() + " could not be started";
    }
    const QSizeF size = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    paint_sheet(painter, state, planform, info, size.width(), size.height(),
                printer.resolution() / mm_per_inch);
    return std::nullopt;
}

QByteArray sheet_document(const DesignState& state, const std::string& file_name) {
    const std::unique_ptr<QApplication> app = application_for_printing();
    // The planform drawing as the window places it, without a window: a design of its own
    // holds the state, and the mirror copies every text the drawing places into its field.
    NullSurface surface;
    Design design(surface, state.decimal_separator);
    ControlMirror mirror(design);
    design.set_observer(&mirror);
    ControlFactory controls(design, mirror, {});
    const std::unique_ptr<PlanformView> planform(build_planform_panel(controls, nullptr));
    design.restore(state);
    // The name as the user gave it, in the bytes of the local file system.
    const SheetInfo info{
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(file_name))).fileName(),
        QDate::currentDate()};
    return sheet_pdf(design.state(), *planform, info, sheet_paper());
}

std::unique_ptr<QApplication> application_for_printing() {
    std::unique_ptr<QApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "Vesk_VAZ_calculator";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    return app;
}

} // namespace dir5
