// The cut list window and the settings of its allowances.
#include "ui/cut_list_window.h"

#include <algorithm>

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

#include "files/cut_list_csv.h"
#include "model/arithmetic_failure.h"
#include "model/design.h"
#include "model/workshop_units.h"
#include "ui/remembered_places.h"

namespace dir5 {
namespace {

// One row for each allowance field: the widget's object name, the visible caption, the key its
// value is stored under and the tooltip.
struct EntrySpec {
    const char* name;
    const char* caption;
    const char* key; // in the settings
    const char* tip;
};

// The order is a contract. The constructor casts the index to Entry, load_cut_allowances() and
// save_cut_allowances() use literal indices, and the pointer arrays in entered() and reshow()
// follow the same order. Index 1 is the one whole number, the other four are lengths. Moving a row
// means changing all of those places.
constexpr EntrySpec entries[5] = {
    {"loop_allowance", "Loop allowance", "cut_list/loop_allowance",
     "line taken up by each knotted or spliced end, in cm"},
    {"loops", "Loops per line", "cut_list/loops", "ends to knot or splice on each line"},
    {"sleeve_allowance", "Sleeve allowance", "cut_list/sleeve_allowance",
     "line added once to each line for its sleeve, in cm"},
    {"tolerance", "Tolerance \u00b1", "cut_list/tolerance", "how close to cut each line, in cm"},
    {"shortest_secondary", "Shortest secondary", "cut_list/shortest_secondary",
     "the shortest secondary of a cascade that can still be tied, in cm"},
};

// The workshop's unit: "cm", "mm" or "in".
constexpr const char* units_key = "workshop/units";

// Stored settings and typed text go through this same check, so a stored value the field would
// refuse is not loaded either. Text that is refused gives an empty optional.
std::optional<Decimal> typed_length(const QString& text) {
    return parse_allowance(text.toStdString());
}

std::optional<int> typed_loops(const QString& text) {
    return parse_loops(text.toStdString());
}

const QColor misfit_colour(200, 0, 0);

// The separator is the caller's choice: a period for the settings, the design's own separator for
// the fields.
QString shown(const Decimal& value, char separator) {
    return QString::fromStdString(value.format(DecimalFormat::two_decimals, separator));
}

} // namespace

// The line names stay in view while the table scrolls sideways to its far columns: a second
// view of the same rows lies over the table's first column, showing that column only, and
// scrolls its rows with the table.
class FrozenLineColumn : public QObject {
public:
    // The table is the parent, so it deletes this object and the view along with itself.
    explicit FrozenLineColumn(QTableWidget* table) : QObject(table), table_(table) {
        view_ = new QTableView(table);
        view_->setObjectName(QStringLiteral("cut_list_frozen_line"));
        // The model goes in first, because setModel() gives the view a selection model of its own,
        // which the next line then replaces with the table's. With both shared, item texts,
        // colours and tooltips show in either view, and a row selected in one is selected in the
        // other.
        view_->setModel(table->model());
        view_->setSelectionModel(table->selectionModel());
        view_->setSelectionBehavior(QAbstractItemView::SelectRows);
        view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view_->setFocusPolicy(Qt::NoFocus);
        view_->verticalHeader()->setVisible(false);
        view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The bar is hidden but still holds the scroll position, which the connections below pass
        // to and from the table.
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setFrameShape(QFrame::NoFrame);
        // Without this the table's own viewport could lie on top and cover the frozen column.
        table->viewport()->stackUnder(view_);
        // The two connections do not chase each other: a scroll bar emits valueChanged only when
        // its value really changes, so the echo stops after one step.
        QObject::connect(table->verticalScrollBar(), &QScrollBar::valueChanged,
                         view_->verticalScrollBar(), &QScrollBar::setValue);
        QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged,
                         table->verticalScrollBar(), &QScrollBar::setValue);
        QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
                         [this] { follow(); });
        table->installEventFilter(this);
    }

    // After the table was filled: the same rows, only the line column, as wide as the table's.
    void follow() {
        // Redone on each call, since a refill may have changed the number of columns and a new one
        // would start out visible here.
        for (int c = 0; c < table_->columnCount(); ++c) {
            view_->setColumnHidden(c, c != static_cast<int>(line_column));
        }
        const int width = table_->columnWidth(static_cast<int>(line_column));
        view_->setColumnWidth(static_cast<int>(line_column), width);
        for (int r = 0; r < table_->rowCount(); ++r) {
            view_->setRowHeight(r, table_->rowHeight(r));
        }
        view_->horizontalHeader()->setFixedHeight(table_->horizontalHeader()->height());
        const int f = table_->frameWidth();
        // Starts inside the table's frame and spans header and viewport, so the table's horizontal
        // scroll bar stays uncovered. With a frame of 1, a header of 24, a viewport 400 high and a
        // column 60 wide, the view sits at (1, 1) and measures 60 by 424.
        view_->setGeometry(f, f, width,
                           table_->viewport()->height() + table_->horizontalHeader()->height());
        // Comes last, when the row heights and the geometry that decide the scroll range have been
        // set.
        view_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value());
    }

    QTableView* view() const { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == table_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            follow();
        }
        // The event is only observed, not consumed, so the table still handles its own resize and
        // show.
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget* table_;
    QTableView* view_;
};

// Starts from the defaults of CutAllowances and replaces them one by one: a setting that does not
// parse leaves its own default in place and does not affect the others.
CutAllowances load_cut_allowances() {
    QSettings settings = user_settings();
    CutAllowances a;
    auto length = [&](int k, Decimal& into) {
        if (std::optional<Decimal> v = typed_length(settings.value(entries[k].key).toString())) {
            into = *v;
        }
    };
    length(0, a.loop_allowance);
    length(2, a.sleeve_allowance);
    length(3, a.tolerance);
    length(4, a.shortest_secondary);
    if (std::optional<int> n = typed_loops(settings.value(entries[1].key).toString())) {
        a.loops = *n;
    }
    if (std::optional<WorkshopUnit> unit =
            parse_workshop_unit(settings.value(QLatin1String(units_key)).toString().toStdString())) {
        a.unit = *unit;
    }
    return a;
}

// Lengths are written with a period whatever separator the design uses, so the stored form does
// not depend on it.
void save_cut_allowances(const CutAllowances& a) {
    QSettings settings = user_settings();
    settings.setValue(entries[0].key, shown(a.loop_allowance, '.'));
    settings.setValue(entries[1].key, QString::number(a.loops));
    settings.setValue(entries[2].key, shown(a.sleeve_allowance, '.'));
    settings.setValue(entries[3].key, shown(a.tolerance, '.'));
    settings.setValue(entries[4].key, shown(a.shortest_secondary, '.'));
    settings.setValue(QLatin1String(units_key), QString::fromLatin1(unit_name(a.unit)));
    keep_settings(settings);
}

// Builds the widgets without values; show_allowances() fills the fields and the table. The design
// is held by reference and must outlive the window. Both callbacks are called without a check, so
// neither may be empty.
CutListWindow::CutListWindow(Design& design, std::function<void()> changed,
                             std::function<void()> export_csv, QWidget* parent)
    : QDialog(parent), design_(design), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("cut_list"));
    setWindowTitle(QStringLiteral("Cut list"));
    QVBoxLayout* all = new QVBoxLayout(this);

    // While any line does not fit, the window says so above everything else.
    banner_ = new QLabel(this);
    banner_->setTextFormat(Qt::PlainText);
    banner_->setObjectName(QStringLiteral("cut_list_banner"));
    banner_->setWordWrap(true);
    QFont bold = banner_->font();
    bold.setBold(true);
    banner_->setFont(bold);
    QPalette banner_red = banner_->palette();
    banner_red.setColor(QPalette::WindowText, misfit_colour);
    banner_->setPalette(banner_red);
    // Stays hidden until refresh_table() gets a banner text that is not empty.
    banner_->hide();
    all->addWidget(banner_);

    QGridLayout* grid = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        QLabel* caption = new QLabel(QString::fromUtf8(entries[k].caption), this);
        QLineEdit* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(entries[k].name));
        field->setAccessibleName(QString::fromUtf8(entries[k].caption));
        field->setToolTip(QString::fromUtf8(entries[k].tip));
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(64);
        field->setMaxLength(8);
        caption->setBuddy(field);
        fields_[static_cast<size_t>(k)] = field;
        // Three fields to a grid row, each taking three columns for caption, field and unit. Entry
        // 4 lands in row 1 with its caption in column 3, its field in column 4 and "cm" in column
        // 5.
        const int column = (k % 3) * 3;
        grid->addWidget(caption, k / 3, column);
        grid->addWidget(field, k / 3, column + 1);
        // Entry 1 is a count of loops and has no unit.
        if (k != 1) {
            grid->addWidget(new QLabel(QStringLiteral("cm"), this), k / 3, column + 2);
        }
        const Entry entry = static_cast<Entry>(k);
        // textEdited fires for the user's typing only, not for setText(), so reshow() and
        // show_allowances() can write to a field without setting off entered().
        connect(field, &QLineEdit::textEdited, this, [this, entry] { entered(entry); });
        // Once the user leaves a field it was accepted from, it shows the value as the list
        // takes it: "3" becomes "3.00".
        connect(field, &QLineEdit::editingFinished, this, [this, entry] { reshow(entry); });
    }
    all->addLayout(grid);

    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setObjectName(QStringLiteral("cut_list_message"));
    QPalette red = message_->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    message_->setPalette(red);
    all->addWidget(message_);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("cut_list_table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    frozen_ = new FrozenLineColumn(table_);
    // Both views must scroll by pixel because their scroll bars exchange raw values; a view
    // scrolling by item would read a pixel offset as a row number.
    frozen_->view()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    all->addWidget(table_, 1);

    totals_ = new QLabel(this);
    totals_->setTextFormat(Qt::PlainText);
    totals_->setObjectName(QStringLiteral("cut_list_totals"));
    all->addWidget(totals_);

    QHBoxLayout* buttons = new QHBoxLayout;
    QPushButton* copy_button = new QPushButton(QStringLiteral("&Copy"), this);
    copy_button->setObjectName(QStringLiteral("copy"));
    QPushButton* export_button = new QPushButton(QStringLiteral("Export &CSV\u2026"), this);
    export_button->setObjectName(QStringLiteral("export_csv"));
    QPushButton* close_button = new QPushButton(QStringLiteral("Close"), this);
    close_button->setObjectName(QStringLiteral("close"));
    buttons->addWidget(copy_button);
    buttons->addWidget(export_button);
    buttons->addStretch(1);
    buttons->addWidget(close_button);
    all->addLayout(buttons);
    connect(copy_button, &QPushButton::clicked, this, &CutListWindow::copy);
    connect(export_button, &QPushButton::clicked, this, [export_csv] { export_csv(); });
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);

    resize(900, 560);
}

// Runs at each keystroke. It changes a copy of the allowances, and only an accepted entry reaches
// the design, the settings and the callback; after a refused one the design keeps its last value.
void CutListWindow::entered(Entry entry) {
    QLineEdit* field = fields_[static_cast<size_t>(entry)];
    CutAllowances a = design_.state().cut_allowances;
    bool ok = true;
    if (entry == loops) {
        std::optional<int> n = typed_loops(field->text());
        ok = n.has_value();
        if (ok) {
            a.loops = *n;
        }
    } else {
        std::optional<Decimal> v = typed_length(field->text());
        ok = v.has_value();
        if (ok) {
            // Indexed by Entry. The null stands at the place of loops, which the branch above has
            // already handled, so it is not dereferenced.
            Decimal* target[] = {&a.loop_allowance, nullptr, &a.sleeve_allowance, &a.tolerance,
                                 &a.shortest_secondary};
            *target[entry] = *v;
        }
    }
    // Red marks a refused entry, and the next accepted keystroke brings back the window's normal
    // text colour.
    QPalette p = field->palette();
    p.setColor(QPalette::Text, ok ? palette().color(QPalette::Text) : QColor(200, 0, 0));
    field->setPalette(p);
    if (!ok) {
        const QString caption = QString::fromUtf8(entries[entry].caption);
        message_->setText(entry == loops
                              ? QStringLiteral("%1: type a whole number from 0 to %2; the cut "
                                               "list keeps %3.")
                                    .arg(caption)
                                    .arg(most_loops)
                                    .arg(design_.state().cut_allowances.loops)
                              : QStringLiteral("%1: type a length in cm below %2 with at most "
                                               "two decimals, such as 1.5; the cut list keeps "
                                               "the last one.")
                                    .arg(caption)
                                    .arg(allowance_below));
        return;
    }
    message_->clear();
    // The design must hold the new allowances before changed_() runs, because the table is rebuilt
    // from the design's state and nothing here refreshes it directly.
    design_.set_cut_allowances(a);
    save_cut_allowances(a);
    // The window's fits follow, the table among them.
    changed_();
}

// Meaningful once the table has been filled, as it adds up the current column widths. With columns
// of 1100 in all, a frame of 1, a scroll bar of 16 and margins of 11 on either side, the width is
// 1118 + 22 = 1140, unless the window's own size hint is wider.
QSize CutListWindow::opening_size() const {
    const QMargins margins = layout()->contentsMargins();
    const int table_width = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                            table_->verticalScrollBar()->sizeHint().width();
    return QSize(std::max(sizeHint().width(), table_width + margins.left() + margins.right()), 560);
}

CutListWindow::~CutListWindow() {
    // The base class deletes the fields after this class's members are gone. A field losing the
    // focus at that moment can still emit editingFinished, which would call reshow() on a
    // half-destroyed window, so all connections from the fields to it are cut first.
    for (QLineEdit* field : fields_) {
        disconnect(field, nullptr, this, nullptr);
    }
}

void CutListWindow::reshow(Entry entry) {
    QLineEdit* field = fields_[static_cast<size_t>(entry)];
    const bool accepted = entry == loops ? typed_loops(field->text()).has_value()
                                         : typed_length(field->text()).has_value();
    // Refused text stays as typed, with its red colour and message, so that the user can correct
    // it.
    if (!accepted) {
        return;
    }
    // The text comes from the design and not from the field; entered() has already stored the
    // accepted value there.
    const CutAllowances& a = design_.state().cut_allowances;
    const char sep = design_.separator();
    const Decimal* values[] = {&a.loop_allowance, nullptr, &a.sleeve_allowance, &a.tolerance,
                               &a.shortest_secondary};
    field->setText(entry == loops ? QString::number(a.loops) : shown(*values[entry], sep));
}

// Leaves the fields alone, so a refresh that follows a keystroke does not rewrite the text being
// typed.
void CutListWindow::refresh() {
    refresh_table();
}

// Overwrites all five fields from the design, dropping any refused text along with its red colour
// and message, and then rebuilds the table.
void CutListWindow::show_allowances() {
    const CutAllowances& a = design_.state().cut_allowances;
    const char sep = design_.separator();
    const QString texts[5] = {shown(a.loop_allowance, sep), QString::number(a.loops),
                              shown(a.sleeve_allowance, sep), shown(a.tolerance, sep),
                              shown(a.shortest_secondary, sep)};
    for (size_t k = 0; k < 5; ++k) {
        fields_[k]->setText(texts[k]);
        QPalette p = fields_[k]->palette();
        p.setColor(QPalette::Text, palette().color(QPalette::Text));
        fields_[k]->setPalette(p);
    }
    message_->clear();
    refresh_table();
}

void CutListWindow::refresh_table() {
    const DesignState& state = design_.state();
    CutList list;
    try {
        // Built before any widget is touched, so a failure leaves the table, the banner and the
        // totals as they were, in step with each other.
        list = cut_list(state);
    } catch (const ArithmeticFailure&) {
        // A primary or T that holds no number yet: the table keeps what it showed.
        return;
    }
    // The first row holds the column titles. Table row r - 1 therefore shows rows[r], and 41 rows
    // here make 40 in the table.
    const auto rows = cut_list_table(list, state.decimal_separator, true);
    table_->setRowCount(static_cast<int>(rows.size()) - 1);
    table_->setColumnCount(static_cast<int>(rows[0].size()));
    QStringList header;
    for (const std::string& title : rows[0]) {
        header << QString::fromStdString(title);
    }
    table_->setHorizontalHeaderLabels(header);
    for (size_t r = 1; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            // setItem() below hands the item to the table, which deletes the one it replaces.
            QTableWidgetItem* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            if (c >= first_number_column) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // Rows past the end of list.rows have no CutRow behind them, so they get neither a
            // tooltip nor the misfit colour.
            if (r - 1 < list.rows.size()) {
                const CutRow& row = list.rows[r - 1];
                if (c == line_column) {
                    item->setToolTip(QString::fromStdString(row.joins));
                }
                // A line that does not fit is red across its row.
                if (!row.fits()) {
                    item->setForeground(misfit_colour);
                }
            }
            table_->setItem(static_cast<int>(r - 1), static_cast<int>(c), item);
        }
    }
    // The ranges belong to the lines of a standard bridle only.
    table_->setColumnHidden(fits_from_column, !list.standard);
    table_->setColumnHidden(fits_to_column, !list.standard);
    table_->setColumnHidden(kite_fits_from_column, !list.standard);
    table_->setColumnHidden(kite_fits_to_column, !list.standard);
    table_->resizeColumnsToContents();
    // Called explicitly because the header's signal covers only changed widths: a refill that
    // keeps them can still bring new rows or columns for the frozen view to match.
    frozen_->follow();
    const std::string banner = misfit_banner(list, state.decimal_separator);
    banner_->setText(QString::fromStdString(banner));
    banner_->setVisible(!banner.empty());

    QStringList totals;
    // A total whose row is 0 is labelled "all"; otherwise row is a letter, so 'A' with a quantity
    // of 12 reads "A row: 12 lines," followed by the length in the workshop's unit.
    for (const CutTotal& t : list.totals) {
        totals << QStringLiteral("%1: %2 lines, %3")
                      .arg(t.row != 0 ? QStringLiteral("%1 row").arg(QChar::fromLatin1(t.row))
                                      : QStringLiteral("all"))
                      .arg(t.quantity)
                      .arg(QString::fromStdString(shown_length_with_unit(
                          t.length, list.allowances.unit, state.decimal_separator)));
    }
    totals_->setText(QStringLiteral("Line to buy \u2014 ") + totals.join(QStringLiteral("; ")));
}

// Computes the list afresh instead of reading the table, which may still show an older list after
// a failed refresh. If the computation throws, the clipboard keeps its contents.
void CutListWindow::copy() {
    const DesignState& state = design_.state();
    try {
        const CutList list = cut_list(state);
        QApplication::clipboard()->setText(
            QString::fromStdString(cut_list_tsv(list, state.decimal_separator)));
    } catch (const ArithmeticFailure&) {
        // Stays until the next accepted entry or show_allowances() clears it; refresh() does not.
        message_->setText(QStringLiteral("The cut list cannot be copied while a field holds no "
                                         "number."));
    }
}

} // namespace dir5
