// The comparison window.
#include "ui/workshop/comparison_window.h"

#include <variant>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "files/compared_file.h"
#include "model/arithmetic_failure.h"
#include "model/cut_list.h"
#include "model/design.h"
#include "model/design_comparison.h"
#include "ui/window/file_commands.h"
#include "ui/window/shown_decimal.h"

namespace dir5 {

// Fills a table with the differences between the live design and a copy of the design from a file.
// The tolerance field, the swap button and compare_with each change one part of the window's state
// and then call refresh, which takes its rows from comparison(). The CSV export calls the same
// method, so table and export use the same sides and tolerance. The live design is held by
// reference and read anew at each call, so it must outlive the window.
ComparisonWindow::ComparisonWindow(Design& design, const DesignState& other,
                                   const QString& file_name,
                                   std::function<void(const std::string&)> export_csv,
                                   QWidget* parent)
    : QDialog(parent), design_(design), other_(other), file_name_(file_name),
      export_csv_(std::move(export_csv)) {
    setObjectName(QStringLiteral("comparison"));
    setWindowTitle(QStringLiteral("Compare designs"));
    auto* layout = new QVBoxLayout(this);
    sides_ = new QLabel(this);
    sides_->setObjectName(QStringLiteral("sides"));
    layout->addWidget(sides_);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Tolerance (cm):"), this);
    tolerance_ = new QLineEdit(this);
    tolerance_->setObjectName(QStringLiteral("tolerance"));
    // The field starts from a default Decimal, as tolerance_value_ does, so text and value agree
    // before the first entry.
    tolerance_->setText(shown_decimal(Decimal(), design_.separator()));
    label->setBuddy(tolerance_);
    row->addWidget(label);
    row->addWidget(tolerance_);
    swap_button_ = new QPushButton(QStringLiteral("&Swap"), this);
    swap_button_->setObjectName(QStringLiteral("swap"));
    export_button_ = new QPushButton(QStringLiteral("&Export CSV\u2026"), this);
    export_button_->setObjectName(QStringLiteral("export_csv"));
    row->addWidget(swap_button_);
    row->addWidget(export_button_);
    row->addStretch();
    layout->addLayout(row);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    layout->addWidget(message_);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("comparison_table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    layout->addWidget(table_);
    resize(760, 640);

    // editingFinished comes on Return or loss of focus, not on each key, so a half-typed number is
    // not refused.
    connect(tolerance_, &QLineEdit::editingFinished, this, &ComparisonWindow::tolerance_entered);
    connect(swap_button_, &QPushButton::clicked, this, &ComparisonWindow::swap);
    connect(export_button_, &QPushButton::clicked, this,
            [this] { export_csv_(comparison_csv(comparison())); });
    refresh();
}

ComparisonWindow::~ComparisonWindow() {
    // The null signal and slot stand for all of them. This body runs before the base class deletes
    // the children, so the field still exists here.
    disconnect(tolerance_, nullptr, this, nullptr);
}

QColor ComparisonWindow::over_tolerance_colour() {
    return QColor(255, 196, 196);
}

void ComparisonWindow::compare_with(const DesignState& other, const QString& file_name) {
    other_ = other;
    file_name_ = file_name;
    refresh();
}

DesignComparison ComparisonWindow::comparison() const {
    const DesignComparison mine = compare_designs(design_.state(), other_, tolerance_value_);
    return swapped_ ? swapped(mine, tolerance_value_) : mine;
}

// The signal goes out after the refresh, so a listener that reads the table finds the new sides.
void ComparisonWindow::swap() {
    swapped_ = !swapped_;
    refresh();
    emit sides_swapped();
}

// A tolerance is a length as the cut list takes one: an entry that is none is said in words
// and changes nothing.
void ComparisonWindow::tolerance_entered() {
    const auto value = parse_compare_tolerance(tolerance_->text().toStdString());
    if (const std::string* refusal = std::get_if<std::string>(&value)) {
        message_->setText(sentence(*refusal) + QLatin1Char('.'));
        // The refused text stays in the field, while the table and the export go on with the last
        // accepted tolerance.
        return;
    }
    // Cleared before the refresh, so that a failure message set there is not wiped.
    message_->clear();
    tolerance_value_ = std::get<Decimal>(value);
    refresh();
}

void ComparisonWindow::refresh() {
    const QString here = QStringLiteral("this design");
    const QString there = file_name_;
    sides_->setText(swapped_ ? QStringLiteral("%1 beside this design").arg(there)
                             : QStringLiteral("This design beside %1").arg(there));
    DesignComparison shown;
    try {
        shown = comparison();
    } catch (const ArithmeticFailure& failure) {
        message_->setText(QStringLiteral("The designs cannot be compared: %1")
                              .arg(QString::fromStdString(failure.what())));
        return;
    }
    // Row 0 holds the titles. Row r therefore belongs to shown.rows[r - 1] and lands in table row
    // r - 1: 41 rows of text give 40 in the table.
    const auto rows = comparison_table(shown, design_.separator(), true);
    // clear() deletes the old items and headers but keeps the dimensions, which are set next.
    table_->clear();
    table_->setRowCount(static_cast<int>(rows.size()) - 1);
    table_->setColumnCount(static_cast<int>(comparison_columns));
    QStringList header;
    for (const std::string& title : rows[0]) {
        header << QString::fromStdString(title);
    }
    // Columns 1 and 2 hold the two designs' values, so their titles give way to the names of the
    // sides, in the order shown.
    header[1] = swapped_ ? there : here;
    header[2] = swapped_ ? here : there;
    table_->setHorizontalHeaderLabels(header);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const bool over = shown.rows[r - 1].over_tolerance;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            if (c > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (over) {
                item->setBackground(over_tolerance_colour());
            }
            // The table takes ownership of the item.
            table_->setItem(static_cast<int>(r - 1), static_cast<int>(c), item);
        }
    }
    table_->resizeColumnsToContents();
}

} // namespace dir5
