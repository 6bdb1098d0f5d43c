// The trim session window.
#include "ui/workshop/trim_window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "files/atomic_save.h"
#include "files/trim_file.h"
#include "model/arithmetic_failure.h"
#include "model/cut_list.h"
#include "model/design.h"
#include "model/profile_plot.h"
#include "ui/platform/desktop.h"
#include "ui/window/file_commands.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/remembered_places.h"
#include "ui/workshop/cut_list_settings.h"
#include "ui/window/shown_decimal.h"

namespace dir5 {
namespace {

// Keeps one session of measured line lengths in session_, shows it against the design, and saves
// it beside the design's dimension file. adopt takes in a session; an accepted edit changes
// session_ or bands_ and then calls refresh, which rebuilds the table and ends by renewing the
// measured profile in the plot and the 3-D view. Text that is no length waits in refused_ and
// blocks saving while it stands. The date, hours and note stay in their fields until save_session
// reads them. The second tab works from the saved files, not from session_.
const QString plain_band_key = QStringLiteral("trim/plain_band");
const QString yellow_band_key = QStringLiteral("trim/yellow_band");
// Captions and patterns alternate between the bars, three pairs in all; the first pattern takes a
// name such as kite.trim2.csv.
const QString session_filter = QStringLiteral(
    "Trim sessions (*.trim*.csv)|*.trim*.csv|CSV files (*.csv)|*.csv|All Files (*.*)|*.*");

// A length, the hours or the tension as the builder types them: either separator, at most two
// decimals, as the cut list's allowances.
std::optional<Decimal> typed(const QString& text) {
    return parse_allowance(text.toStdString());
}

// A new session, dated today, measured at `tension`.
TrimSession today_session(std::optional<Decimal> tension) {
    return TrimSession{
        QDate::currentDate().toString(Qt::ISODate).toStdString(), std::nullopt, "", tension, {}};
}

// Reads the text as UTF-8. File names come in the system's own encoding and go through
// fromLocal8Bit instead.
QString from(const std::string& text) {
    return QString::fromStdString(text);
}

// Side 0 is left and side 1 right, the same numbers that key refused_ and index the pairs in
// refresh.
const char* side_name(int side) {
    return side == 0 ? "left" : "right";
}

// Finds the line's measurements, or adds an entry with both sides empty, so a line enters the
// session with its first edit. The reference points into session.lines: a later call that adds a
// line can move the entries and leave it dangling.
MeasuredLine& line_of(TrimSession& session, const std::string& name) {
    const auto found = std::find_if(session.lines.begin(), session.lines.end(),
                                    [&](const MeasuredLine& m) { return m.line == name; });
    if (found != session.lines.end()) {
        return *found;
    }
    session.lines.push_back({name, std::nullopt, std::nullopt});
    return session.lines.back();
}

// A cell that can be selected but not edited, since the editable flag is left out. The table that
// receives it through setItem owns it.
QTableWidgetItem* fixed_item(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

} // namespace

// Returns either the stored pair whole or the defaults whole, never one of each after a refusal. A
// key that is absent is not a refusal: its default is paired with the stored band and must nest
// with it. Each refused text is handed to hold_setting with the value used instead and the reason.
TrimBands load_trim_bands() {
    QSettings settings = user_settings();
    TrimBands bands;
    const TrimBands defaults;
    const QString plain_text = stored_text(settings.value(plain_band_key));
    const QString yellow_text = stored_text(settings.value(yellow_band_key));
    // A band the file does not hold is the default one, checked beside the other.
    const std::optional<Decimal> plain =
        settings.contains(plain_band_key) ? typed(plain_text) : defaults.plain;
    const std::optional<Decimal> yellow =
        settings.contains(yellow_band_key) ? typed(yellow_text) : defaults.yellow;
    // Each band that does not read is named; the defaults stand for both.
    auto hold = [&](const QString& key, const QString& text, const Decimal& used,
                    const char* what) {
        // The value used is written with a point whatever the design's separator, as
        // save_trim_bands writes it. When entry_refusal finds nothing to say, the general words
        // stand in.
        hold_setting(key, text, shown_decimal(used, '.'),
                     unused_setting(QString::fromLatin1(what), text,
                                    QString::fromStdString(
                                        entry_refusal(text.toStdString(), allowance_below)
                                            .value_or("is not a band"))));
    };
    // Two separate tests, so when neither band reads, both are named.
    if (!plain) {
        hold(plain_band_key, plain_text, defaults.plain, "plain trim band");
    }
    if (!yellow) {
        hold(yellow_band_key, yellow_text, defaults.yellow, "yellow trim band");
    }
    // A pair that does not nest (the yellow band inside the plain one) is no setting.
    if (plain && yellow && !(*yellow < *plain)) {
        // The only place where bands departs from the defaults. Equal bands pass: plain 2 with
        // yellow 2 is taken, plain 2 with yellow 1 is not.
        bands.plain = *plain;
        bands.yellow = *yellow;
    } else if (plain && yellow) {
        // One word for the pair, which both keys hold.
        const QString why = unused_setting(
            QStringLiteral("yellow trim band"), shown_decimal(*yellow, '.'),
            QStringLiteral("ends inside the plain trim band %1").arg(shown_decimal(*plain, '.')));
        // Either number could be the mistaken one, so both keys are held, with the same reason.
        hold_setting(plain_band_key, plain_text, shown_decimal(defaults.plain, '.'), why);
        hold_setting(yellow_band_key, yellow_text, shown_decimal(defaults.yellow, '.'), why);
    }
    return bands;
}

void save_trim_bands(const TrimBands& bands) {
    QSettings settings = user_settings();
    // The user sets both bands at once: both are given anew.
    release_setting(plain_band_key);
    release_setting(yellow_band_key);
    // Stored with a point, so the settings read the same after the design's separator changes.
    settings.setValue(plain_band_key, shown_decimal(bands.plain, '.'));
    settings.setValue(yellow_band_key, shown_decimal(bands.yellow, '.'));
    keep_settings(settings);
}

// Knows two colours: whatever is not red gets the yellow one. A caller must sort out plain cells
// first, as refresh does.
QColor TrimWindow::band_colour(TrimBand band) {
    return band == TrimBand::red ? QColor(255, 150, 150) : QColor(255, 236, 110);
}

// The pages come first, because connect_commands and adopt use the widgets they create. The bands
// are loaded before the body runs, since adopt shows them and its refresh judges the deviations by
// them.
TrimWindow::TrimWindow(Design& design, TrimContext context, QWidget* parent)
    : QDialog(parent), design_(design), context_(std::move(context)), bands_(load_trim_bands()) {
    setObjectName(QStringLiteral("trim_session"));
    setWindowTitle(QStringLiteral("Trim session"));
    auto* all = new QVBoxLayout(this);
    // Made before the two pages, which take it as their parent.
    pages_ = new QTabWidget(this);
    all->addWidget(pages_);
    pages_->addTab(build_measured_page(), QStringLiteral("Measured &lines"));
    pages_->addTab(build_sessions_page(), QStringLiteral("Sess&ions"));
    resize(820, 640);
    connect_commands();
    // No tension and no file name: the first save will have to claim a name.
    adopt(today_session(std::nullopt), QString());
    refresh_sessions();
}

// Stacks the fields, the notes, the table and the profile row from top to bottom, each made by its
// own builder. The builders store their widgets in members, so each has to run once before
// anything reads those members.
QWidget* TrimWindow::build_measured_page() {
    // The page of the session being measured.
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(build_session_fields(page));
    layout->addLayout(build_band_fields(page));
    tension_note_ = new QLabel(page);
    tension_note_->setObjectName(QStringLiteral("tension_note"));
    layout->addWidget(tension_note_);
    message_ = new QLabel(page);
    message_->setObjectName(QStringLiteral("trim_message"));
    message_->setWordWrap(true);
    // Messages quote what the user typed; as plain text, a typed "<b>" is shown and not taken for
    // markup.
    message_->setTextFormat(Qt::PlainText);
    layout->addWidget(message_);
    layout->addWidget(build_lines_table(page));
    layout->addLayout(build_profile_row(page));
    return page;
}

QGridLayout* TrimWindow::build_session_fields(QWidget* page) {
    // The session's own fields in two rows above the table, which takes the rest.
    auto* fields = new QGridLayout;
    // Puts a caption in the given column and its field in the next, so callers step by two: 0, 2
    // and 4 fill columns 0 to 5.
    auto field = [&](const char* name, const char* caption, int column) {
        auto* label = new QLabel(QString::fromUtf8(caption), page);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(name));
        // The buddy lets the caption's underlined letter move the focus into the field.
        label->setBuddy(edit);
        fields->addWidget(label, 0, column);
        fields->addWidget(edit, 0, column + 1);
        return edit;
    };
    date_ = field("trim_date", "&Date:", 0);
    hours_ = field("flight_hours", "Flight &hours:", 2);
    tension_ = field("tension", "&Tension (daN):", 4);
    note_ = new QPlainTextEdit(page);
    note_->setObjectName(QStringLiteral("note"));
    // Tab moves on to the next field instead of entering a tab into the note.
    note_->setTabChangesFocus(true);
    // Tall enough for two lines of text, with 12 pixels over for the frame and margins.
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 2 + 12);
    auto* note_label = new QLabel(QStringLiteral("&Note:"), page);
    note_label->setBuddy(note_);
    fields->addWidget(note_label, 1, 0, Qt::AlignTop);
    // Spans columns 1 to 5, beneath the three pairs of the row above.
    fields->addWidget(note_, 1, 1, 1, 5);
    return fields;
}

// Two limits make three bands: up to the first is plain, up to the second yellow, and beyond it
// red, which therefore has no field.
QHBoxLayout* TrimWindow::build_band_fields(QWidget* page) {
    auto* bands = new QHBoxLayout;
    auto band_field = [&](const char* name, const char* caption) {
        auto* label = new QLabel(QString::fromUtf8(caption), page);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaximumWidth(80);
        label->setBuddy(edit);
        bands->addWidget(label);
        bands->addWidget(edit);
        return edit;
    };
    plain_band_ = band_field("plain_band", "&Plain within (cm):");
    yellow_band_ = band_field("yellow_band", "&Yellow within (cm), red beyond:");
    bands->addStretch();
    return bands;
}

// Sets up the headings only; refresh sets the rows. The headings must stand in the order of the
// column constants, and the three difference columns must stay side by side, because refresh
// counts on from the first of them.
QTableWidget* TrimWindow::build_lines_table(QWidget* page) {
    table_ = new QTableWidget(page);
    table_->setObjectName(QStringLiteral("trim_table"));
    table_->setColumnCount(columns);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("line"), QStringLiteral("design"), QStringLiteral("measured left"),
         QStringLiteral("measured right"), QStringLiteral("left \u2212 design"),
         QStringLiteral("right \u2212 design"), QStringLiteral("left \u2212 right"),
         QStringLiteral("suggestion")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    return table_;
}

QHBoxLayout* TrimWindow::build_profile_row(QWidget* page) {
    // The measured profile and its sides, then the session's own commands.
    auto* row = new QHBoxLayout;
    measured_box_ = new QCheckBox(QStringLiteral("Show &measured profile"), page);
    measured_box_->setObjectName(QStringLiteral("show_measured_profile"));
    side_choice_ = new QComboBox(page);
    side_choice_->setObjectName(QStringLiteral("measured_sides"));
    // The order matters: show_profiles takes index 1 for the sides apart and any other index for
    // the mean.
    side_choice_->addItem(QStringLiteral("each line at the mean of its sides"));
    side_choice_->addItem(QStringLiteral("left and right apart"));
    row->addWidget(measured_box_);
    row->addWidget(side_choice_);
    row->addStretch();
    new_button_ = new QPushButton(QStringLiteral("Ne&w"), page);
    new_button_->setObjectName(QStringLiteral("new_session"));
    open_button_ = new QPushButton(QStringLiteral("&Open\u2026"), page);
    open_button_->setObjectName(QStringLiteral("open_session"));
    save_button_ = new QPushButton(QStringLiteral("&Save"), page);
    save_button_->setObjectName(QStringLiteral("save_session"));
    // A dialog lets Enter press an auto-default button. With this off for the three, Enter after a
    // tension or a band only enters the value and does not save, open or start a session.
    save_button_->setAutoDefault(false);
    open_button_->setAutoDefault(false);
    new_button_->setAutoDefault(false);
    row->addWidget(new_button_);
    row->addWidget(open_button_);
    row->addWidget(save_button_);
    return row;
}

// Lists the saved sessions above and the changes between two of them below. refresh_sessions fills
// the upper table and compare_selected the lower; the title between them also carries this page's
// messages.
QWidget* TrimWindow::build_sessions_page() {
    // The page of the kite's sessions over time.
    auto* history = new QWidget(pages_);
    auto* layout = new QVBoxLayout(history);
    sessions_ = new QTableWidget(history);
    sessions_->setObjectName(QStringLiteral("sessions"));
    sessions_->setColumnCount(4);
    sessions_->setHorizontalHeaderLabels({QStringLiteral("file"), QStringLiteral("date"),
                                          QStringLiteral("flight hours"), QStringLiteral("note")});
    sessions_->verticalHeader()->hide();
    sessions_->horizontalHeader()->setStretchLastSection(true);
    sessions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sessions_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each click adds or removes a whole row, so two sessions can be picked without holding a key.
    sessions_->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(sessions_);
    auto* buttons = new QHBoxLayout;
    open_selected_button_ = new QPushButton(QStringLiteral("Op&en selected"), history);
    open_selected_button_->setObjectName(QStringLiteral("open_selected_session"));
    compare_button_ = new QPushButton(QStringLiteral("&Compare the two selected"), history);
    compare_button_->setObjectName(QStringLiteral("compare_sessions"));
    buttons->addWidget(open_selected_button_);
    buttons->addWidget(compare_button_);
    buttons->addStretch();
    layout->addLayout(buttons);
    changes_title_ = new QLabel(history);
    changes_title_->setObjectName(QStringLiteral("changes_title"));
    changes_title_->setTextFormat(Qt::PlainText);
    layout->addWidget(changes_title_);
    changes_ = new QTableWidget(history);
    changes_->setObjectName(QStringLiteral("session_changes"));
    changes_->setColumnCount(7);
    // After the line's name come six values, in the order compare_selected lists them.
    changes_->setHorizontalHeaderLabels(
        {QStringLiteral("line"), QStringLiteral("left before"), QStringLiteral("left after"),
         QStringLiteral("left change"), QStringLiteral("right before"),
         QStringLiteral("right after"), QStringLiteral("right change")});
    changes_->verticalHeader()->hide();
    changes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(changes_);
    return history;
}

// Joins the widgets to their methods. itemChanged and the note's textChanged also fire when the
// program sets the content, so adopt and refresh block them while they fill; textEdited fires for
// the user's typing alone.
void TrimWindow::connect_commands() {
    connect(table_, &QTableWidget::itemChanged, this, &TrimWindow::cell_edited);
    connect(tension_, &QLineEdit::editingFinished, this, &TrimWindow::tension_entered);
    connect(plain_band_, &QLineEdit::editingFinished, this, &TrimWindow::band_entered);
    connect(yellow_band_, &QLineEdit::editingFinished, this, &TrimWindow::band_entered);
    // Two flags for two questions: changed_ tells may_leave_session to ask, and the field's own
    // flag tells save_session to take the text from the field.
    connect(date_, &QLineEdit::textEdited, this, [this] { changed_ = date_edited_ = true; });
    connect(hours_, &QLineEdit::textEdited, this, [this] { changed_ = hours_edited_ = true; });
    connect(note_, &QPlainTextEdit::textChanged, this, [this] { changed_ = note_edited_ = true; });
    connect(measured_box_, &QCheckBox::toggled, this, &TrimWindow::show_measured_profile);
    connect(side_choice_, &QComboBox::currentIndexChanged, this, [this] { show_profiles(); });
    connect(new_button_, &QPushButton::clicked, this, &TrimWindow::new_session);
    // open_session has two forms; this picks the one without a path, which shows the file dialog.
    connect(open_button_, &QPushButton::clicked, this, qOverload<>(&TrimWindow::open_session));
    connect(save_button_, &QPushButton::clicked, this, &TrimWindow::save_session);
    connect(open_selected_button_, &QPushButton::clicked, this, [this] {
        const QList<QTableWidgetItem*> chosen = sessions_->selectedItems();
        if (chosen.isEmpty()) {
            changes_title_->setText(QStringLiteral("Select the session to open."));
            return;
        }
        // Column 0 shows the bare file name and carries the full path as its data. With several
        // rows selected, the first item of the selection decides.
        open_session(sessions_->item(chosen.front()->row(), 0)->data(Qt::UserRole).toString());
        pages_->setCurrentIndex(0);
    });
    connect(compare_button_, &QPushButton::clicked, this, &TrimWindow::compare_selected);
    // Closed, the window leaves the plot and the 3-D view to the design.
    connect(this, &QDialog::finished, this, [this] {
        hide_profiles();
        if (measured_box_->isChecked()) {
            // The profiles are already hidden; unblocked, clearing the box would run
            // show_measured_profile and hide them again.
            const QSignalBlocker quiet(measured_box_);
            measured_box_->setChecked(false);
        }
    });
}

// The child widgets are destroyed after this class's members are gone. A field that loses the
// focus then would still send editingFinished, and its handler would work on members that no
// longer exist, so the fields are cut off first.
TrimWindow::~TrimWindow() {
    for (QObject* field : std::initializer_list<QObject*>{tension_, plain_band_, yellow_band_,
                                                          date_, hours_, note_, table_}) {
        disconnect(field, nullptr, this, nullptr);
    }
}

// Replaces the last message; an empty text clears it, which also lets refresh put its own note
// there.
void TrimWindow::say(const QString& text) {
    message_->setText(text);
}

// Makes the given session the one being edited, with the file it came from, or an empty name for a
// new one. It drops unsaved edits and refused texts without asking, so once a session is being
// edited, callers go through may_leave_session first.
void TrimWindow::adopt(const TrimSession& session, const QString& file) {
    session_ = session;
    file_ = file;
    refused_.clear();
    const char separator = design_.separator();
    {
        // Filling the fields is no edit by the user; setPlainText would otherwise count as one
        // through textChanged.
        const QSignalBlocker a(date_), b(hours_), c(tension_), d(note_);
        date_->setText(from(session.date));
        hours_->setText(shown_decimal(session.flight_hours, separator));
        tension_->setText(shown_decimal(session.tension, separator));
        note_->setPlainText(from(session.note));
    }
    // Shows the bands in force again, in place of any text in these fields that was refused.
    plain_band_->setText(shown_decimal(bands_.plain, separator));
    yellow_band_->setText(shown_decimal(bands_.yellow, separator));
    // Cleared after the fields are filled, so the session starts out as unchanged.
    changed_ = date_edited_ = hours_edited_ = note_edited_ = false;
    say(QString());
    refresh();
}

// Works out the whole table anew from the design's lines, session_ and bands_, puts refused texts
// back over their cells, and renews the profiles. If the design's lines cannot be computed it says
// why and returns, with the table and the profiles left as they were.
void TrimWindow::refresh() {
    const char separator = design_.separator();
    TrimTable shown_table;
    try {
        shown_table = trim_table(design_lines(design_.state()), session_, bands_, separator);
    } catch (const ArithmeticFailure& failure) {
        say(QStringLiteral("The design's lines cannot be listed: %1").arg(from(failure.what())));
        return;
    }
    tension_note_->setText(session_.tension
                               ? QStringLiteral("Lines measured at %1 daN.")
                                     .arg(from(session_.tension->plain(separator)))
                               : QStringLiteral("The measuring tension is not given."));
    // Each setItem below would send itemChanged, and cell_edited would take the program's own
    // cells for the user's typing and call refresh again.
    const QSignalBlocker quiet(table_);
    table_->setRowCount(static_cast<int>(shown_table.rows.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        const TrimRow& row = shown_table.rows[static_cast<std::size_t>(r)];
        table_->setItem(r, line_column, fixed_item(from(row.line), false));
        table_->setItem(r, design_column, fixed_item(shown_decimal(row.design, separator), true));
        // Left at 0 and right at 1, to match the side numbers in refused_.
        const std::optional<Decimal> sides[2] = {row.left, row.right};
        for (int side = 0; side < 2; ++side) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A refused text is shown in red as it was typed, and the tooltip tells which value
            // the session still holds.
            const auto refused = refused_.find({row.line, side});
            if (refused != refused_.end()) {
                item->setText(refused->second);
                item->setForeground(QColor(200, 0, 0));
                item->setToolTip(QStringLiteral("no length: the session keeps %1")
                                     .arg(sides[side] ? shown_decimal(sides[side], separator)
                                                      : QStringLiteral("no measurement")));
            } else {
                item->setText(shown_decimal(sides[side], separator));
            }
            table_->setItem(r, side == 0 ? left_column : right_column, item);
        }
        // In the order of the three columns that begin at left_deviation_column; k gives both the
        // pair and the column.
        const std::pair<std::optional<Decimal>, TrimBand> deviations[3] = {
            {row.left_deviation, row.left_band},
            {row.right_deviation, row.right_band},
            {row.left_right, row.left_right_band}};
        for (int k = 0; k < 3; ++k) {
            QTableWidgetItem* item =
                fixed_item(shown_decimal(deviations[k].first, separator), true);
            // A difference that could not be formed stays blank and uncoloured, and so does one in
            // the plain band.
            if (deviations[k].first && deviations[k].second != TrimBand::plain) {
                item->setBackground(band_colour(deviations[k].second));
            }
            table_->setItem(r, left_deviation_column + k, item);
        }
        table_->setItem(r, suggestion_column, fixed_item(from(row.suggestion), false));
    }
    table_->resizeColumnsToContents();
    // Names measured lines the design lacks, but only if no other message stands, so a refusal or
    // "Saved as" is not overwritten.
    if (!shown_table.unknown.empty() && message_->text().isEmpty()) {
        QStringList names;
        for (const std::string& name : shown_table.unknown) {
            names << from(name);
        }
        say(QStringLiteral("Measured, but no line of this design (kept in the session): %1.")
                .arg(names.join(QStringLiteral(", "))));
    }
    show_profiles();
}

// Takes one typed length into the session. "12,34" is accepted; "12,345" has three decimals and is
// kept as refused text while the session holds its former value; an emptied cell removes the
// measurement. The two measured columns alone are handled here.
void TrimWindow::cell_edited(QTableWidgetItem* item) {
    const int column = item->column();
    if (column != left_column && column != right_column) {
        return;
    }
    // The line's name, not the row, is the key to both session_ and refused_, since the rows
    // follow the design and may shift.
    const std::string line = table_->item(item->row(), line_column)->text().toStdString();
    const int side = column == left_column ? 0 : 1;
    const QString text = item->text().trimmed();
    std::optional<Decimal> value;
    if (!text.isEmpty()) {
        value = typed(text);
        if (!value) {
            // Kept as typed, blanks included, because refresh is about to replace the cell and its
            // text would be lost.
            refused_[{line, side}] = item->text();
            say(QStringLiteral("\u201c%1\u201d is no length for %2 %3: type the length in cm with "
                               "\u201c.\u201d or \u201c,\u201d and at most two decimals. The cell "
                               "keeps the text until it is mended; the session keeps what it had.")
                    .arg(item->text(), from(line), QString::fromLatin1(side_name(side))));
            // refresh puts new items into the table, which deletes the old ones: item must not be
            // used after this call.
            refresh();
            return;
        }
    }
    // Has to go before refresh, which would otherwise draw the old refused text over the accepted
    // value.
    refused_.erase({line, side});
    MeasuredLine& measured = line_of(session_, line);
    (side == 0 ? measured.left : measured.right) = value;
    changed_ = true;
    say(QString());
    refresh();
}

// An empty field means that no tension is given. A text that does not read leaves session_ as it
// was and stays in the field, where save_session will meet it again.
void TrimWindow::tension_entered() {
    const QString text = tension_->text().trimmed();
    std::optional<Decimal> value;
    if (!text.isEmpty()) {
        value = typed(text);
        if (!value) {
            say(QStringLiteral("The tension must be a number of daN with at most two decimals."));
            return;
        }
    }
    // editingFinished also comes when the focus merely leaves the field; without this test,
    // passing through would mark the session as changed.
    if (value != session_.tension) {
        session_.tension = value;
        changed_ = true;
    }
    say(QString());
    refresh();
}

// Runs for either field but reads both, since the two are only valid as a pair. Plain 1 with
// yellow 3 is taken, plain 4 with yellow 3 refused, and equal values pass. After a refusal bands_
// and the settings keep the former pair.
void TrimWindow::band_entered() {
    const std::optional<Decimal> plain = typed(plain_band_->text());
    const std::optional<Decimal> yellow = typed(yellow_band_->text());
    if (!plain || !yellow) {
        say(QStringLiteral("A band must be a length in cm below %1, with at most two decimals.")
                .arg(allowance_below));
        return;
    }
    if (*yellow < *plain) {
        say(QStringLiteral("The yellow band cannot end inside the plain one."));
        return;
    }
    // The bands are a setting and not part of the session, so changed_ stays as it is.
    bands_ = TrimBands{*plain, *yellow};
    save_trim_bands(bands_);
    // Writes the accepted values back with the design's separator: "1.5" becomes "1,5" where that
    // is a comma.
    plain_band_->setText(shown_decimal(bands_.plain, design_.separator()));
    yellow_band_->setText(shown_decimal(bands_.yellow, design_.separator()));
    say(QString());
    refresh();
}

// Lists the refused cells for a message, each as line, side and typed text, such as A1 left
// (“abc”). The result is empty when no cell is refused, which save_session takes as leave to go
// on.
QString TrimWindow::refused_cells() const {
    QStringList cells;
    for (const auto& [where, text] : refused_) {
        cells << QStringLiteral("%1 %2 (\u201c%3\u201d)")
                     .arg(from(where.first), QString::fromLatin1(side_name(where.second)), text);
    }
    return cells.join(QStringLiteral(", "));
}

// True when the session may be replaced: nothing is unsaved, or the user chose to discard it.
// Refused texts count as unsaved although they never reached session_, because adopt would drop
// them too.
bool TrimWindow::may_leave_session() {
    if (!changed_ && refused_.empty()) {
        return true;
    }
    // The answer is the number of the button: 0 is Discard, and any other answer keeps the
    // session.
    return context_.desktop.ask(
               this,
               QStringLiteral("The measurements of this session have not been saved; "
                              "they would be lost."),
               {QStringLiteral("&Discard them"), QStringLiteral("Cancel")}) == 0;
}

void TrimWindow::new_session() {
    if (!may_leave_session()) {
        return;
    }
    // The tension carries over, as the next session is likely to be measured at the same one; the
    // lines, hours and note start empty.
    adopt(today_session(session_.tension), QString());
}

void TrimWindow::open_session() {
    const QString dimension = context_.dimension_file();
    // The dialog starts beside the dimension file, where sessions are saved; without one its
    // folder is left alone.
    if (!dimension.isEmpty()) {
        context_.dialog.set_folder(QFileInfo(dimension).absolutePath());
    }
    context_.dialog.set_title(QStringLiteral("Open a trim session"));
    context_.dialog.set_filter(session_filter, 1);
    if (std::optional<QString> path = context_.dialog.show_open()) {
        open_session(*path);
    }
}

// Asks about unsaved measurements first, then reads the file. When the file does not read, the
// reason is shown and the current session stays as it was, because adopt comes last.
void TrimWindow::open_session(const QString& path) {
    if (!may_leave_session()) {
        return;
    }
    const TrimFileRead read = read_trim_file(local_path(path));
    if (!read.session) {
        context_.desktop.show_message(this, sentence(read.message));
        return;
    }
    adopt(*read.session, path);
}

// Saves in stages: refuse while cells hold no length, gather the fields into a copy, claim a name
// if there is none, write, and only then make the copy the current session. A failure at any stage
// returns false with session_, file_ and the edit flags untouched.
bool TrimWindow::save_session() {
    const QString refused = refused_cells();
    if (!refused.isEmpty()) {
        say(QStringLiteral("Not saved: %1 hold no length; mend or empty them first.").arg(refused));
        return false;
    }
    // The fields as they stand, the tension too if it was typed but not yet entered.
    TrimSession saved = session_;
    // A date the user did not touch stays exactly as the session holds it; the note and the hours
    // are treated alike.
    if (date_edited_) {
        saved.date = date_->text().trimmed().toStdString();
    }
    if (note_edited_) {
        saved.note = note_->toPlainText().toStdString();
    }
    const QString hours = hours_->text().trimmed();
    const QString tension = tension_->text().trimmed();
    if (hours_edited_) {
        saved.flight_hours = hours.isEmpty() ? std::nullopt : typed(hours);
    }
    saved.tension = tension.isEmpty() ? std::nullopt : typed(tension);
    // An empty field and an unreadable one both give no value. Only the text tells them apart:
    // empty is allowed, while "abc" stops the save.
    if ((!hours.isEmpty() && !saved.flight_hours) || (!tension.isEmpty() && !saved.tension)) {
        say(QStringLiteral("Not saved: the flight hours and the tension are numbers with at most "
                           "two decimals."));
        return false;
    }
    QString target = file_;
    // A new session takes a name no file beside the design has: it is made empty first, and
    // given up again when the session cannot be saved into it.
    std::filesystem::path claimed;
    // A session that was opened or saved before goes back into its own file; only a new one needs
    // a name.
    if (target.isEmpty()) {
        const QString dimension = context_.dimension_file();
        if (dimension.isEmpty()) {
            say(QStringLiteral("Not saved: a session is kept beside the design's dimension file. "
                               "Save the design (File > Export) or import it first."));
            return false;
        }
        const ClaimedTrimFile claim = claim_next_trim_file(local_path(dimension));
        if (claim.path.empty()) {
            context_.desktop.show_message(this, sentence(claim.message));
            return false;
        }
        // Remembered so that a failed write can remove the empty file; it stays empty for a
        // session that already had a file, which must not be deleted.
        claimed = claim.path;
        target = QFileInfo(dimension).absoluteDir().filePath(
            QString::fromLocal8Bit(claimed.filename().string()));
    }
    // A returned value is the reason for a failure; no value means that the file is written.
    if (std::optional<std::string> why =
            save_atomically(local_path(target), trim_session_csv(saved))) {
        if (!claimed.empty()) {
            // A failure to remove the file is passed over, as the reason the save failed is what
            // the user needs to hear.
            std::error_code ignored;
            std::filesystem::remove(claimed, ignored);
        }
        context_.desktop.show_message(this, sentence(*why));
        return false;
    }
    // Takes over the values read from the fields, so the session in memory matches the file.
    session_ = saved;
    file_ = target;
    changed_ = date_edited_ = hours_edited_ = note_edited_ = false;
    // Said before refresh, which then finds a message standing and leaves out its note on unknown
    // lines.
    say(QStringLiteral("Saved as %1.").arg(QFileInfo(target).fileName()));
    refresh();
    // A new file has to appear in the list of sessions, and a file saved again may show another
    // date, hours or note.
    refresh_sessions();
    return true;
}

// Fills the list from the session files beside the dimension file, reading them anew. The rows are
// emptied first, so a design without a dimension file shows an empty list and the reason.
void TrimWindow::refresh_sessions() {
    sessions_->setRowCount(0);
    const QString dimension = context_.dimension_file();
    if (dimension.isEmpty()) {
        changes_title_->setText(
            QStringLiteral("The sessions are kept beside the design's dimension file; the design "
                           "has none yet."));
        return;
    }
    const char separator = design_.separator();
    const std::vector<TrimSessionFile> files = trim_sessions_beside(local_path(dimension));
    sessions_->setRowCount(static_cast<int>(files.size()));
    for (int r = 0; r < sessions_->rowCount(); ++r) {
        const TrimSessionFile& file = files[static_cast<std::size_t>(r)];
        auto* name = fixed_item(QString::fromLocal8Bit(file.path.filename().string()), false);
        // The full path travels with the row; opening and comparing read it from here.
        name->setData(Qt::UserRole, QString::fromLocal8Bit(file.path.string()));
        sessions_->setItem(r, 0, name);
        if (file.read.session) {
            const TrimSession& s = *file.read.session;
            sessions_->setItem(r, 1, fixed_item(from(s.date), false));
            sessions_->setItem(r, 2, fixed_item(shown_decimal(s.flight_hours, separator), true));
            // A note may run over several lines; the breaks become blanks so that it fits in one
            // row.
            sessions_->setItem(r, 3, fixed_item(from(s.note).replace(u'\n', u' '), false));
        } else {
            // A file that does not read keeps its row, with the date and hours blank and the
            // reason in the note's column.
            sessions_->setItem(r, 1, fixed_item(QString(), false));
            sessions_->setItem(r, 2, fixed_item(QString(), false));
            sessions_->setItem(r, 3, fixed_item(sentence(file.read.message), false));
        }
    }
    sessions_->resizeColumnsToContents();
}

// Compares two saved sessions from their files, so edits not yet saved on the first tab do not
// count. Both must read before the title and the table are filled.
void TrimWindow::compare_selected() {
    std::vector<int> rows;
    // A selected row gives one item for each of its cells: two rows of four cells give eight
    // items, reduced here to two row numbers.
    for (const QTableWidgetItem* item : sessions_->selectedItems()) {
        if (std::find(rows.begin(), rows.end(), item->row()) == rows.end()) {
            rows.push_back(item->row());
        }
    }
    if (rows.size() != 2) {
        changes_title_->setText(QStringLiteral("Select two sessions to compare."));
        return;
    }
    // The list is in the order the sessions were first saved: the upper one is the earlier.
    std::sort(rows.begin(), rows.end());
    TrimSession two[2];
    QString names[2];
    for (int k = 0; k < 2; ++k) {
        const QString path =
            sessions_->item(rows[static_cast<std::size_t>(k)], 0)->data(Qt::UserRole).toString();
        const TrimFileRead read = read_trim_file(local_path(path));
        if (!read.session) {
            changes_title_->setText(sentence(read.message));
            return;
        }
        two[k] = *read.session;
        names[k] = QFileInfo(path).fileName();
    }
    changes_title_->setText(QStringLiteral("From %1 (%2) to %3 (%4), in cm:")
                                .arg(names[0], from(two[0].date), names[1], from(two[1].date)));
    const char separator = design_.separator();
    const std::vector<SessionChange> change = compare_sessions(two[0], two[1]);
    changes_->setRowCount(static_cast<int>(change.size()));
    for (int r = 0; r < changes_->rowCount(); ++r) {
        const SessionChange& c = change[static_cast<std::size_t>(r)];
        changes_->setItem(r, 0, fixed_item(from(c.line), false));
        // In the order of headings 1 to 6; the line's name takes column 0, hence k + 1 below.
        const std::optional<Decimal>* values[6] = {&c.left_before, &c.left_after,
                                                   &c.left_change, &c.right_before,
                                                   &c.right_after, &c.right_change};
        for (int k = 0; k < 6; ++k) {
            changes_->setItem(r, k + 1, fixed_item(shown_decimal(*values[k], separator), true));
        }
    }
    changes_->resizeColumnsToContents();
}

// Serves both a direct call and the box's own signal. If the box differs from the wish, setting it
// sends toggled, which comes back here with the two agreeing and goes on to show_profiles;
// returning at once keeps the work from being done twice.
void TrimWindow::show_measured_profile(bool shown_now) {
    if (measured_box_->isChecked() != shown_now) {
        measured_box_->setChecked(shown_now);
        return;
    }
    show_profiles();
}

// Clears both overlays, whichever were shown, and hands the 3-D view no kite.
void TrimWindow::hide_profiles() {
    context_.plot.set_overlay(PlotPicture::OverlayKind::measured, std::nullopt);
    context_.plot.set_overlay(PlotPicture::OverlayKind::measured_right, std::nullopt);
    context_.show_kite(std::nullopt, {});
}

// Draws the profiles of the measured lines over the design's plot, as one mean or as left and
// right apart, or hides them when the box is clear. refresh ends here, so an accepted length shows
// at once.
void TrimWindow::show_profiles() {
    using Kind = PlotPicture::OverlayKind;
    if (!measured_box_->isChecked()) {
        hide_profiles();
        return;
    }
    const bool apart = side_choice_->currentIndex() == 1;
    // The 3-D view shows one kite with two like sides: the mean, or the left side.
    std::optional<DesignState> kite;
    std::string kite_name;
    auto overlay = [&](MeasuredSide side, const QString& caption) {
        // Puts the measured lengths of the chosen side, or their mean, into the design's state and
        // solves for the profile.
        MeasuredProfile profile = measured_profile(design_.state(), session_, side);
        if (!profile.solution) {
            // The empty overlay returned here also removes the one drawn before, so no outdated
            // profile stays on the plot.
            say(QStringLiteral("The %1 gives no profile: %2.").arg(caption, from(profile.failure)));
            return std::optional<PlotPicture::Overlay>();
        }
        // The right side is drawn in the plot only. If the left one fails, the right may still be
        // drawn while the 3-D view gets no kite.
        if (side != MeasuredSide::right) {
            kite = std::move(profile.design);
            // The name is the caption, followed by the session's date when it has one.
            kite_name = caption.toStdString() + (session_.date.empty() ? "" : ", " + session_.date);
        }
        return std::optional<PlotPicture::Overlay>(
            PlotPicture::Overlay{profile_segments(*profile.solution), caption});
    };
    if (apart) {
        context_.plot.set_overlay(Kind::measured,
                                  overlay(MeasuredSide::left, QStringLiteral("measured left")));
        context_.plot.set_overlay(Kind::measured_right,
                                  overlay(MeasuredSide::right, QStringLiteral("measured right")));
    } else {
        context_.plot.set_overlay(Kind::measured,
                                  overlay(MeasuredSide::mean, QStringLiteral("measured (mean)")));
        // Removes the right-hand profile that may remain from showing the sides apart.
        context_.plot.set_overlay(Kind::measured_right, std::nullopt);
    }
    // Comes after the overlays, since building them is what fills kite and kite_name.
    context_.show_kite(kite, kite_name);
}

} // namespace dir5
