// The trim session window: the lines as measured after a flight, beside the design.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include <QDialog>
#include <QString>

#include "model/design_state.h"
#include "model/trim_table.h"
#include "ui/views/plot_view.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace dir5 {

class Design;
class Desktop;
class FileDialog;

// What the trim session window borrows from the main window.
struct TrimContext {
    // Gives the whole measured kite to the 3-D view (the mean of its sides, or with the sides
    // apart its left side) with the name it goes by ("measured (mean), 2026-12-20"), and
    // nothing when it is no longer shown.
    using KiteShown =
        std::function<void(const std::optional<DesignState>&, const std::string& name)>;

    // Tells, shows and asks the window's messages.
    Desktop& desktop;
    // Chooses the session file to open.
    FileDialog& dialog;
    // The dimension file the design was last read from or saved to (empty when there is
    // none): the sessions live beside it.
    std::function<QString()> dimension_file;
    // Where the measured profiles are drawn, over the design's.
    PlotPicture& plot;
    KiteShown show_kite;
};

// Workshop > Trim session… The builder measures each line on both sides of the kite and types
// the lengths into the table beside the design's; each deviation is coloured by the bands the
// builder sets (kept in the settings) and each line gets its suggestion, at the tension the
// session names. The session (its date, flight hours, note and tension with the lengths) is
// saved beside the dimension file, the first as "kite.DIR5.trim.csv", each new one as
// "kite.DIR5.trim-2.csv", "-3" and so on; the Sessions page lists them with their dates and
// hours and compares two of them line by line. "Show measured profile" solves the measured
// kite with the design's own solver and draws it over the design's profiles in the plot.
class TrimWindow : public QDialog {
    Q_OBJECT
public:
    enum Column {
        line_column,
        design_column,
        left_column,
        right_column,
        left_deviation_column,
        right_deviation_column,
        left_right_column,
        suggestion_column,
        columns
    };

    using KiteShown = TrimContext::KiteShown;
    TrimWindow(Design& design, TrimContext context, QWidget* parent);
    // The fields lose the focus while the window's children are destroyed, after this window
    // has stopped being one: their signals must not reach this window's slots then.
    ~TrimWindow() override;

    // Fills the table from the design and the session as they stand, and the measured
    // profile while it is shown.
    void refresh();
    // Fills the list of the sessions beside the dimension file.
    void refresh_sessions();

    // The commands of the buttons.
    void new_session();
    void open_session();
    void open_session(const QString& path);
    // Saves the session to its file, or to the next session file beside the dimension file;
    // true when it was saved.
    bool save_session();
    // Compares the two sessions selected in the list.
    void compare_selected();
    void show_measured_profile(bool shown);

    // The session as the window holds it (its fields included).
    const TrimSession& session() const { return session_; }
    // The file the session was read from or saved to, or empty.
    const QString& session_file() const { return file_; }

    QTableWidget* table() const { return table_; }
    QLineEdit* date_field() const { return date_; }
    QLineEdit* hours_field() const { return hours_; }
    QLineEdit* tension_field() const { return tension_; }
    QPlainTextEdit* note_field() const { return note_; }
    QLineEdit* plain_band_field() const { return plain_band_; }
    QLineEdit* yellow_band_field() const { return yellow_band_; }
    QLabel* tension_note() const { return tension_note_; }
    QLabel* message() const { return message_; }
    QCheckBox* measured_profile_box() const { return measured_box_; }
    QComboBox* measured_side_choice() const { return side_choice_; }
    QPushButton* save_button() const { return save_button_; }
    QPushButton* open_button() const { return open_button_; }
    QPushButton* new_button() const { return new_button_; }
    QTabWidget* pages() const { return pages_; }
    QTableWidget* sessions() const { return sessions_; }
    QPushButton* compare_button() const { return compare_button_; }
    QTableWidget* changes() const { return changes_; }
    QLabel* changes_title() const { return changes_title_; }

    // The background of a deviation in the yellow and in the red band; one in the plain band
    // has none.
    static QColor band_colour(TrimBand band);

private:
    // The parts of the window: the page of the session measured, with its fields, its bands,
    // the table of its lines and the row of the profile and the commands; the page of the
    // sessions beside the dimension file; what each control does.
    QWidget* build_measured_page();
    QGridLayout* build_session_fields(QWidget* page);
    QHBoxLayout* build_band_fields(QWidget* page);
    QTableWidget* build_lines_table(QWidget* page);
    QHBoxLayout* build_profile_row(QWidget* page);
    QWidget* build_sessions_page();
    void connect_commands();

    void cell_edited(QTableWidgetItem* item);
    void tension_entered();
    void band_entered();
    // Whether the session typed since the last save may be given up: asks when there is any.
    bool may_leave_session();
    // The lengths typed into the table that are no length, named for a message; empty when
    // there are none.
    QString refused_cells() const;
    void adopt(const TrimSession& session, const QString& file);
    void show_profiles();
    // The plot and the 3-D view without the measured kite.
    void hide_profiles();
    void say(const QString& text);

    Design& design_;
    TrimContext context_;

    TrimSession session_;
    TrimBands bands_;
    QString file_;
    bool changed_ = false;
    // The session's fields the builder typed into since it was opened: only those are taken
    // from their widgets on saving, so that an opened session saves back as it was read.
    bool date_edited_ = false;
    bool hours_edited_ = false;
    bool note_edited_ = false;
    // Texts typed into a cell that are no length, by line and side (left 0, right 1): kept in
    // the cell until mended, the session keeping what it had.
    std::map<std::pair<std::string, int>, QString> refused_;

    QTabWidget* pages_;
    QLineEdit* date_;
    QLineEdit* hours_;
    QLineEdit* tension_;
    QPlainTextEdit* note_;
    QLineEdit* plain_band_;
    QLineEdit* yellow_band_;
    QLabel* tension_note_;
    QLabel* message_;
    QTableWidget* table_;
    QCheckBox* measured_box_;
    QComboBox* side_choice_;
    QPushButton* new_button_;
    QPushButton* open_button_;
    QPushButton* save_button_;
    QTableWidget* sessions_;
    QPushButton* open_selected_button_;
    QPushButton* compare_button_;
    QLabel* changes_title_;
    QTableWidget* changes_;
};

// The bands as the settings keep them, and back; a setting that does not read as a length
// keeps the default.
TrimBands load_trim_bands();
void save_trim_bands(const TrimBands& bands);

} // namespace dir5
