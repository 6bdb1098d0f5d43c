// The windows the main window opens beside itself, each made on first use and kept.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include "exporters/exporter_table.h"
#include "scene/second_kite.h"
#include "ui/platform/help_window.h"
#include "ui/window/design_view.h"
#include "ui/workshop/comparison_window.h"
#include "ui/workshop/cut_list_window.h"
#include "ui/workshop/pattern_window.h"
#include "ui/workshop/size_family_window.h"
#include "ui/workshop/trim_window.h"

namespace dir5 {

class Design;
class Desktop;
class FileDialog;
class PlotView;

// What the windows ask of the main window's commands.
struct WorkshopCommands {
    // An allowance of the cut list was accepted: the status bar's fits and the open windows
    // follow.
    std::function<void()> allowances_changed;
    // Saves the design through a row of the exporter table (the cut list's CSV, the pattern's
    // files).
    std::function<void(const Exporter&)> export_row;
    // The printed pattern, on this paper, on one page or on sheets.
    std::function<void(Paper, bool)> export_pattern_pdf;
    // Saves the comparison's CSV through the save dialog.
    std::function<void(const std::string& csv)> export_comparison;
    // The dimension file the design was last read from or saved to, empty for none.
    std::function<QString()> design_file;
    // What the size family's printed pages need, asked for at each Write.
    std::function<WriteOptions()> write_options;
};

// Keeps the workshop windows (the cut list, the size family, the sail pattern, the trim
// session, the comparison), the user guide and the 3-D view. Each show_… brings its window
// up: made on first use, as a child of the main window and, where it was made to open there,
// beside it within the screen; then shown, raised and activated. A closed window is hidden,
// not destroyed (the guide excepted), and comes back as it was left. The keeper also holds the
// second kite the 3-D view shows, which the comparison and the trim session give it.
class WorkshopWindows : public QObject {
public:
    // The windows open over `main`; the trim session and the comparison draw into `plot`.
    WorkshopWindows(QWidget& main, Design& design, Desktop& desktop, FileDialog& dialog,
                    PlotView& plot, WorkshopCommands commands);

    // The lines to cut, their allowances filled from the design each time.
    CutListWindow* show_cut_list();
    SizeFamilyWindow* show_size_family();
    // The pattern's preview, its allowances filled from the design each time.
    PatternWindow* show_sail_pattern();
    // The trim session, its table and list of sessions filled again when it comes back.
    TrimWindow* show_trim_session();
    // The comparison with `other`, the design of the file `name` (in place of the one compared
    // before), whose profiles are drawn dashed over the plot and whose kite is the 3-D view's
    // second while the window is open.
    ComparisonWindow* compare_with(const DesignState& other, const QString& name);
    // The user guide `guide`, which the window reads when it is made.
    HelpWindow* show_help(const QString& guide);
    // The 3-D view, which follows the design once made; nothing, and the user told so, where
    // it cannot be made.
    DesignView* show_3d_view();

    // After each run of the solver: the open windows show the design as it now stands. A
    // closed one is filled again when it is next shown, not at every key.
    void refresh_open();
    // The workshop's unit changed: the pattern window's lengths follow, open or closed.
    void unit_changed();

    // A second kite in the 3-D view, drawn as a ghost over the design (now, or when the view is
    // first opened); it replaces the one shown. Clearing takes it away only when it is of
    // `role`: a window closing removes its own kite and no other's.
    void set_second_kite(std::optional<SecondKite> kite);
    void clear_second_kite(SecondKiteRole role);

    // The windows as kept: nothing before the first use (and for the guide, once closed).
    CutListWindow* cut_list() const { return cut_list_; }
    SizeFamilyWindow* size_family() const { return size_family_; }
    PatternWindow* pattern() const { return pattern_; }
    TrimWindow* trim() const { return trim_; }
    ComparisonWindow* comparison() const { return comparison_; }
    HelpWindow* help() const { return help_; }
    DesignView* view() const { return view_; }

protected:
    // A workshop window closing hands the memory it took back to the system.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class W> struct BringUp;
    template <class W> W* bring_up(QPointer<W>& kept, const BringUp<W>& how);
    // The comparison's other kite as the 3-D view's ghost, or its solid kite once swapped.
    void show_compared_kite();

    QWidget& main_;
    Design& design_;
    Desktop& desktop_;
    FileDialog& dialog_;
    PlotView& plot_;
    WorkshopCommands commands_;

    QPointer<CutListWindow> cut_list_;
    QPointer<SizeFamilyWindow> size_family_;
    QPointer<PatternWindow> pattern_;
    QPointer<TrimWindow> trim_;
    QPointer<ComparisonWindow> comparison_;
    QPointer<HelpWindow> help_;
    QPointer<DesignView> view_;
    std::optional<SecondKite> second_kite_;
};

} // namespace dir5
