// The bridle's controls beside the plot: the A and B columns and the bridling box.
#pragma once

class QFrame;
class QRadioButton;
class QWidget;

namespace dir5 {

class ControlFactory;

// Builds the three light-yellow boxes left of the plot: the A column (the lengths of lines A1
// to A12 and their brake boxes), the B column (B1 to B6) and the bridling box (the mode, the
// two primaries, the handle and the two profile toggles). Each control comes from the
// factory, so the design, the mirror and the history know it.
class BridlePanel {
public:
    // The boxes are made as children of `parent`, which the window's layout then takes.
    BridlePanel(ControlFactory& controls, QWidget* parent);

    QFrame* A_column() const { return A_column_; }
    QFrame* B_column() const { return B_column_; }
    QFrame* bridling_box() const { return bridling_box_; }
    // bridling_Option(0) and (1): standard and cascade bridling.
    QRadioButton* option(int k) const { return options_[k]; }

private:
    QFrame* build_column(char row);
    QFrame* build_bridling_box();

    ControlFactory& controls_;
    QWidget* parent_;
    QFrame* A_column_;
    QFrame* B_column_;
    QFrame* bridling_box_;
    QRadioButton* options_[2] = {nullptr, nullptr};
};

} // namespace dir5
