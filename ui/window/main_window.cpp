// The main window: the layout of its areas, its menus and the commands behind them.
#include "ui/window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include "exporters/exporter_table.h"
#include "model/design.h"
#include "model/design_history.h"
#include "model/profile_plot.h"
#include "ui/platform/desktop.h"
#include "ui/platform/window_place.h"
#include "ui/views/planform_view.h"
#include "ui/views/plot_view.h"
#include "ui/window/about_box.h"
#include "ui/window/bridle_panel.h"
#include "ui/window/control_factory.h"
#include "ui/window/control_mirror.h"
#include "ui/window/eliding_label.h"
#include "ui/window/fit_presenter.h"
#include "ui/window/frame_cache_style.h"
#include "ui/window/kite_icon.h"
#include "ui/window/numeric_field.h"
#include "ui/window/panel_look.h"
#include "ui/window/planform_panel.h"
#include "ui/workshop/cut_list_settings.h"
#include "ui/workshop/page_painter.h"
#include "ui/workshop/pattern_painting.h"
#include "ui/workshop/pattern_window.h"
#include "ui/workshop/trim_window.h"
#include "ui/workshop/workshop_sheet.h"
#include "ui/workshop/workshop_windows.h"

namespace dir5 {
namespace {

const QColor window_grey(224, 224, 224);

// The window's content in a scroll area whose natural size is the content's: the window opens
// at that size where the screen allows, and scrolls on a smaller screen or scale.
class ContentScrollArea : public QScrollArea {
public:
    explicit ContentScrollArea(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("content"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The keyboard goes to the fields inside; the area scrolls to the one it reaches.
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override {
        return widget() != nullptr ? widget()->sizeHint() : QScrollArea::sizeHint();
    }
};

} // namespace

namespace {
const QString window_caption = QStringLiteral("Vavo Vura Zuru derorur ozazozuv eriderariz");
} // namespace

MainWindow::MainWindow(char locale_separator, Desktop& desktop, QWidget* parent)
    : QMainWindow(parent), desktop_(desktop), picker_(this), dialog_(picker_) {
    setObjectName(QStringLiteral("Vesk_VAZ_calculator"));
    setWindowTitle(window_caption);
    // The style first: the menu bar asks it for its extension button's arrow when it is made.
    FrameCacheStyle::install();
    set_colour(this, QPalette::Window, window_grey);

    ContentScrollArea* scroll = new ContentScrollArea(this);
    QWidget* central = new QWidget(scroll);
    central->setObjectName(QStringLiteral("central"));
    plot_ = new PlotView(nullptr);
    build_design(locale_separator);
    build_windows();
    build_areas(central);
    scroll->setWidget(central);
    setCentralWidget(scroll);
    keep_places();
    build_menu();
    set_tab_order();
    build_status_bar();

    CutAllowances allowances = load_cut_allowances();
    allowances.sail = load_sail_allowances();
    design_->set_cut_allowances(allowances);
    // The paper and the trim bands are read when their windows and files need them; reading
    // them once here names at the start a setting of theirs that does not read.
    load_pattern_paper();
    load_trim_bands();
    show_unit();
    mirror_->set_solved([this] { show_fits(); });

    // The widgets start as the design's controls stand before the start-up.
    mirror_->all_changed();
}

void MainWindow::build_design(char locale_separator) {
    design_ = std::make_unique<Design>(*plot_, locale_separator);
    mirror_ = std::make_unique<ControlMirror>(*design_);
    design_->set_observer(mirror_.get());
    history_ = std::make_unique<DesignHistory>(*design_);
    plot_->set_click([this] { design_->click_plot(); });
    controls_ = std::make_unique<ControlFactory>(
        *design_, *mirror_,
        ControlFactory::Hooks{[this] { beep(); },
                              [this](const QString& step) {
                                  editing_ = step;
                                  show_edit_state();
                              },
                              [this](const QString& step) { record_step(step); }});
}

void MainWindow::build_windows() {
    windows_ = std::make_unique<WorkshopWindows>(
        *this, *design_, desktop_, dialog_, *plot_,
        WorkshopCommands{
            .allowances_changed = [this] { show_fits(); },
            .export_row = [this](const Exporter& row) { export_design(row); },
            .export_pattern_pdf =
                [this](Paper paper, bool single_page) { export_pattern_pdf(paper, single_page); },
            .export_comparison =
                [this](const std::string& csv) {
                    save_text_command(file_context(), QStringLiteral("Export the comparison"),
                                      QStringLiteral("All Files (*.*)|*.*|CSV files (*.csv)|*.csv"),
                                      [csv] { return csv; });
                },
            .design_file = [this] { return design_file_; },
            .write_options = [this] { return write_options(); },
        });
}

void MainWindow::build_areas(QWidget* central) {
    bridle_ = std::make_unique<BridlePanel>(*controls_, this);
    SquareFrame* plot_frame = new SquareFrame(plot_, central);
    controls_->add_check(CheckId::show_lines, plot_->show_lines());

    QHBoxLayout* top = new QHBoxLayout;
    top->addWidget(bridle_->A_column(), 0, Qt::AlignTop);
    top->addWidget(bridle_->B_column(), 0, Qt::AlignTop);
    top->addWidget(bridle_->bridling_box(), 0, Qt::AlignTop);
    top->addWidget(plot_frame, 1);
    QVBoxLayout* all = new QVBoxLayout(central);
    all->setContentsMargins(8, 6, 8, 8);
    all->setSpacing(6);
    // A taller window gives most of its height to the plot and the rest to the drawing.
    all->addLayout(top, 2);
    planform_ = build_planform_panel(*controls_, this);
    all->addWidget(planform_, 1);
}

void MainWindow::build_status_bar() {
    fits_ = std::make_unique<FitPresenter>(*design_, *mirror_, this);
    statusBar()->addPermanentWidget(fits_->status(), 1);
    // The words about the settings (the file not read, not saved, or a setting in it not used)
    // stand at the status bar's left for the rest of the run, the first first, each once; the
    // whole of them, one a line, is in the tip.
    auto* settings_status = new ElidingLabel(this);
    settings_status->setObjectName(QStringLiteral("settings_status"));
    settings_status->hide();
    statusBar()->addWidget(settings_status, 1);
    set_settings_teller([label = QPointer<QLabel>(settings_status),
                         words = QStringList()](const QString& text) mutable {
        if (label == nullptr) {
            return false;
        }
        words.append(text);
        label->setText(words.join(QStringLiteral(" \u00b7 ")));
        label->setToolTip(words.join(u'\n'));
        label->setAccessibleDescription(words.join(u'\n'));
        label->show();
        return true;
    });
}

MainWindow::~MainWindow() {
    // Hidden first, while the design is still there for the focus change that hiding brings.
    hide();
    design_->set_observer(nullptr);
    if (about_ != nullptr) {
        delete about_.data();
    }
}

void MainWindow::beep() {
    desktop_.beep();
}

void MainWindow::build_menu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File"));
    auto item = [this](QMenu* menu, const char* name, const char* caption, QKeySequence keys,
                       void (MainWindow::*command)()) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(latin(name));
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
        }
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    item(file, "import", "&Import\u2026", QKeySequence(Qt::CTRL | Qt::Key_I),
         &MainWindow::import_file);
    item(file, "compare", "&Compare with\u2026", QKeySequence(), &MainWindow::compare_with_file);
    // One item per row of the exporter table, in its order.
    for (const Exporter& exporter : exporters()) {
        QAction* action = file->addAction(QString::fromUtf8(exporter.caption));
        action->setObjectName(latin(exporter.menu_name));
        action->setShortcut(QKeySequence(latin(exporter.shortcut), QKeySequence::PortableText));
        connect(action, &QAction::triggered, this, [this, &exporter] { export_design(exporter); });
    }
    item(file, "print", "&Print\u2026", QKeySequence(Qt::CTRL | Qt::Key_P), &MainWindow::print);
    file->addSeparator();
    recent_ = file->addMenu(QStringLiteral("Recent dimension &files"));
    recent_->setObjectName(QStringLiteral("recent_files"));
    recent_->menuAction()->setObjectName(QStringLiteral("recent_files_menu"));
    fill_recent_menu();
    file->addSeparator();
    item(file, "quit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), &MainWindow::quit);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit"));
    undo_ = item(edit, "undo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), &MainWindow::undo);
    redo_ = item(edit, "redo", "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                 &MainWindow::redo);
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    show_edit_state();

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View"));
    item(view, "view_3d", "&3-D view", QKeySequence(Qt::CTRL | Qt::Key_3),
         &MainWindow::show_3d_view);

    QMenu* workshop = menuBar()->addMenu(QStringLiteral("&Workshop"));
    workshop->setObjectName(QStringLiteral("Workshop"));
    item(workshop, "cut_list", "&Cut list", QKeySequence(Qt::CTRL | Qt::Key_L),
         &MainWindow::show_cut_list);
    item(workshop, "size_family_menu", "Size &family\u2026", QKeySequence(),
         &MainWindow::show_size_family);
    item(workshop, "sail_pattern", "Sail &pattern\u2026",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &MainWindow::show_sail_pattern);
    item(workshop, "trim_session", "&Trim session\u2026", QKeySequence(),
         &MainWindow::show_trim_session);
    // The unit the cut list, the sheet and the pattern's files give their lengths in: one of
    // three, kept in the settings.
    QMenu* units = workshop->addMenu(QStringLiteral("&Units"));
    units->setObjectName(QStringLiteral("units"));
    units->menuAction()->setObjectName(QStringLiteral("units_menu"));
    units_ = new QActionGroup(this);
    for (WorkshopUnit unit : workshop_units()) {
        const char* caption = unit == WorkshopUnit::cm   ? "&Centimetres (cm)"
                              : unit == WorkshopUnit::mm ? "&Millimetres (mm)"
                                                         : "&Inches (in)";
        QAction* action = units->addAction(QString::fromLatin1(caption));
        action->setObjectName(QStringLiteral("units_") + QLatin1String(unit_name(unit)));
        action->setCheckable(true);
        units_->addAction(action);
        connect(action, &QAction::triggered, this, [this, unit] { choose_unit(unit); });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("help"));
    QAction* menu_help = item(help, "menu_help", "&Help", QKeySequence(Qt::CTRL | Qt::Key_H),
                              &MainWindow::show_help);
    menu_help->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_H), QKeySequence(Qt::Key_F1)});
    item(help, "about", "about", QKeySequence(), &MainWindow::show_about);
}

void MainWindow::record_step(const QString& name) {
    history_->record(name.toStdString());
    show_edit_state();
}

void MainWindow::finish_edit() {
    if (history_->open()) {
        record_step(editing_.isEmpty() ? QStringLiteral("edit") : editing_);
    }
}

void MainWindow::show_edit_state() {
    if (undo_ == nullptr) {
        return;
    }
    auto caption = [](const char* verb, const std::string& step) {
        QString text = QString::fromLatin1(verb);
        if (!step.empty()) {
            text += u' ' + QString::fromStdString(step).replace(u'&', QStringLiteral("&&"));
        }
        return text;
    };
    // An edit still open is a step that undo can take back and that no redo may follow.
    const bool open = history_->open();
    undo_->setText(caption("&Undo", history_->undo_name()));
    undo_->setEnabled(history_->can_undo() || open);
    redo_->setText(caption("&Redo", history_->redo_name()));
    redo_->setEnabled(history_->can_redo() && !open);
    // The desktop shows the modified mark in place of "[*]", a space after the last word; a
    // title that is not modified has neither.
    // Each setting of the mark tells the display server the title again, so it is set only
    // when it changes, not at every key.
    const bool modified = history_->modified();
    if (modified == isWindowModified()) {
        return;
    }
    if (modified) {
        setWindowTitle(window_caption + QStringLiteral(" [*]"));
        setWindowModified(true);
    } else {
        setWindowModified(false);
        setWindowTitle(window_caption);
    }
}

void MainWindow::undo() {
    finish_edit();
    history_->undo();
    show_edit_state();
}

void MainWindow::redo() {
    finish_edit();
    history_->redo();
    show_edit_state();
}

void MainWindow::fill_recent_menu() {
    recent_->clear();
    const QStringList files = places_.recent_files();
    for (qsizetype k = 0; k < files.size(); ++k) {
        const QString path = files[k];
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(u'&', QStringLiteral("&&"));
        QAction* action = recent_->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(shown));
        connect(action, &QAction::triggered, this, [this, path] { open_recent(path); });
    }
    recent_->setEnabled(!files.isEmpty());
}

void MainWindow::remember_folder() {
    const QString folder = dialog_.folder();
    if (!folder.isEmpty()) {
        places_.set_folder(folder);
    }
}

void MainWindow::file_read_or_written(const QString& path) {
    design_file_ = path;
    history_->mark_saved();
    places_.add_recent_file(QFileInfo(path).absoluteFilePath());
    fill_recent_menu();
    show_edit_state();
}

void MainWindow::open_recent(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        places_.remove_recent_file(path);
        fill_recent_menu();
        // What stands there now, when something does: a FIFO or a device is no file to read.
        const std::optional<QString> what = not_a_regular_file(path);
        desktop_.show_message(
            this, (what ? QStringLiteral("The dimension file %1 is now %2, not a regular file; it "
                                         "was taken off the recent files.")
                              .arg(shown_file_name(path), *what)
                        : QStringLiteral("The dimension file %1 no longer exists; it was taken "
                                         "off the recent files.")
                              .arg(shown_file_name(path))));
        return;
    }
    import_file(path);
}

void MainWindow::keep_places() {
    // Nothing moves when the mode switches or the brakes change: a control that the design
    // hides keeps its room, and the column headings are as wide as their widest caption.
    for (int k = 0; k < field_count; ++k) {
        if (QWidget* w = mirror_->field(static_cast<FieldId>(k))) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
    }
    for (int k = 0; k < label_count; ++k) {
        QLabel* label = mirror_->label(static_cast<LabelId>(k));
        QSizePolicy policy = label->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
    }
    for (LabelId heading : {LabelId::Label3_0, LabelId::Label3_1}) {
        QLabel* label = mirror_->label(heading);
        int widest = 0;
        for (const char* caption : {standard_length_heading, secondary_length_heading}) {
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(latin(caption)));
        }
        label->setMinimumWidth(widest + 2);
    }
}

void MainWindow::fit_to_screen() {
    // The natural size, or the screen's room less the window's frame when that is smaller;
    // the content scrolls inside.
    QSize size = sizeHint();
    if (const QScreen* s = screen()) {
        const QSize room = s->availableGeometry().size() - QSize(16, 48);
        size = size.boundedTo(room);
    }
    resize(size);
}

void MainWindow::set_tab_order() {
    // Down the A column, down the B column, through the bridling box and the plot, then the
    // dimensions.
    std::vector<QWidget*> order;
    for (int i = 0; i < 12; ++i) {
        order.push_back(mirror_->field(A_length_id(i)));
    }
    for (int i = 0; i < 12; ++i) {
        order.push_back(mirror_->check(Check_brake_A_id(i)));
    }
    for (int j = 0; j < 6; ++j) {
        order.push_back(mirror_->field(B_length_id(j)));
    }
    for (int j = 0; j < 6; ++j) {
        order.push_back(mirror_->check(Check_brake_B_id(j)));
    }
    order.push_back(bridle_->option(0));
    order.push_back(bridle_->option(1));
    order.push_back(mirror_->field(FieldId::A_pri));
    order.push_back(mirror_->field(FieldId::B_pri));
    order.push_back(mirror_->field(FieldId::handle0));
    order.push_back(mirror_->check(CheckId::Check_show_A));
    order.push_back(mirror_->check(CheckId::Check_show_B));
    order.push_back(plot_->show_lines());
    order.push_back(plot_);
    order.push_back(mirror_->field(FieldId::A));
    for (size_t k = 1; k < order.size(); ++k) {
        setTabOrder(order[k - 1], order[k]);
    }
    // The derived fields only show values; the keyboard passes them by.
    for (int k = 0; k < field_count; ++k) {
        QLineEdit* f = mirror_->field(static_cast<FieldId>(k));
        if (f != nullptr && qobject_cast<NumericField*>(f) == nullptr) {
            f->setFocusPolicy(Qt::NoFocus);
        }
    }
}

void MainWindow::load(const QString& program_folder) {
    help_file_ = find_user_guide(program_folder);
    design_->load();
    history_->start();
    show_edit_state();
    dialog_.set_folder(places_.folder());
    const QByteArray geometry = places_.window_geometry();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        fit_to_screen();
    }
}

// A window event never solves: what the window shows is what the last step of the user left,
// solved and drawn at its end, and Qt paints it again from the plot's kept drawing.
bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::Show && !watching_window_ && windowHandle() != nullptr) {
        // The first frame on the screen reaches the QWindow as an expose event.
        windowHandle()->installEventFilter(this);
        watching_window_ = true;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed() && !icon_made_) {
        icon_made_ = true;
        // The icon is painted in five sizes, which the first frame does not need: it is made
        // once that frame is on the screen (Qt paints an exposed window inside the expose
        // event, before this queued call runs).
        QTimer::singleShot(0, this, [this] { setWindowIcon(kite_icon()); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    finish_edit();
    if (history_->modified()) {
        const int answer = desktop_.ask(
            this, QStringLiteral("Export the design before quitting?"),
            {QStringLiteral("Export"), QStringLiteral("Discard"), QStringLiteral("Cancel")});
        if (answer == 2 || (answer == 0 && !export_dimension_file())) {
            event->ignore();
            return;
        }
    }
    places_.set_window_geometry(saveGeometry());
    // The window and an open About box end at once.
    if (about_ != nullptr) {
        // Nothing to hand the keyboard back to: the window goes with the box.
        disconnect(about_, &QDialog::finished, this, nullptr);
        about_->close();
    }
    event->accept();
    QApplication::quit();
}

void MainWindow::quit() {
    close();
}

FileCommandContext MainWindow::file_context() {
    return FileCommandContext{*design_, dialog_, desktop_, this};
}

void MainWindow::import_file() {
    finish_edit();
    std::optional<QString> path = import_command(file_context());
    remember_folder();
    // An import that stopped inside the file put the design back: no step, nothing new.
    record_step(QStringLiteral("import"));
    if (path) {
        file_read_or_written(*path);
    }
}

void MainWindow::import_file(const QString& path) {
    finish_edit();
    dialog_.remember(path);
    const bool complete = import_path(file_context(), path);
    record_step(QStringLiteral("import"));
    if (complete) {
        file_read_or_written(path);
    }
}

bool MainWindow::export_design(const Exporter& exporter) {
    return export_design(exporter, write_options());
}

bool MainWindow::export_design(const Exporter& exporter, const WriteOptions& write) {
    finish_edit();
    std::optional<QString> path = export_command(file_context(), exporter, write);
    remember_folder();
    // Only a dimension file can be read back: it is the saved design and a recent file.
    if (path && exporter.id == ExporterId::dimension_file) {
        file_read_or_written(*path);
    }
    return path.has_value();
}

WriteOptions MainWindow::write_options() const {
    return WriteOptions{.paper = load_pattern_paper(),
                        .design_file = design_file_.isEmpty() ? std::string()
                                                              : local_path(design_file_).string(),
                        .pages = paint_page};
}

bool MainWindow::export_dimension_file() {
    return export_design(exporter(ExporterId::dimension_file));
}

void MainWindow::show_3d_view() {
    windows_->show_3d_view();
}

void MainWindow::show_help() {
    // The guide opens in a window of the program's own, which needs no viewer of the
    // desktop's; the design is not touched.
    if (!QFileInfo(help_file_).isFile()) {
        desktop_.tell(
            this, QStringLiteral("The user guide %1 is missing.").arg(shown_file_name(help_file_)));
        return;
    }
    windows_->show_help(help_file_);
}

void MainWindow::show_about() {
    if (about_ != nullptr) {
        return;
    }
    // The main window stays disabled while the box is open, however the box is closed; then
    // the keyboard goes back to the control the user left for the box.
    QPointer<QWidget> left = QApplication::focusWidget();
    setEnabled(false);
    about_ = new AboutBox(desktop_, this);
    connect(about_, &QDialog::finished, this, [this, left] {
        setEnabled(true);
        activateWindow();
        if (left != nullptr && left->window() == this && left->isEnabled() && left->isVisible()) {
            left->setFocus(Qt::ActiveWindowFocusReason);
        }
    });
    connect(about_, &QObject::destroyed, this, [this] { setEnabled(true); });
    // A window of its own that the desktop keeps over the main window and out of the task
    // bar.
    about_->winId();
    if (windowHandle() != nullptr && about_->windowHandle() != nullptr) {
        about_->windowHandle()->setTransientParent(windowHandle());
    }
    about_->adjustSize();
    open_beside(about_, this, about_->size());
    about_->show();
}

QLabel* MainWindow::fit_status() const {
    return fits_->status();
}

void MainWindow::show_fits() {
    fits_->show();
    windows_->refresh_open();
}

void MainWindow::compare_with_file() {
    if (std::optional<ComparedDesign> other = compare_command(file_context())) {
        compare_with(other->state, other->path);
    }
}

void MainWindow::compare_with(const DesignState& other, const QString& path) {
    windows_->compare_with(other, QFileInfo(path).fileName());
}

void MainWindow::show_size_family() {
    windows_->show_size_family();
}

void MainWindow::show_cut_list() {
    windows_->show_cut_list();
}

QString MainWindow::sheet_file_name() const {
    // The dimension file the design was last read from or saved to, whatever other files
    // (a scene, a cut list, the sheet itself) were chosen since.
    return design_file_.isEmpty() ? QString() : QFileInfo(design_file_).fileName();
}

void MainWindow::print() {
    finish_edit();
    if (std::optional<std::string> why =
            print_sheet(this, design_->state(), *planform_view(),
                        SheetInfo{sheet_file_name(), QDate::currentDate()})) {
        desktop_.show_message(this, sentence(*why));
    }
}

void MainWindow::choose_unit(WorkshopUnit unit) {
    CutAllowances allowances = design_->state().cut_allowances;
    allowances.unit = unit;
    design_->set_cut_allowances(allowances);
    save_cut_allowances(allowances);
    show_unit();
    // An open cut list and pattern window show their lengths in the new unit at once.
    show_fits();
    windows_->unit_changed();
}

void MainWindow::show_unit() {
    const std::size_t chosen = static_cast<std::size_t>(design_->state().cut_allowances.unit);
    units_->actions().at(static_cast<qsizetype>(chosen))->setChecked(true);
}

void MainWindow::show_sail_pattern() {
    finish_edit();
    windows_->show_sail_pattern();
}

void MainWindow::show_trim_session() {
    finish_edit();
    windows_->show_trim_session();
}

void MainWindow::export_pattern_pdf(Paper paper, bool single_page) {
    WriteOptions write = write_options();
    write.paper = paper;
    write.single_page = single_page;
    export_design(exporter(ExporterId::pattern_pdf), write);
}

} // namespace dir5
