// Undo and redo of the user's steps.
#include "model/design_history.h"

#include "model/design.h"

namespace dir5 {

namespace {

// What a text holds outside its string object: nothing while it fits the string's own
// buffer, its capacity and the final zero once it does not.
std::size_t heap_bytes(const std::string& text) {
    static const std::size_t in_place = std::string().capacity();
    return text.capacity() > in_place ? text.capacity() + 1 : 0;
}

} // namespace

// A step is one DesignState, a plain value but for the texts of its fields and labels, which
// hold all that it keeps outside itself; and its name.
std::size_t DesignHistory::bytes_of(const Step& step) {
    std::size_t bytes = sizeof(Step) + heap_bytes(step.name);
    for (int k = 0; k < field_count; ++k) {
        bytes += heap_bytes(step.design.field(static_cast<FieldId>(k)).text);
    }
    for (int k = 0; k < label_count; ++k) {
        bytes += heap_bytes(step.design.label(static_cast<LabelId>(k)).caption);
    }
    return bytes;
}

void DesignHistory::push(std::deque<Step>& to, Step step) {
    bytes_ += bytes_of(step);
    to.push_back(std::move(step));
}

DesignHistory::Step DesignHistory::pop(std::deque<Step>& from) {
    bytes_ -= bytes_of(from.back());
    Step step = std::move(from.back());
    from.pop_back();
    return step;
}

void DesignHistory::drop_oldest() {
    while ((steps() > most_steps || bytes_ > most_bytes) && undo_.size() > 1) {
        bytes_ -= bytes_of(undo_.front());
        undo_.pop_front();
    }
}

DesignHistory::DesignHistory(Design& design)
    : design_(design), settled_(design.state()), saved_(design.state()) {}

void DesignHistory::start() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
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
    while (!redo_.empty()) {
        pop(redo_);
    }
    push(undo_, Step{name, settled_});
    settled_ = design_.state();
    drop_oldest();
    return true;
}

void DesignHistory::move(std::deque<Step>& from, std::deque<Step>& to) {
    if (from.empty()) {
        return;
    }
    Step step = pop(from);
    push(to, Step{step.name, design_.state()});
    drop_oldest();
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
