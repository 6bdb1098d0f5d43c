// The comparison window: the design beside the one of a dimension file, following it live.
#pragma once

#include <functional>

#include <QDialog>
#include <QString>

#include "model/design_comparison.h"
#include "model/design_state.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dir5 {

class Design;

// File > Compare with… A table of every letter, spacing, surface, line with its brake flag and
// primary, this design's value beside the other's with the difference in cm and in %. A row
// whose difference is above the tolerance the builder types is coloured; where both show the
// same value the other's is left blank. Swap exchanges the two sides of the table; Export CSV
// saves the table as the batch mode's report writes it.
class ComparisonWindow : public QDialog {
    Q_OBJECT
public:
    // `other` is the design of the file `file_name`; `export_csv` saves the text it is given
    // through the window's file commands.
    ComparisonWindow(Design& design, const DesignState& other, const QString& file_name,
                     std::function<void(const std::string& csv)> export_csv, QWidget* parent);
    // The tolerance field loses the focus while the window's children are destroyed, after
    // this window has stopped being one: its signal must not reach this window's slot then.
    ~ComparisonWindow() override;

    // Another file to compare with, in place of the one shown.
    void compare_with(const DesignState& other, const QString& file_name);
    // Fills the table from the design as it stands.
    void refresh();
    void swap();
    // The sides are exchanged: the file's design is the first one.
    bool is_swapped() const { return swapped_; }
    // The design of the file compared with.
    const DesignState& other() const { return other_; }
    const QString& file_name() const { return file_name_; }
    // The comparison as the table shows it.
    DesignComparison comparison() const;

    QTableWidget* table() const { return table_; }
    QLineEdit* tolerance_field() const { return tolerance_; }
    QPushButton* swap_button() const { return swap_button_; }
    QPushButton* export_button() const { return export_button_; }
    QLabel* message() const { return message_; }

    // The colour of a row above the tolerance.
    static QColor over_tolerance_colour();

signals:
    // Swap exchanged the two sides.
    void sides_swapped();

private:
    void tolerance_entered();

    Design& design_;
    DesignState other_;
    QString file_name_;
    bool swapped_ = false;
    Decimal tolerance_value_;
    std::function<void(const std::string&)> export_csv_;
    QLabel* sides_;
    QLineEdit* tolerance_;
    QLabel* message_;
    QTableWidget* table_;
    QPushButton* swap_button_;
    QPushButton* export_button_;
};

} // namespace dir5
