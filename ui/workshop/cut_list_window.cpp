// The cut list window: its allowances, its line types and the list of the lines to cut.
#include "ui/workshop/cut_list_window.h"

#include <algorithm>

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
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

namespace dir5 {
namespace {

// The first item of the type boxes that may leave the choice to the row. The code goes by the
// item's data, which is an empty string here and the type's name in the other items, so this label
// can be reworded without touching any stored choice.
const QString as_its_row = QStringLiteral("as its row");

// Bridges the field's text to parse_loops; an empty optional means the text is no loop count and
// the caller has to refuse it.
std::optional<int> typed_loops(const QString& text) {
    return parse_loops(text.toStdString());
}

const QColor misfit_colour(200, 0, 0);

// What a refused entry asks for, and what the list keeps meanwhile (`kept`).
QString refusal(const CutEntry& entry, const CutAllowances& kept) {
    const QString caption = QString::fromUtf8(entry.spec.caption);
    // The loops can be quoted back as a plain number, so their refusal names the value that still
    // holds. Loads and lengths say only that the last one is kept. Lengths come under `default`,
    // so a new EntryKind would be worded as a length until it gets a case of its own.
    switch (entry.kind) {
    case EntryKind::loops:
        return QStringLiteral("%1: type a whole number from 0 to %2; the cut list keeps %3.")
            .arg(caption)
            .arg(most_loops)
            .arg(kept.loops);
    case EntryKind::load:
        return QStringLiteral("%1: type a load in daN below %2 with at most two decimals, such "
                              "as 40; the cut list keeps the last one.")
            .arg(caption)
            .arg(load_below);
    default:
        return QStringLiteral("%1: type a length in cm below %2 with at most two decimals, such "
                              "as 1.5; the cut list keeps the last one.")
            .arg(caption)
            .arg(allowance_below);
    }
}

} // namespace

// The line names stay in view while the table scrolls sideways to its far columns: a second
// view of the same rows lies over the table's first column, showing that column only, and
// scrolls its rows with the table.
class FrozenLineColumn : public QObject {
public:
    // The table is the parent of both this object and the view, so both go when the table goes and
    // neither needs deleting.
    explicit FrozenLineColumn(QTableWidget* table) : QObject(table), table_(table) {
        view_ = new QTableView(table);
        view_->setObjectName(QStringLiteral("cut_list_frozen_line"));
        view_->setModel(table->model());
        // Must come after setModel, which gives the view a selection model of its own. Sharing the
        // table's means that a click on a frozen name selects the row in the table, and so reaches
        // the window through the table's selection signal.
        view_->setSelectionModel(table->selectionModel());
        view_->setSelectionBehavior(QAbstractItemView::SelectRows);
        view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Without focus the overlay is no stop for Tab, and the keyboard stays with the table
        // beneath.
        view_->setFocusPolicy(Qt::NoFocus);
        view_->verticalHeader()->setVisible(false);
        view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setFrameShape(QFrame::NoFrame);
        // The view is a sibling of the viewport inside the table, so the viewport has to be put
        // below it or it would cover the names.
        table->viewport()->stackUnder(view_);
        // The two scroll bars drive each other, so a wheel turned over the frozen names moves the
        // table too. This does not go round in circles: setValue emits valueChanged only when the
        // value differs.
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
        // Done afresh each time, since filling the table may change its number of columns and a
        // column added to the model starts out visible in this view.
        for (int c = 0; c < table_->columnCount(); ++c) {
            view_->setColumnHidden(c, c != static_cast<int>(line_column));
        }
        const int width = table_->columnWidth(static_cast<int>(line_column));
        view_->setColumnWidth(static_cast<int>(line_column), width);
        // The view has headers of its own, so row heights are not shared through the model. If
        // they differed, the names would slide away from their rows further down, and one scroll
        // value would mean two different places.
        for (int r = 0; r < table_->rowCount(); ++r) {
            view_->setRowHeight(r, table_->rowHeight(r));
        }
        view_->horizontalHeader()->setFixedHeight(table_->horizontalHeader()->height());
        // The geometry is in the table's coordinates, inside its frame, and covers header and rows
        // together. With a frame of 1, a line column of 60, a header of 24 and a viewport of 300,
        // the view stands at (1, 1) and is 60 wide and 324 high.
        const int f = table_->frameWidth();
        view_->setGeometry(f, f, width,
                           table_->viewport()->height() + table_->horizontalHeader()->height());
        view_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value());
    }

    QTableView* view() const { return view_; }

protected:
    // Only looks on: the base class returns false, so the table still receives the event itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == table_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            follow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget* table_;
    QTableView* view_;
};

// Builds the widgets but fills in no values; show_allowances does that. The window holds `design`
// by reference, so the design has to outlive it. Both functions are called without a test for
// being empty, and calling an empty std::function throws, so both must be given.
CutListWindow::CutListWindow(Design& design, std::function<void()> changed,
                             std::function<void()> export_csv, QWidget* parent)
    : QDialog(parent), design_(design), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("cut_list"));
    setWindowTitle(QStringLiteral("Cut list"));
    // Top to bottom, in the order Tab reaches them.
    QVBoxLayout* all = new QVBoxLayout(this);
    all->addWidget(build_banner());
    all->addLayout(build_entries());
    // Has to be built before the table: a change of the table's selection calls
    // show_selected_line, which writes to the label, box and field made here.
    all->addWidget(build_line_types());
    all->addWidget(build_message());
    all->addWidget(build_table(), 1);
    all->addWidget(build_totals());
    all->addLayout(build_buttons(std::move(export_csv)));
    resize(900, 720);
}

QLabel* CutListWindow::build_banner() {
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
    banner_->hide();
    return banner_;
}

QGridLayout* CutListWindow::build_entries() {
    // Three entries to a line, each with its caption before it and its unit after it.
    QGridLayout* grid = new QGridLayout;
    for (std::size_t k = 0; k < cut_list_entries.size(); ++k) {
        // A reference into the constant array, which lives as long as the program, so the lambdas
        // below may keep it.
        const CutEntry& entry = cut_list_entries[k];
        QLabel* caption = new QLabel(QString::fromUtf8(entry.spec.caption), this);
        QLineEdit* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(entry.spec.name));
        field->setAccessibleName(QString::fromUtf8(entry.spec.caption));
        field->setToolTip(QString::fromUtf8(entry.spec.tip));
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(64);
        field->setMaxLength(8);
        caption->setBuddy(field);
        // Field k belongs to cut_list_entries[k]; show_allowances relies on the same index.
        fields_[k] = field;
        const int line = static_cast<int>(k / 3);
        const int column = static_cast<int>(k % 3) * 3;
        grid->addWidget(caption, line, column);
        grid->addWidget(field, line, column + 1);
        if (entry.unit != nullptr) {
            grid->addWidget(new QLabel(QString::fromLatin1(entry.unit), this), line, column + 2);
        }
        // textEdited reports the user's typing only, not setText, so show_allowances and reshow
        // can fill the field without storing anything.
        connect(field, &QLineEdit::textEdited, this,
                [this, &entry, field] { entered(entry, field); });
        // Once the user leaves a field it was accepted from, it shows the value as the list
        // takes it: "3" becomes "3.00".
        connect(field, &QLineEdit::editingFinished, this,
                [this, &entry, field] { reshow(entry, field); });
    }
    return grid;
}

QGroupBox* CutListWindow::build_line_types() {
    // The lines the builder cuts from, and which row is cut from which.
    QGroupBox* box = new QGroupBox(QStringLiteral("Line types"), this);
    QVBoxLayout* layout = new QVBoxLayout(box);
    layout->addLayout(build_row_types(box));
    // Made before the line of controls above it, because the Edit button there is connected to it;
    // the order of the addLayout and addWidget calls decides what stands on top.
    QWidget* catalogue = build_catalogue(box);
    layout->addLayout(build_chosen_line(box, catalogue));
    layout->addWidget(catalogue);
    return box;
}

QGridLayout* CutListWindow::build_row_types(QGroupBox* box) {
    // Two choices to a line, so that the window stays narrow enough for a small screen.
    QGridLayout* rows = new QGridLayout;
    for (std::size_t k = 0; k < row_types_.size(); ++k) {
        QLabel* caption = new QLabel(QString::fromUtf8(row_choices[k].caption), box);
        QComboBox* choice = new QComboBox(box);
        choice->setObjectName(QString::fromLatin1(row_choices[k].name));
        choice->setAccessibleName(caption->text());
        choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        choice->setMinimumContentsLength(16);
        caption->setBuddy(choice);
        // Box k shows and sets row_choices[k]. The lambda passes on the index, and chose_row_type
        // looks up both with it.
        row_types_[k] = choice;
        const int line = static_cast<int>(k / 2);
        const int column = static_cast<int>(k % 2) * 2;
        rows->addWidget(caption, line, column);
        rows->addWidget(choice, line, column + 1);
        connect(choice, &QComboBox::activated, this, [this, k] { chose_row_type(k); });
    }
    // Column 4 holds nothing; it takes the spare width, so the boxes stay beside their captions.
    rows->setColumnStretch(4, 1);
    return rows;
}

QWidget* CutListWindow::build_catalogue(QGroupBox* box) {
    // The catalogue is edited now and then, not at every cut: it opens under its button.
    QWidget* catalogue = new QWidget(box);
    catalogue->setObjectName(QStringLiteral("line_type_catalogue"));
    QVBoxLayout* layout = new QVBoxLayout(catalogue);
    layout->setContentsMargins(0, 0, 0, 0);
    types_ = new QTableWidget(0, static_cast<int>(type_columns.size()), catalogue);
    types_->setObjectName(QStringLiteral("line_types"));
    QStringList titles;
    for (const TypeColumn& c : type_columns) {
        titles << QString::fromUtf8(c.title);
    }
    types_->setHorizontalHeaderLabels(titles);
    types_->verticalHeader()->setVisible(false);
    types_->setMaximumHeight(140);
    // itemChanged also fires when the program fills or corrects a cell. The code that does so
    // raises `showing_` first, and edited_type returns at once while it is up.
    connect(types_, &QTableWidget::itemChanged, this, &CutListWindow::edited_type);
    layout->addWidget(types_);
    QHBoxLayout* buttons = new QHBoxLayout;
    QPushButton* add = new QPushButton(QStringLiteral("&Add type"), catalogue);
    add->setObjectName(QStringLiteral("add_line_type"));
    QPushButton* remove = new QPushButton(QStringLiteral("&Remove type"), catalogue);
    remove->setObjectName(QStringLiteral("remove_line_type"));
    // Enter in a field ends its entry; it adds or removes no type.
    add->setAutoDefault(false);
    remove->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CutListWindow::add_type);
    connect(remove, &QPushButton::clicked, this, &CutListWindow::remove_type);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Hidden to agree with the Edit button, which starts unchecked; from then on its toggled
    // signal shows and hides the catalogue.
    catalogue->hide();
    return catalogue;
}

QHBoxLayout* CutListWindow::build_chosen_line(QGroupBox* box, QWidget* catalogue) {
    QHBoxLayout* line = new QHBoxLayout;
    QPushButton* edit = new QPushButton(QStringLiteral("&Edit types"), box);
    edit->setObjectName(QStringLiteral("edit_line_types"));
    edit->setCheckable(true);
    edit->setAutoDefault(false);
    connect(edit, &QPushButton::toggled, catalogue, &QWidget::setVisible);
    line->addWidget(edit);
    line->addStretch(1);
    // The line chosen in the list below may have a type and loops of its own.
    line_name_ = new QLabel(QStringLiteral("no line chosen"), box);
    line_name_->setObjectName(QStringLiteral("chosen_line"));
    line_type_ = new QComboBox(box);
    line_type_->setObjectName(QStringLiteral("line_type_of_line"));
    line_type_->setAccessibleName(QStringLiteral("Type of the chosen line"));
    line_type_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    line_type_->setMinimumContentsLength(16);
    line_loops_ = new QLineEdit(box);
    line_loops_->setObjectName(QStringLiteral("loops_of_line"));
    line_loops_->setAccessibleName(QStringLiteral("Loops of the chosen line"));
    line_loops_->setToolTip(QStringLiteral("ends to knot or splice on the chosen line; empty: as "
                                           "every line"));
    line_loops_->setFixedWidth(40);
    line_loops_->setMaxLength(3);
    line_loops_->setAlignment(Qt::AlignRight);
    QLabel* loops_caption = new QLabel(QStringLiteral("loops"), box);
    loops_caption->setBuddy(line_loops_);
    line->addWidget(line_name_);
    line->addWidget(line_type_);
    line->addWidget(loops_caption);
    line->addWidget(line_loops_);
    connect(line_type_, &QComboBox::activated, this, &CutListWindow::chose_line_type);
    connect(line_loops_, &QLineEdit::textEdited, this, &CutListWindow::entered_line_loops);
    return line;
}

QLabel* CutListWindow::build_message() {
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setObjectName(QStringLiteral("cut_list_message"));
    QPalette red = message_->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    message_->setPalette(red);
    return message_;
}

QTableWidget* CutListWindow::build_table() {
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("cut_list_table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    frozen_ = new FrozenLineColumn(table_);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &CutListWindow::show_selected_line);
    // The table scrolls by pixels, and the linked scroll bars pass on bare numbers. In a view that
    // scrolled by rows, 40 would mean the fortieth row and not 40 pixels.
    frozen_->view()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return table_;
}

QLabel* CutListWindow::build_totals() {
    totals_ = new QLabel(this);
    totals_->setTextFormat(Qt::PlainText);
    totals_->setObjectName(QStringLiteral("cut_list_totals"));
    return totals_;
}

QHBoxLayout* CutListWindow::build_buttons(std::function<void()> export_csv) {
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
    connect(copy_button, &QPushButton::clicked, this, &CutListWindow::copy);
    connect(export_button, &QPushButton::clicked, this,
            [export_csv = std::move(export_csv)] { export_csv(); });
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);
    return buttons;
}

// Runs at each edit of the text. It works on a copy of the allowances: take_entry puts the value
// into the copy, and only a text that reads goes on to the design and the settings. A refused text
// changes nothing but the colour and the message.
void CutListWindow::entered(const CutEntry& entry, QLineEdit* field) {
    CutAllowances a = design_.state().cut_allowances;
    const bool ok = take_entry(entry, field->text(), a);
    QPalette p = field->palette();
    p.setColor(QPalette::Text, ok ? palette().color(QPalette::Text) : QColor(200, 0, 0));
    field->setPalette(p);
    if (!ok) {
        message_->setText(refusal(entry, design_.state().cut_allowances));
        return;
    }
    message_->clear();
    // Before take, which saves: the save has to know already that this entry was typed anew, or it
    // would keep the unread text the file held for it.
    release_entry(entry.spec);
    take(a);
}

// The one way by which this window's changes reach the design. Callers copy the current
// allowances, change the copy and hand it over whole. `changed_` comes last, so that whoever it
// tells finds the new values in the design.
void CutListWindow::take(const CutAllowances& a) {
    design_.set_cut_allowances(a);
    save_cut_allowances(a);
    // The window's fits follow, the table among them.
    changed_();
}

void CutListWindow::refuse(const QString& why) {
    message_->setText(why);
}

// The width at which the table's columns need no sideways scrolling, or the layout's own if that
// is larger. Columns of 800, a frame of 1, a scroll bar of 15 and margins of 9 on each side ask
// for 800 + 2 + 15 + 18 = 835. The columns count only once the table has been filled.
QSize CutListWindow::opening_size() const {
    const QMargins margins = layout()->contentsMargins();
    const int table_width = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                            table_->verticalScrollBar()->sizeHint().width();
    return QSize(std::max(sizeHint().width(), table_width + margins.left() + margins.right()), 620);
}

// The child widgets are deleted by the base class, after this class's members are gone. A field
// that loses the focus then emits editingFinished, which would call reshow on a window half
// destroyed, so the fields are cut off first.
CutListWindow::~CutListWindow() {
    for (QLineEdit* field : fields_) {
        disconnect(field, nullptr, this, nullptr);
    }
}

void CutListWindow::reshow(const CutEntry& entry, QLineEdit* field) {
    // A text that does not read was refused: it stays as typed, in red, for the user to mend.
    CutAllowances scratch;
    // `scratch` serves only to test the text. The value shown comes from the design, where
    // `entered` put it while the user was typing.
    if (!take_entry(entry, field->text(), scratch)) {
        return;
    }
    field->setText(entry_text(entry, design_.state().cut_allowances, design_.separator()));
}

// For changes elsewhere in the design: it leaves the entry fields alone, so a text the user is
// still typing or has yet to mend is not overwritten.
void CutListWindow::refresh() {
    refresh_table();
}

// Shows everything from the design again. Texts that were refused are replaced by the values in
// force, so their red and the message about them go as well.
void CutListWindow::show_allowances() {
    const CutAllowances& a = design_.state().cut_allowances;
    const char sep = design_.separator();
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        fields_[k]->setText(entry_text(cut_list_entries[k], a, sep));
        QPalette p = fields_[k]->palette();
        p.setColor(QPalette::Text, palette().color(QPalette::Text));
        fields_[k]->setPalette(p);
    }
    message_->clear();
    show_types();
    refresh_table();
}

// Works the list out from the design and fills table, banner and totals from that one result, so
// the three agree. If it cannot be worked out, all three stay as they were.
void CutListWindow::refresh_table() {
    const DesignState& state = design_.state();
    CutList list;
    try {
        list = cut_list(state);
    } catch (const ArithmeticFailure&) {
        // A primary or T that holds no number yet: the table keeps what it showed.
        return;
    }
    // Row 0 holds the titles and the rest go one place up in the table: rows[r] stands in table
    // row r - 1. The first of them match list.rows by index; what follows has no CutRow.
    const auto rows = cut_list_table(list, state.decimal_separator, true);
    table_->setRowCount(static_cast<int>(rows.size()) - 1);
    table_->setColumnCount(static_cast<int>(rows[0].size()));
    QStringList header;
    for (const std::string& title : rows[0]) {
        header << QString::fromStdString(title);
    }
    // After setColumnCount, since labels are given only to columns that exist.
    table_->setHorizontalHeaderLabels(header);
    for (size_t r = 1; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            QTableWidgetItem* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            if (c >= first_number_column && c != line_type_column) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // With 40 lines in the list, r from 1 to 40 finds its CutRow at r - 1. A row beyond
            // them gets neither tooltip nor misfit colour, and the test keeps the index inside
            // list.rows.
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
            // The table owns the item from here on and deletes the one it replaces.
            table_->setItem(static_cast<int>(r - 1), static_cast<int>(c), item);
        }
    }
    // The ranges belong to the lines of a standard bridle only.
    table_->setColumnHidden(fits_from_column, !list.standard);
    table_->setColumnHidden(fits_to_column, !list.standard);
    table_->setColumnHidden(kite_fits_from_column, !list.standard);
    table_->setColumnHidden(kite_fits_to_column, !list.standard);
    table_->resizeColumnsToContents();
    // After the columns are resized, because the frozen view copies the width and the row heights
    // as they are now.
    frozen_->follow();
    const std::string banner = misfit_banner(list, state.decimal_separator);
    banner_->setText(QString::fromStdString(banner));
    banner_->setVisible(!banner.empty());

    QStringList totals;
    for (const CutTotal& t : list.totals) {
        // A total with a row letter is that row's; a zero stands for the whole bridle. So 'A' with
        // 12 lines reads "A row: 12 lines, ..." and the zero one "all: ...".
        totals << QStringLiteral("%1: %2 lines, %3")
                      .arg(t.row != 0 ? QStringLiteral("%1 row").arg(QChar::fromLatin1(t.row))
                                      : QStringLiteral("all"))
                      .arg(t.quantity)
                      .arg(QString::fromStdString(shown_length_with_unit(
                          t.length, list.allowances.unit, state.decimal_separator)));
    }
    totals_->setText(QStringLiteral("Line to buy \u2014 ") + totals.join(QStringLiteral("; ")));
    // The refill may have put another line, or none, under the selection, so the controls for the
    // chosen line are read again.
    show_selected_line();
}

// Fills the catalogue in the order of `line_types`, so that a table row is the index of its type;
// edited_type and remove_type count on this. Since it replaces the items, it must not run while
// one of them is being edited.
void CutListWindow::show_types() {
    const CutAllowances& a = design_.state().cut_allowances;
    const char sep = design_.separator();
    showing_ = true;
    types_->setRowCount(static_cast<int>(a.line_types.size()));
    for (std::size_t r = 0; r < a.line_types.size(); ++r) {
        for (int c = 0; c < 6; ++c) {
            QTableWidgetItem* item = new QTableWidgetItem(type_cell(a.line_types[r], c, sep));
            // "none" is the program's own: the type that corrects nothing.
            if (r == 0) {
                // Index 0 is guarded in three places: its cells cannot be edited here, edited_type
                // ignores the row and remove_type refuses it. Whatever reorders the types has to
                // leave "none" first.
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            }
            // Elongation, stated load and tension, columns 2 to 4, are numbers; name, material and
            // colour stay at the left.
            if (c >= type_elongation && c <= type_tension) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            types_->setItem(static_cast<int>(r), c, item);
        }
    }
    types_->resizeColumnsToContents();
    // `showing_` is a plain flag and not a count. show_type_choices raises and lowers it itself,
    // so it is called only after this stretch is over.
    showing_ = false;
    show_type_choices();
}

// Rebuilds the boxes without touching the catalogue's table, which is why edited_type may call it
// in the middle of an edit.
void CutListWindow::show_type_choices() {
    const CutAllowances& a = design_.state().cut_allowances;
    showing_ = true;
    for (std::size_t k = 0; k < row_types_.size(); ++k) {
        QComboBox* box = row_types_[k];
        box->clear();
        if (row_choices[k].may_follow_row) {
            box->addItem(as_its_row, QString());
        }
        for (const LineType& type : a.line_types) {
            box->addItem(QString::fromStdString(type.name), QString::fromStdString(type.name));
        }
        // Looks for the stored name among the items' data. A name that no item has gives -1, which
        // leaves the box with nothing chosen.
        box->setCurrentIndex(
            box->findData(QString::fromStdString(a.line_type_choice.*row_choices[k].choice)));
    }
    showing_ = false;
    show_selected_line();
}

void CutListWindow::edited_type(QTableWidgetItem* item) {
    if (showing_) {
        return;
    }
    CutAllowances a = design_.state().cut_allowances;
    const std::size_t row = static_cast<std::size_t>(item->row());
    // Row 0 is "none". The upper bound guards the index should the table and the design's list
    // differ in length.
    if (row == 0 || row >= a.line_types.size()) {
        return;
    }
    // An element of the copy's own list, so what set_type_cell writes is already in `a` when it
    // goes to take.
    LineType& type = a.line_types[row];
    // Copied before the cell is set: a new name overwrites this one, and both the message and the
    // search for its uses need the old.
    const std::string old_name = type.name;
    const std::optional<QString> refusal =
        set_type_cell(type, item->column(), item->text(), a.line_types);
    // The setText calls below emit itemChanged once more; the flag keeps them from coming back
    // here as new edits.
    showing_ = true;
    if (refusal) {
        refuse(QStringLiteral("%1 of %2: %3; the type keeps what it had.")
                   .arg(QString::fromUtf8(type_columns[item->column()].title),
                        QString::fromStdString(old_name), *refusal));
        // The copy in `a` is dropped, and the cell goes back to what the design still holds.
        item->setText(type_cell(design_.state().cut_allowances.line_types[row], item->column(),
                                design_.separator()));
        showing_ = false;
        return;
    }
    // A new name goes wherever the old one was chosen.
    if (type.name != old_name) {
        // Choices point to a type by its name, not its index. If "thin" becomes "thin red" and the
        // primaries and line A1 use it, both have to be given the new name, or they would name a
        // type the list no longer has.
        LineTypeChoice& choice = a.line_type_choice;
        for (const RowChoice& r : row_choices) {
            if (choice.*r.choice == old_name) {
                choice.*r.choice = type.name;
            }
        }
        for (auto& [line, name] : choice.lines) {
            if (name == old_name) {
                name = type.name;
            }
        }
    }
    // Shows the value in the program's own notation rather than as it was typed.
    item->setText(type_cell(type, item->column(), design_.separator()));
    showing_ = false;
    message_->clear();
    take(a);
    // The table is not filled again while its own item is being changed: the item would be
    // gone under the editor that is committing it.
    show_type_choices();
}

void CutListWindow::add_type() {
    CutAllowances a = design_.state().cut_allowances;
    if (a.line_types.size() >= static_cast<std::size_t>(most_line_types)) {
        refuse(QStringLiteral("The list holds at most %1 line types.").arg(most_line_types));
        return;
    }
    LineType type;
    type.name = "new type";
    // Finds the first free name. With "new type" and "new type 2" in the list, the name moves to
    // "new type 2" at n = 2 and to "new type 3" at n = 3, and there the search ends.
    for (int n = 2; find_line_type(a.line_types, type.name) != nullptr; ++n) {
        type.name = "new type " + std::to_string(n);
    }
    a.line_types.push_back(type);
    message_->clear();
    take(a);
    // After take, since show_types reads the design. The new type was added at the end, so it is
    // the last row, and its name opens for typing.
    show_types();
    const int row = types_->rowCount() - 1;
    types_->setCurrentCell(row, type_name);
    types_->editItem(types_->item(row, type_name));
}

void CutListWindow::remove_type() {
    const int row = types_->currentRow();
    CutAllowances a = design_.state().cut_allowances;
    // Qt gives -1 when no cell is current; that and a row outside the list ask for a choice, while
    // row 0 gets the reason why it stays.
    if (row <= 0 || static_cast<std::size_t>(row) >= a.line_types.size()) {
        refuse(row == 0 ? QStringLiteral("\"none\" stays: it is the type that corrects nothing.")
                        : QStringLiteral("Choose the type to remove in the list of types."));
        return;
    }
    // A copy, because the erase below destroys the type that holds the name, and the choices are
    // searched for it afterwards.
    const std::string name = a.line_types[static_cast<std::size_t>(row)].name;
    a.line_types.erase(a.line_types.begin() + row);
    // What was cut from it is cut as its row is, or as a row without a type.
    LineTypeChoice& choice = a.line_type_choice;
    for (const RowChoice& r : row_choices) {
        if (choice.*r.choice == name) {
            choice.*r.choice = r.may_follow_row ? "" : std::string(no_line_type);
        }
    }
    // A line without an entry in this map is cut as its row, so dropping the entry is enough.
    std::erase_if(choice.lines, [&](const auto& own) { return own.second == name; });
    message_->clear();
    take(a);
    show_types();
}

void CutListWindow::chose_row_type(std::size_t which) {
    if (showing_) {
        return;
    }
    CutAllowances a = design_.state().cut_allowances;
    // The item's data and not its label: the name of a type, or empty for as its row.
    a.line_type_choice.*row_choices[which].choice =
        row_types_[which]->currentData().toString().toStdString();
    take(a);
}

// The name of the chosen line, or empty when nothing or the total's row is selected; callers take
// empty as nothing to change. When several rows are selected, the row of the first selected item
// counts.
std::string CutListWindow::selected_line() const {
    const QList<QTableWidgetItem*> items = table_->selectedItems();
    if (items.isEmpty()) {
        return "";
    }
    const QTableWidgetItem* name = table_->item(items.first()->row(), line_column);
    if (name == nullptr || name->text().toStdString() == total_label) {
        return "";
    }
    return name->text().toStdString();
}

// Brings the controls for a single line in step with the selection and the design. It runs when
// the selection changes and after the table or the types are shown again, and it stores nothing.
void CutListWindow::show_selected_line() {
    const std::string line = selected_line();
    const CutAllowances& a = design_.state().cut_allowances;
    const bool chosen = !line.empty();
    showing_ = true;
    line_name_->setText(chosen ? QString::fromStdString(line) : QStringLiteral("no line chosen"));
    line_type_->setEnabled(chosen);
    line_loops_->setEnabled(chosen);
    line_type_->clear();
    line_type_->addItem(as_its_row, QString());
    for (const LineType& type : a.line_types) {
        line_type_->addItem(QString::fromStdString(type.name), QString::fromStdString(type.name));
    }
    const auto own_type = a.line_type_choice.lines.find(line);
    // Index 0 is the "as its row" item added first above, right for a line without a type of its
    // own.
    line_type_->setCurrentIndex(
        own_type == a.line_type_choice.lines.end()
            ? 0
            : line_type_->findData(QString::fromStdString(own_type->second)));
    const auto own_loops = a.line_loops.find(line);
    const QString loops_text =
        own_loops == a.line_loops.end() ? QString() : QString::number(own_loops->second);
    // Rewriting an equal text would move the cursor to the end. That matters when the user is
    // typing in this very field and the change comes back here through take.
    if (line_loops_->text() != loops_text) {
        line_loops_->setText(loops_text);
    }
    // An empty field shows in grey the loops the line gets from the common entry.
    line_loops_->setPlaceholderText(QString::number(a.loops));
    showing_ = false;
}

void CutListWindow::chose_line_type() {
    const std::string line = selected_line();
    if (showing_ || line.empty()) {
        return;
    }
    CutAllowances a = design_.state().cut_allowances;
    const std::string name = line_type_->currentData().toString().toStdString();
    if (name.empty()) {
        // As its row is kept as no entry at all, so that the line follows later changes of the
        // row's type.
        a.line_type_choice.lines.erase(line);
    } else {
        a.line_type_choice.lines[line] = name;
    }
    take(a);
}

// Empty and 0 differ here. With 2 loops for every line, typing 0 gives this line none of its own
// accord, while clearing the field drops its entry and it has 2 again. Filling the field from
// show_selected_line does not lead here, as setText emits no textEdited.
void CutListWindow::entered_line_loops() {
    const std::string line = selected_line();
    if (line.empty()) {
        return;
    }
    CutAllowances a = design_.state().cut_allowances;
    const QString text = line_loops_->text().trimmed();
    if (text.isEmpty()) {
        a.line_loops.erase(line);
    } else if (std::optional<int> n = typed_loops(text)) {
        a.line_loops[line] = *n;
    } else {
        // Nothing is stored, so the number named is the one in force: the line's own if it has
        // one, otherwise the common one.
        refuse(QStringLiteral("Loops of %1: type a whole number from 0 to %2, or nothing for as "
                              "every line; the cut list keeps %3.")
                   .arg(QString::fromStdString(line))
                   .arg(most_loops)
                   .arg(a.line_loops.count(line) != 0 ? a.line_loops.at(line) : a.loops));
        return;
    }
    message_->clear();
    take(a);
}

// Works the list out anew instead of reading the table, which may still show an earlier list when
// a field holds no number. In that case the clipboard keeps what it had and the message says why.
void CutListWindow::copy() {
    const DesignState& state = design_.state();
    try {
        const CutList list = cut_list(state);
        QApplication::clipboard()->setText(
            QString::fromStdString(cut_list_tsv(list, state.decimal_separator)));
    } catch (const ArithmeticFailure&) {
        message_->setText(QStringLiteral("The cut list cannot be copied while a field holds no "
                                         "number."));
    }
}

} // namespace dir5
