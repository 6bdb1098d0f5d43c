// The cut list window: the lines to cut for the design, following it live.
#pragma once

#include <array>
#include <functional>

#include <QDialog>

#include "model/cut_list.h"
#include "ui/workshop/cut_list_settings.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

namespace dir5 {

class Design;

// Workshop > Cut list. The allowances sit above the table as fields; each accepted entry
// goes into the design's cut allowances and is kept in the settings, an entry that is not a
// length is refused in words beside the fields and changes nothing. While a line does not fit,
// a red banner at the top names every such line, and its row is red. The table shows what
// cut_list_table writes, row for row, so that Copy gives the same shape as the table. Below the
// allowances the builder keeps the line types (an editable table: name, material, elongation at
// a load, measuring tension, colour), chooses the type of each row, and gives the line chosen in
// the table a type or a number of loops of its own.
class FrozenLineColumn;

class CutListWindow : public QDialog {
    Q_OBJECT
public:
    // `changed` runs after an accepted allowance (the window's status bar reads the shortest
    // secondary); `export_csv` saves the CSV through the window's file commands. The fields
    // and the table stay empty until show_allowances, which each opening calls.
    CutListWindow(Design& design, std::function<void()> changed, std::function<void()> export_csv,
                  QWidget* parent);
    // The fields lose their focus as the window goes, after the design may be gone: they are
    // let go of first.
    ~CutListWindow() override;

    // Fills the table from the design as it stands.
    void refresh();
    // Fills the fields from the design's allowances, and the table.
    void show_allowances();
    // The table as tab-separated text in the design's decimal notation, onto the clipboard.
    void copy();

    QTableWidget* table() const { return table_; }
    // The size the window opens at: wide enough for every column of the table as it is filled
    // now, with the bar it scrolls its rows by.
    QSize opening_size() const;

private:
    // The parts of the window, top to bottom.
    QLabel* build_banner();
    QGridLayout* build_entries();
    QGroupBox* build_line_types();
    QGridLayout* build_row_types(QGroupBox* box);
    QWidget* build_catalogue(QGroupBox* box);
    // The button that opens `catalogue`, and the type and loops of the line chosen in the list.
    QHBoxLayout* build_chosen_line(QGroupBox* box, QWidget* catalogue);
    QLabel* build_message();
    QTableWidget* build_table();
    QLabel* build_totals();
    QHBoxLayout* build_buttons(std::function<void()> export_csv);

    // The text of `entry`'s field, typed into it.
    void entered(const CutEntry& entry, QLineEdit* field);
    // Shows an accepted entry as the list holds it.
    void reshow(const CutEntry& entry, QLineEdit* field);
    void refresh_table();
    // The allowances into the design and the settings, and the window after them.
    void take(const CutAllowances& allowances);
    void refuse(const QString& why);

    // The line types: the catalogue's table and the choices of type, from the allowances.
    void show_types();
    void show_type_choices();
    void edited_type(QTableWidgetItem* item);
    void add_type();
    void remove_type();
    void chose_row_type(std::size_t which);
    // The line chosen in the table, "" for none (or a total).
    std::string selected_line() const;
    void show_selected_line();
    void chose_line_type();
    void entered_line_loops();

    Design& design_;
    std::function<void()> changed_;
    std::array<QLineEdit*, cut_list_entries.size()> fields_{}; // in the order of the entries
    std::array<QComboBox*, 4> row_types_{}; // A, B, the primaries, the secondaries
    QTableWidget* types_;
    QLabel* line_name_;
    QComboBox* line_type_;
    QLineEdit* line_loops_;
    bool showing_ = false; // while the window fills its own widgets
    QLabel* banner_;
    QLabel* message_;
    QTableWidget* table_;
    FrozenLineColumn* frozen_; // the line names over the table's first column
    QLabel* totals_;
};

} // namespace dir5
