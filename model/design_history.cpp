// Undo and redo of the user's steps.
#include "model/design_history.h"

#include "model/design.h"

namespace dir5 {

DesignHistory::DesignHistory(Design& design)
    : design_(design), settled_(design.state()), saved_(design.state()) {}

void DesignHistory::start() {
    undo_.clear();
    redo_.clear();
    settled_ = design_.state();
    saved_ = settled_;
}

bool DesignHistory::open() const {
    return !same_design(design_.state(), settled_);
}

bool DesignHistory::record(const std::string& name) {
    // Putting a design back can take the keyboard out of a field that it disables; that ends
    // no step of the user's.
    if (moving_ || !open()) {
        return false;
    }
    undo_.push_back(Step{name, settled_});
    redo_.clear();
    settled_ = design_.state();
    return true;
}

void DesignHistory::move(std::vector<Step>& from, std::vector<Step>& to) {
    if (from.empty()) {
        return;
    }
    Step step = std::move(from.back());
    from.pop_back();
    to.push_back(Step{step.name, design_.state()});
    settled_ = step.design;
    // The restored design was solved when it was kept: its plot is drawn from that solution,
    // not solved again.
    step.design.cut_allowances = design_.state().cut_allowances;
    moving_ = true;
    design_.restore(step.design);
    design_.redraw();
    moving_ = false;
}

void DesignHistory::undo() {
    move(undo_, redo_);
}

void DesignHistory::redo() {
    move(redo_, undo_);
}

void DesignHistory::mark_saved() {
    saved_ = design_.state();
}

bool DesignHistory::modified() const {
    return !same_design(design_.state(), saved_);
}

} // namespace dir5
