// The user's steps on the design, for undo and redo, and whether it changed since it was saved.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "model/design_state.h"

namespace dir5 {

class Design;

// Every step keeps the whole design as it stood before it (a DesignState is a plain value),
// so an undo puts back exactly what the user saw, solved profiles and colours included,
// without running any handling. The history lasts as long as the design, but holds at most
// `most_steps` steps or `most_bytes` of them, whichever comes first: a long session of
// toggles and keys would otherwise grow it without end (about 5 KB a step). The oldest steps
// are dropped first; the newest is always kept, so the last step can be undone.
class DesignHistory {
public:
    static constexpr std::size_t most_steps = 1000;
    static constexpr std::size_t most_bytes = std::size_t{16} << 20;

    // The design as it stands is the start: nothing to undo or redo, nothing unsaved.
    explicit DesignHistory(Design& design);

    // Forgets every step and takes the design as it stands as the start again.
    void start();

    // Ends a step of the user's named `name` ("A", "import"): when the design differs from
    // where the last step left it, the step is kept for undo and what could be redone is
    // dropped. False when the step changed nothing.
    bool record(const std::string& name);
    // Whether the design differs from where the last step left it: an edit still open.
    bool open() const;

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    // The name of the step that undo or redo would take back; empty when there is none.
    std::string undo_name() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string redo_name() const { return redo_.empty() ? std::string() : redo_.back().name; }
    // Each puts the design back as it stood on the other side of the step and draws it.
    void undo();
    void redo();

    // The design as it stands is what was last saved or read.
    void mark_saved();
    // Whether the design differs from what was last saved or read.
    bool modified() const;

    // The steps held for undo and redo together, and the memory they take.
    std::size_t steps() const { return undo_.size() + redo_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Step {
        std::string name;
        DesignState design; // on the other side of the step
    };
    static std::size_t bytes_of(const Step& step);
    void push(std::deque<Step>& to, Step step);
    Step pop(std::deque<Step>& from);
    void drop_oldest();
    void move(std::deque<Step>& from, std::deque<Step>& to);

    Design& design_;
    DesignState settled_; // where the last step left the design
    DesignState saved_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::size_t bytes_ = 0; // of every step in undo_ and redo_
    bool moving_ = false;
};

} // namespace dir5
