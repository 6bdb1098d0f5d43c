// The windows the main window opens beside itself.
#include "ui/workshop/workshop_windows.h"

#include <QEvent>

#include "model/design.h"
#include "model/profile_plot.h"
#include "ui/platform/desktop.h"
#include "ui/platform/free_memory.h"
#include "ui/platform/window_place.h"
#include "ui/views/plot_view.h"

namespace dir5 {
namespace {

// The size a window was made at, which it opens at beside the main window.
QSize made_size(const QWidget& window) {
    return window.size();
}

// A closed window is filled again when it is next shown, not at every key.
template <class W> void refresh_if_shown(const QPointer<W>& window) {
    if (window != nullptr && window->isVisible()) {
        window->refresh();
    }
}

} // namespace

// How one kept window is brought up; only `make` must be given.
template <class W> struct WorkshopWindows::BringUp {
    // Makes the window on its first use; nothing when it cannot be made.
    std::function<W*()> make;
    // The size it first opens at, beside the main window; without it the desktop places it.
    std::function<QSize(const W&)> beside = {};
    // What a window already made does before it is shown again.
    std::function<void(W&)> again = {};
    // What it does before each showing, the first one too.
    std::function<void(W&)> prepare = {};
};

template <class W> W* WorkshopWindows::bring_up(QPointer<W>& kept, const BringUp<W>& how) {
    if (kept == nullptr) {
        kept = how.make();
        if (kept == nullptr) {
            return nullptr;
        }
        if (how.beside) {
            open_beside(kept, &main_, how.beside(*kept));
        }
        kept->installEventFilter(this);
    } else if (how.again) {
        how.again(*kept);
    }
    if (how.prepare) {
        how.prepare(*kept);
    }
    kept->show();
    kept->raise();
    kept->activateWindow();
    return kept;
}

bool WorkshopWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        give_back_free_memory();
    }
    return QObject::eventFilter(watched, event);
}

WorkshopWindows::WorkshopWindows(QWidget& main, Design& design, Desktop& desktop,
                                 FileDialog& dialog, PlotView& plot, WorkshopCommands commands)
    : main_(main), design_(design), desktop_(desktop), dialog_(dialog), plot_(plot),
      commands_(std::move(commands)) {}

CutListWindow* WorkshopWindows::show_cut_list() {
    auto make = [this] {
        auto* window = new CutListWindow(
            design_, commands_.allowances_changed,
            [this] { commands_.export_row(exporter(ExporterId::cut_list)); }, &main_);
        // Filled before it is placed, so that it opens as wide as its table.
        window->show_allowances();
        return window;
    };
    return bring_up(cut_list_, {.make = make,
                                .beside = &CutListWindow::opening_size,
                                .prepare = &CutListWindow::show_allowances});
}

SizeFamilyWindow* WorkshopWindows::show_size_family() {
    auto make = [this] {
        auto* window = new SizeFamilyWindow(design_, &main_);
        // Its printed pages as the File menu makes them: the sheet names the design's file.
        window->set_write_options(commands_.write_options);
        return window;
    };
    return bring_up(size_family_, {.make = make});
}

PatternWindow* WorkshopWindows::show_sail_pattern() {
    auto make = [this] {
        return new PatternWindow(design_, commands_.export_row, commands_.export_pattern_pdf,
                                 &main_);
    };
    return bring_up(pattern_, {.make = make, .prepare = &PatternWindow::show_allowances});
}

TrimWindow* WorkshopWindows::show_trim_session() {
    // The measured kite is the 3-D view's second kite while its profile is shown.
    auto show_kite = [this](const std::optional<DesignState>& kite, const std::string& name) {
        if (kite) {
            set_second_kite(SecondKite{SecondKiteRole::measured, *kite, false, name});
        } else {
            clear_second_kite(SecondKiteRole::measured);
        }
    };
    auto make = [this, show_kite] {
        return new TrimWindow(design_,
                              TrimContext{.desktop = desktop_,
                                          .dialog = dialog_,
                                          .dimension_file = commands_.design_file,
                                          .plot = plot_,
                                          .show_kite = show_kite},
                              &main_);
    };
    // The design and the sessions beside its file may have changed while it was closed.
    auto again = [](TrimWindow& window) {
        window.refresh();
        window.refresh_sessions();
    };
    return bring_up(trim_, {.make = make, .beside = made_size, .again = again});
}

ComparisonWindow* WorkshopWindows::compare_with(const DesignState& other, const QString& name) {
    auto make = [&] {
        auto* window =
            new ComparisonWindow(design_, other, name, commands_.export_comparison, &main_);
        // Closed, the comparison leaves the plot and the 3-D view to this design alone.
        connect(window, &QDialog::finished, this, [this] {
            plot_.set_overlay(std::nullopt);
            clear_second_kite(SecondKiteRole::compared);
        });
        // Swapped, the 3-D view draws the file's kite solid and this design as the ghost.
        connect(window, &ComparisonWindow::sides_swapped, this, [this] { show_compared_kite(); });
        return window;
    };
    auto again = [&](ComparisonWindow& window) { window.compare_with(other, name); };
    // The other design's profiles dashed over the plot, its kite in the 3-D view.
    auto prepare = [&](ComparisonWindow&) {
        plot_.set_overlay(PlotPicture::Overlay{profile_segments(other.solution), name});
        show_compared_kite();
    };
    return bring_up(comparison_, {.make = make, .again = again, .prepare = prepare});
}

HelpWindow* WorkshopWindows::show_help(const QString& guide) {
    auto make = [&] { return new HelpWindow(guide, desktop_, &main_); };
    return bring_up(help_, {.make = make, .beside = made_size});
}

DesignView* WorkshopWindows::show_3d_view() {
    auto make = [this]() -> DesignView* {
        DesignView* view = make_kite_view(design_, &main_);
        if (view == nullptr) {
            desktop_.tell(&main_, QStringLiteral("The 3-D view cannot be opened here."));
            return nullptr;
        }
        // The view follows the design from now on; closed, it is only hidden, and shown again
        // here.
        design_.set_scene_listener([kept = QPointer<DesignView>(view)] {
            if (kept != nullptr) {
                kept->design_changed();
            }
        });
        if (second_kite_) {
            view->set_second_kite(second_kite_);
        }
        return view;
    };
    return bring_up(view_, {.make = make, .beside = made_size});
}

void WorkshopWindows::refresh_open() {
    refresh_if_shown(cut_list_);
    refresh_if_shown(comparison_);
    refresh_if_shown(pattern_);
    // The trim table holds the design's lines, and the measured profile is solved from them.
    refresh_if_shown(trim_);
}

void WorkshopWindows::unit_changed() {
    if (pattern_ != nullptr) {
        pattern_->refresh();
    }
}

void WorkshopWindows::show_compared_kite() {
    set_second_kite(SecondKite{SecondKiteRole::compared, comparison_->other(),
                               comparison_->is_swapped(), comparison_->file_name().toStdString()});
}

void WorkshopWindows::set_second_kite(std::optional<SecondKite> kite) {
    second_kite_ = std::move(kite);
    if (view_ != nullptr) {
        view_->set_second_kite(second_kite_);
    }
}

void WorkshopWindows::clear_second_kite(SecondKiteRole role) {
    if (second_kite_ && second_kite_->role == role) {
        set_second_kite(std::nullopt);
    }
}

} // namespace dir5
