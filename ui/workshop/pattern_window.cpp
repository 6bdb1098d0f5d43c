// The sail pattern window: allowances typed in mm, the layout chosen, the preview and exports.
#include "ui/workshop/pattern_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "exporters/exporter_table.h"
#include "model/arithmetic_failure.h"
#include "model/cut_list.h"
#include "model/design.h"
#include "ui/platform/remembered_places.h"
#include "ui/window/shown_decimal.h"
#include "ui/workshop/pattern_painting.h"
#include "ui/workshop/pattern_pdf.h"

namespace dir5 {
namespace {

// Keeps the sail pattern dialog in step with the design. An accepted allowance or a chosen layout
// goes through `take` into the design and the settings, then `refresh` builds the pattern anew and
// hands it to the preview. The paper is no part of the design: it lives in the user settings, and
// a change of it goes to `refresh` without `take`. The constructor fills in the paper alone, so
// `show_allowances` has to run before the fields and the preview show the design.
constexpr const char* paper_key = "pattern/paper";

} // namespace

// Gives nothing both when no paper was ever saved and when the saved word names none; only the
// second case goes to hold_setting, which is why `contains` is asked too.
std::optional<Paper> load_pattern_paper() {
    QSettings settings = user_settings();
    const QString key = QString::fromLatin1(paper_key);
    const QString name = stored_text(settings.value(key));
    std::optional<Paper> paper = paper_named(name.toStdString());
    if (!paper && settings.contains(key)) {
        // Nothing stands in its place in the file: the paper of the locale is used.
        hold_setting(
            key, name, QString(),
            unused_setting(QStringLiteral("paper"), name, QStringLiteral("is not a4 or letter")));
    }
    return paper;
}

void save_pattern_paper(Paper paper) {
    QSettings settings = user_settings();
    // Only the user's choice of paper saves it, which gives the entry anew.
    release_setting(QString::fromLatin1(paper_key));
    // Written in the words paper_named reads: Paper::letter is stored as "letter" and loads as
    // Paper::letter again.
    settings.setValue(paper_key, QString::fromStdString(paper_name(paper)));
    keep_settings(settings);
}

PatternPreview::PatternPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pattern_preview"));
    // paintEvent takes 16 pixels off the width and the height before it scales; a widget smaller
    // than that would give a scale of zero or less.
    setMinimumSize(480, 360);
    setAutoFillBackground(false);
}

// An empty `pattern` is allowed and brings up the words in place of the drawing. update() only
// asks for a repaint, so both values are kept for paintEvent.
void PatternPreview::show_pattern(std::optional<SailPattern> pattern, Paper paper) {
    pattern_ = std::move(pattern);
    paper_ = paper;
    update();
}

void PatternPreview::paintEvent(QPaintEvent*) {
    ++paintings_;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // `!(x > 0)` is true for a NaN as well as for zero and negative sizes, so none of them reaches
    // the tiling or the scale.
    if (!pattern_ || !(pattern_->width > 0) || !(pattern_->height > 0)) {
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter,
                   QStringLiteral("The pattern cannot be drawn while a dimension shows no "
                                  "length."));
        return;
    }
    const Tiling tiling(pattern_->width, pattern_->height, paper_);
    const SheetPoint grid = tiling.grid_origin();
    // Neighbouring sheets share a strip, so three columns span three steps plus one tile_overlap.
    const double grid_w = static_cast<double>(tiling.columns()) * tiling.step_x() + tile_overlap;
    const double grid_h = static_cast<double>(tiling.rows()) * tiling.step_y() + tile_overlap;
    // The sheets' whole grid fits the widget, 8 pixels clear of its edges.
    const double scale = std::min((width() - 16) / grid_w, (height() - 16) / grid_h);
    p.setRenderHint(QPainter::Antialiasing);
    // A point of the layout passes through these in reverse: moved by the grid's origin, scaled,
    // then centred. With the origin at -10 and a scale of 0.1, x = 90 lands 10 pixels from the
    // grid's left edge.
    p.translate((width() - grid_w * scale) / 2, (height() - grid_h * scale) / 2);
    p.scale(scale, scale);
    p.translate(-grid.x, -grid.y);
    // The sheets, as the tiled print lays them, under the pattern.
    if (tiling.printable()) {
        // A pen of width 0 stays one pixel wide whatever the scale; any other width would be in mm
        // and shrink with the drawing.
        QPen sheet_pen(QColor(160, 160, 160), 0);
        p.setPen(sheet_pen);
        p.setBrush(Qt::NoBrush);
        for (std::int64_t number = 1; number <= tiling.count(); ++number) {
            const Tile tile = tiling.tile(static_cast<int>(number));
            p.drawRect(
                QRectF(tile.origin.x, tile.origin.y, tiling.area_width(), tiling.area_height()));
        }
    }
    paint_sail_pattern(p, *pattern_);
}

PatternWindow::PatternWindow(Design& design, std::function<void(const Exporter&)> export_row,
                             std::function<void(Paper, bool)> export_pdf, QWidget* parent)
    : QDialog(parent), design_(design) {
    setObjectName(QStringLiteral("sail_pattern"));
    setWindowTitle(QStringLiteral("Sail pattern"));
    QHBoxLayout* all = new QHBoxLayout(this);
    QVBoxLayout* side = new QVBoxLayout;
    QFormLayout* form = new QFormLayout;
    for (std::size_t k = 0; k < sail_entries.size(); ++k) {
        const SailEntry& entry = sail_entries[k];
        QLineEdit* field = new QLineEdit(this);
        field->setObjectName(QString::fromUtf8(entry.spec.name));
        field->setToolTip(QString::fromUtf8(entry.spec.tip));
        form->addRow(QString::fromUtf8(entry.spec.caption), field);
        connect(field, &QLineEdit::editingFinished, this,
                [this, &entry, field] { entered(entry, field); });
        // The index is the entry's own in sail_entries: show_allowances pairs field and entry by
        // it.
        fields_[k] = field;
    }
    layout_ = new QComboBox(this);
    layout_->setObjectName(QStringLiteral("pattern_layout"));
    // The order matters: index 1 is read as one piece by layout_chosen and set so by
    // show_allowances.
    layout_->addItems({QStringLiteral("Three pieces (centre panel and two wings)"),
                       QStringLiteral("One piece (no root seam)")});
    form->addRow(QStringLiteral("Layout"), layout_);
    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("pattern_paper"));
    // `paper()` reads index 0 as A4 and any other as Letter.
    paper_->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
    paper_->setCurrentIndex(load_pattern_paper().value_or(locale_paper()) == Paper::a4 ? 0 : 1);
    form->addRow(QStringLiteral("Paper"), paper_);
    single_ = new QCheckBox(QStringLiteral("One page for a plotter"), this);
    single_->setObjectName(QStringLiteral("pattern_single_page"));
    form->addRow(QString(), single_);
    side->addLayout(form);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("pattern_message"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    side->addWidget(message_);
    sheets_ = new QLabel(this);
    sheets_->setObjectName(QStringLiteral("pattern_sheets"));
    sheets_->setTextFormat(Qt::PlainText);
    side->addWidget(sheets_);
    // One button for each file of the pattern the exporter table has, and the printed one.
    for (const char* option : {"--pattern-dxf", "--pattern-svg"}) {
        if (const Exporter* row = find_exporter(option)) {
            // "--pattern-" is 10 characters long, so option[10] is the 'd' of "dxf" or the 's' of
            // "svg", and option + 10 names the button "export_dxf" or "export_svg".
            QPushButton* button = new QPushButton(
                QStringLiteral("Export %1\u2026").arg(option[10] == 'd' ? "DXF" : "SVG"), this);
            button->setObjectName(QStringLiteral("export_%1").arg(option + 10));
            // The row is held by pointer, so the exporter table must outlive the window.
            connect(button, &QPushButton::clicked, this, [export_row, row] { export_row(*row); });
            side->addWidget(button);
        }
    }
    QPushButton* pdf = new QPushButton(QStringLiteral("Export PDF\u2026"), this);
    pdf->setObjectName(QStringLiteral("export_pdf"));
    connect(pdf, &QPushButton::clicked, this,
            [this, export_pdf] { export_pdf(paper(), single_page()); });
    side->addWidget(pdf);
    side->addStretch();
    all->addLayout(side);
    preview_ = new PatternPreview(this);
    all->addWidget(preview_, 1);
    // Connected only once the boxes are filled and the preview exists: filling them emits
    // currentIndexChanged, and paper_chosen would save a paper the user never chose and refresh
    // through a preview not yet made.
    connect(layout_, &QComboBox::currentIndexChanged, this, [this] { layout_chosen(); });
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { paper_chosen(); });
}

Paper PatternWindow::paper() const {
    return paper_->currentIndex() == 0 ? Paper::a4 : Paper::letter;
}

// The PDF button asks this at the click; the preview and the count of sheets go by the paper,
// ticked or not.
bool PatternWindow::single_page() const {
    return single_->isChecked();
}

// A field that loses its focus while the child widgets are destroyed emits editingFinished, which
// would run `entered` on a window half gone and a design that may be gone too.
PatternWindow::~PatternWindow() {
    for (QLineEdit* field : fields_) {
        disconnect(field, nullptr, this, nullptr);
    }
}

// Runs on Enter and whenever the focus leaves the field, typed into or not. A refused text stays
// in the field in red, with the design and the settings untouched.
void PatternWindow::entered(const SailEntry& entry, QLineEdit* field) {
    const std::optional<Decimal> value = parse_allowance(field->text().toStdString());
    QPalette palette_of_field = field->palette();
    // Set both ways, so that an accepted entry loses the red of a refused one before it.
    palette_of_field.setColor(QPalette::Text,
                              value ? palette().color(QPalette::Text) : QColor(200, 0, 0));
    field->setPalette(palette_of_field);
    if (!value) {
        message_->setText(QStringLiteral("%1: type a length in mm with at most two decimals, "
                                         "such as 12.5; the pattern keeps the last one.")
                              .arg(QString::fromUtf8(entry.spec.caption)));
        return;
    }
    message_->clear();
    // Only a field the user typed into gives its entry anew: passing through it does not.
    if (field->isModified()) {
        release_entry(entry.spec);
    }
    SailAllowances a = design_.state().cut_allowances.sail;
    // `entry.value` points to a member of SailAllowances, so this one line serves each field and
    // leaves the other allowances as the design has them.
    a.*entry.value = *value;
    take(a);
}

void PatternWindow::layout_chosen() {
    SailAllowances a = design_.state().cut_allowances.sail;
    a.one_piece = layout_->currentIndex() == 1;
    take(a);
}

void PatternWindow::take(const SailAllowances& sail) {
    // Leaving a field unchanged, or choosing the layout shown, builds nothing again.
    if (sail == design_.state().cut_allowances.sail) {
        return;
    }
    // The whole set is copied and only its sail part replaced, as set_cut_allowances takes them
    // all together.
    CutAllowances a = design_.state().cut_allowances;
    a.sail = sail;
    // The design comes before the refresh, which builds the pattern from the design's state and
    // not from `sail`.
    design_.set_cut_allowances(a);
    save_sail_allowances(sail);
    refresh();
}

void PatternWindow::paper_chosen() {
    save_pattern_paper(paper());
    refresh();
}

void PatternWindow::refresh() {
    std::optional<SailPattern> pattern;
    try {
        pattern = build_sail_pattern(design_.state());
    } catch (const ArithmeticFailure&) {
        // A field that shows no number: the preview says so instead.
    }
    if (pattern && pattern->width > 0 && pattern->height > 0) {
        const Tiling tiling(pattern->width, pattern->height, paper());
        // With no decimals for mm, 2931.4 by 1520.0 mm reads "2931 by 1520 mm"; inches keep one,
        // "115.4 by 59.8 in".
        sheets_->setText(
            QStringLiteral("%1: %2 sheets (%3 rows of %4)")
                .arg(layout_size(pattern->width, pattern->height, drawing_unit(pattern->unit), 0))
                .arg(tiling.count())
                .arg(tiling.rows())
                .arg(tiling.columns()));
    } else {
        sheets_->clear();
    }
    // Last, because the pattern is moved away here. It is handed over even when empty or without a
    // size, so that an old drawing does not stay.
    preview_->show_pattern(std::move(pattern), paper());
}

void PatternWindow::show_allowances() {
    const SailAllowances& a = design_.state().cut_allowances.sail;
    const char sep = design_.separator();
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        QLineEdit* field = fields_[k];
        // setText emits no editingFinished and clears the field's modified flag, so `entered` does
        // not take the text filled in here for the user's typing.
        field->setText(shown_decimal(a.*sail_entries[k].value, sep));
        QPalette p = field->palette();
        p.setColor(QPalette::Text, palette().color(QPalette::Text));
        field->setPalette(p);
    }
    {
        // Without the blocker, setting the index would run layout_chosen as if the user had chosen
        // the layout.
        const QSignalBlocker quiet(layout_);
        layout_->setCurrentIndex(a.one_piece ? 1 : 0);
    }
    message_->clear();
    refresh();
}

} // namespace dir5
