// The sail pattern window: the layout previewed at scale, its allowances, and its exports.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QDialog>
#include <QWidget>

#include "pattern/sail_pattern.h"
#include "tiling/page_tiling.h"
#include "ui/workshop/cut_list_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dir5 {

class Design;
struct Exporter;

// The layout drawn to fit the widget: the pieces with their cut and draw lines, marks, and the
// sheets of the chosen paper over them. It counts its paintings, one for each change of the
// design that reaches it.
class PatternPreview : public QWidget {
    Q_OBJECT
public:
    explicit PatternPreview(QWidget* parent);
    // Nothing for a design whose pattern cannot be built.
    void show_pattern(std::optional<SailPattern> pattern, Paper paper);
    const std::optional<SailPattern>& pattern() const { return pattern_; }
    int paintings() const { return paintings_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<SailPattern> pattern_;
    Paper paper_ = Paper::a4;
    int paintings_ = 0;
};

// Workshop > Sail pattern. The seam and hem allowances are typed in mm with either decimal
// separator; an accepted one goes into the design and the settings, one that is not a length
// is refused in words and changes nothing. The layout (three pieces or one), the paper and the
// single page for a plotter are kept in the settings too. The preview follows the design:
// refresh rebuilds it, which the main window calls after every change.
class PatternWindow : public QDialog {
    Q_OBJECT
public:
    // `export_row` saves an exporter row's file through the window's file commands; `export_pdf`
    // the printed pattern with the paper and page chosen here.
    PatternWindow(Design& design, std::function<void(const Exporter&)> export_row,
                  std::function<void(Paper, bool)> export_pdf, QWidget* parent);
    // An allowance field loses the focus while the window's children are destroyed, after this
    // window has stopped being one: its signal must not reach this window then.
    ~PatternWindow() override;

    // The pattern of the design as it stands, into the preview.
    void refresh();
    // The fields from the design's allowances, then refresh.
    void show_allowances();

    PatternPreview* preview() const { return preview_; }
    Paper paper() const;
    bool single_page() const;

private:
    void entered(const SailEntry& entry, QLineEdit* field);
    void layout_chosen();
    void paper_chosen();
    // The sail's allowances into the design and the settings, and the preview after them.
    void take(const SailAllowances& sail);

    Design& design_;
    std::array<QLineEdit*, sail_entries.size()> fields_{}; // in the order of the entries
    QComboBox* layout_;
    QComboBox* paper_;
    QCheckBox* single_;
    QLabel* message_;
    QLabel* sheets_;
    PatternPreview* preview_;
};

// The paper as the settings keep it; a setting that does not read is none. (The sail's
// allowances and layout are kept with the cut list's, ui/workshop/cut_list_settings.h.)
std::optional<Paper> load_pattern_paper();
void save_pattern_paper(Paper paper);

} // namespace dir5
