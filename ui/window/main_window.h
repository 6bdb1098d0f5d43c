// The program's one window, Vesk_VAZ_calculator.
//
// How it is built: the window lays out its areas and keeps the menus, the commands behind
// them and the history of the user's steps; the WorkshopWindows keeps the windows it opens
// beside itself (the cut list, the sail pattern, the 3-D view, ...). Each area is built in a
// file of its own from the ControlFactory, which registers every control with the
// ControlMirror, hands the user's edits to the design and names each step to the history:
// the BridlePanel (the A and B columns of lengths and brakes, and the bridling box), the
// PlotView beside it, and below them the planform drawing with the dimension fields placed on
// it (build_planform_panel). The FitPresenter fills the tooltips and the status line.
//
// How an edit flows: a key typed into a numeric field first passes numeric_key_filter (a
// refused key beeps and changes nothing); the edited text goes to Design::set_text, whose
// change handling reformats it and, for A, derives the whole planform and the bridle, each
// nested setting of a field running that field's own handling; the ControlMirror notes every
// changed text, colour and state and copies it into its widget once the design's call ends,
// with the fits, tooltips and status bar after them; every recompute ends by
// drawing the profiles into the PlotView, which keeps the drawing and paints it when Qt asks.
// A length field runs Design::validate when the focus leaves it, a box or option click runs
// its handling (the mode switch solves at its end), a click on the plot recomputes. Each of
// these is one step of the user's, which solves, draws and tells the 3-D view once, at its
// end. Window events never solve: showing, restoring, uncovering or activating the window
// paints what the last step left, from the plot's kept drawing.
//
// Each step the user makes (one field's edit from entering it to leaving it, a box, the mode
// switch, an import) ends in record_step, which keeps the design as it stood before the step
// in the DesignHistory for the Edit menu's undo and redo; the title's modified mark compares
// the design with what was last imported or exported.
#pragma once

#include <memory>
#include <optional>

#include <QMainWindow>
#include <QPointer>

#include "model/controls.h"
#include "model/workshop_units.h"
#include "ui/window/about_box.h"
#include "ui/window/file_commands.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/remembered_places.h"
#include "ui/platform/user_guide.h"
#include "ui/workshop/workshop_windows.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;

namespace dir5 {

class BridlePanel;
class ControlFactory;
class ControlMirror;
class DesignView;
struct Exporter;
class Design;
class DesignHistory;
class Desktop;
class FitPresenter;
class PlanformView;
class PlotView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `locale_separator` is the decimal separator of the user's locale.
    MainWindow(char locale_separator, Desktop& desktop, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up: registers the user guide of the program in `program_folder` (beside it
    // or in the installed documentation folder), then runs the design's own start-up, which
    // fills every field.
    void load(const QString& program_folder);

    Design& design() { return *design_; }
    PlotView* plot() const { return plot_; }
    FileDialog& file_dialog() { return dialog_; }
    const QString& help_file() const { return help_file_; }
    AboutBox* about_box() const { return about_; }

    // The menu commands.
    void import_file();
    // Imports a dimension file named on the command line, as if chosen in the dialog.
    void import_file(const QString& path);
    // Saves the design through one row of the exporter table, a printed page painted on the
    // sail pattern's paper as last chosen (`write` gives another); true when it was saved.
    bool export_design(const Exporter& exporter);
    bool export_design(const Exporter& exporter, const WriteOptions& write);
    // What the files need beyond the design: the pattern's paper as last chosen, the design's
    // file for the sheet, and the painter of the printed pages.
    WriteOptions write_options() const;
    // Opens the 3-D view beside the window, or brings it to the front.
    void show_3d_view();
    void show_help();
    void show_about();
    void quit();
    void undo();
    void redo();
    // Imports one of the recent dimension files; one that no longer exists leaves the list.
    void open_recent(const QString& path);
    // File > Compare with…: the comparison window with the design of the chosen file, and
    // that design's profiles drawn dashed over the plot while the window is open.
    void compare_with_file();
    // The same with a file already chosen (`path` names it in the window and the legend).
    void compare_with(const DesignState& other, const QString& path);
    ComparisonWindow* comparison_window() const { return windows_->comparison(); }
    // Workshop > Size family…: opens the family window, or brings it to the front.
    void show_size_family();
    SizeFamilyWindow* size_family_window() const { return windows_->size_family(); }
    // Workshop > Cut list: opens the cut list window, or brings it to the front.
    void show_cut_list();
    CutListWindow* cut_list_window() const { return windows_->cut_list(); }
    // Workshop > Sail pattern: the layout's preview, its allowances and its files.
    void show_sail_pattern();
    // Workshop > Units: the unit of the cut list, the sheet and the pattern's files.
    void choose_unit(WorkshopUnit unit);
    PatternWindow* pattern_window() const { return windows_->pattern(); }
    // Workshop > Trim session…: the lines as measured after a flight, beside the design.
    void show_trim_session();
    TrimWindow* trim_window() const { return windows_->trim(); }
    // The sail's printed pattern, through the save dialog.
    void export_pattern_pdf(Paper paper, bool single_page);
    PlanformView* planform_view() const { return planform_; }
    // File > Print: the workshop sheet on a printer.
    void print();
    // The sheet's file name: the dimension file last imported or exported, if any.
    QString sheet_file_name() const;
    // The line of the status bar that tells which lines fit.
    QLabel* fit_status() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The parts of the window: the design with what mirrors it and keeps its steps, the keeper
    // of the windows it opens, the areas in `central`, the menus and the status bar.
    void build_design(char locale_separator);
    void build_windows();
    void build_areas(QWidget* central);
    void build_menu();
    void build_status_bar();
    // Ends the step the user just made, named for the history.
    void record_step(const QString& name);
    // Ends the edit of a field the user is still in, before a command takes over.
    void finish_edit();
    // The Edit menu's captions and the title's modified mark, after any change.
    void show_edit_state();
    void file_read_or_written(const QString& path);
    void remember_folder();
    void fill_recent_menu();
    // The export of the dimension file, true when the design was saved.
    bool export_dimension_file();
    void set_tab_order();
    void keep_places();
    // Sizes a window that remembers no place of its own to its content, within the screen.
    void fit_to_screen();
    void beep();
    FileCommandContext file_context();
    // After each run of the solver: the fits, and an open cut list.
    void show_fits();
    // Checks the unit of the design's cut allowances in Workshop > Units.
    void show_unit();

    Desktop& desktop_;
    QtFilePicker picker_;
    FileDialog dialog_;

    // The design, what shows it and what keeps the user's steps.
    std::unique_ptr<Design> design_;
    std::unique_ptr<ControlMirror> mirror_;
    std::unique_ptr<DesignHistory> history_;
    std::unique_ptr<ControlFactory> controls_;

    // The areas of the window.
    std::unique_ptr<BridlePanel> bridle_;
    PlotView* plot_;
    PlanformView* planform_ = nullptr;
    std::unique_ptr<FitPresenter> fits_;

    // The menus.
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QMenu* recent_ = nullptr;

    QActionGroup* units_ = nullptr; // Workshop > Units, in the order of workshop_units()

    // The windows it opens: the About box, and the keeper of the others.
    QPointer<AboutBox> about_;
    std::unique_ptr<WorkshopWindows> windows_;

    RememberedPlaces places_;
    // The step name of the field last typed into: an edit still open when a command comes.
    QString editing_;
    QString help_file_;
    // The dimension file the design was last read from or saved to, for the sheet.
    QString design_file_;
    bool watching_window_ = false;
    bool icon_made_ = false;
};

} // namespace dir5
