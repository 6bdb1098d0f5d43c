// The kite design: its state and every handling that the window's events run on it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/control_observer.h"
#include "model/decimal.h"
#include "model/derivation.h"
#include "model/design_state.h"
#include "model/dimension_values.h"
#include "model/drawing_surface.h"
#include "model/solver.h"

namespace dir5 {

// The design model behind the main window. It owns the one DesignState and runs the handling
// of every control under the event rule: setting a text that differs runs that field's Change
// handling at once, nested inside the setting; setting an identical text runs nothing;
// setting a check box to another value runs its Click handling. The window, the import of a
// dimension file and the command line all change the design only through these operations.
class Design {
public:
    // `locale_separator` is the decimal separator of the user's locale; the start-up detects
    // the design's separator from it ("." stays ".", anything else becomes ",").
    explicit Design(DrawingSurface& surface, char locale_separator = '.');

    void set_observer(ControlObserver* observer) { observer_ = observer; }
    // The observer and the listener as set, so that a watcher can stand in front of them.
    ControlObserver* observer() const { return observer_; }
    // Told at the end of every recompute and whenever a whole design is put back: the moments
    // the kite's 3-D scene may change. An empty function tells nobody.
    void set_scene_listener(std::function<void()> listener) {
        scene_listener_ = std::move(listener);
    }
    const std::function<void()>& scene_listener() const { return scene_listener_; }

    // The design as it stands, the ranges of its last run worked out.
    const DesignState& state() const {
        state_.ranges.settle();
        return state_;
    }
    char separator() const { return state_.decimal_separator; }

    // The start-up: the reference design, the separator, the default bridle and the first
    // recompute.
    void load();

    // The event rule for text fields and check boxes. A setting whose change handling reads
    // the text as a number but then meets a value beyond the range of the decimal numbers
    // (a size that scales a long length past 28 digits), or a size at which the design could
    // not be written and read back (a dimension longer than a field holds, or one shown as
    // 0.00), would leave the design half derived or unreadable: the design is put back whole
    // as it was before the setting, its plot drawn again, and the result is false. A text
    // that is no number yet stays in its field, as before.
    bool set_text(FieldId id, const std::string& text);
    // Why the last setting that was refused was not taken, naming the dimension, when it was
    // a size at which a dimension would show 0.00; empty for every other setting.
    const std::string& refusal() const { return refusal_; }
    void set_check(CheckId id, int value);
    // A click on an option button: the mode switch when the selection changes.
    void select_bridling(int option);
    // The design set from outside the window (the command line, a family of sizes): each sets
    // its field to the value's two-decimal text, which runs the same handling as that text
    // typed into the field, and is false when the design cannot be computed at that value and
    // stays as it was (a size that scales a length beyond what a field holds).
    bool set_size(const Decimal& A);
    bool set_A_primary(const Decimal& length);
    bool set_B_primary(const Decimal& length);
    bool set_handle(const Decimal& length);
    // A click on an option button and what the command line's mode runs: the mode switch
    // (0 standard, 1 cascade bridling), then the solve of the design in its new mode.
    void set_bridling(int option);
    // What the builder adds to the lengths to cut them. The design itself does not change:
    // nothing is solved again and the plot stays as it is.
    void set_cut_allowances(const CutAllowances& allowances);

    // The focus left a numeric field: one that holds no number yet is refilled as if
    // emptied; leaving a bridle length field solves and draws again.
    void validate(FieldId id);
    void click_plot() { recompute(); }
    // A recompute asked for from outside with nothing changed by the caller. The window never
    // runs it: showing, restoring or uncovering the window paints what the last step solved.
    void paint() { recompute(); }
    // Draws the plot again from the solution as it stands, solving nothing: after a restore
    // the plot shows the restored design without a recompute changing what was put back.
    void redraw();

    // Takes over a dimension file: its planform becomes the reference design (its A the
    // reference size), its spacings, standard lengths and brake flags the current ones. A value
    // the file does not give keeps the one in force, and a refused planform or spacing line
    // shows that value as a plain number ("150"). The primaries become the start-up ones at
    // the file's size, and then the primaries and relative lengths are taken again from what
    // the fields show, so that a later change of A scales the imported design. The design then
    // solves and draws once. A file that did not reach its end, or a value the design cannot
    // take, leaves the design exactly as it was with its plot drawn again; the result names
    // the value that could not be taken. An ArithmeticFailure does the same and is passed on.
    std::optional<UntakenValue> adopt(const DimensionValues& file);

    // The one recomputation: profile solver, plot extents, cascade pass, plot drawing. An
    // arithmetic failure ends it where it occurs; what was computed before keeps its new
    // value, what comes later keeps the previous run's. A recompute of a design that has not
    // changed at all since the last one is skipped: it would find exactly what that one found
    // and draw the same plot, which is still shown. Asked for inside a step from outside (a
    // typed text, a click, the start-up) it runs once, at the end of the step, however often
    // the step's nested handling asks for it.
    void recompute();

    // How many times the profiles have been solved since the design was made: what one step
    // of the user costs.
    long solver_runs() const { return solver_runs_; }

    // The numbers the solver reads from the design as it stands.
    SolverInput solver_input() const;

    // Puts a snapshot back as it was, without running any handling, and tells the window.
    void restore(const DesignState& snapshot);

    // Setters of control properties that carry no handling; each tells the window.
    void set_colour(FieldId id, Rgb colour);
    void set_enabled(FieldId id, bool enabled);
    void set_visible(FieldId id, bool visible);
    void set_check_enabled(CheckId id, bool enabled);
    void set_caption(LabelId id, const std::string& caption);
    void set_label_visible(LabelId id, bool visible);

    // A value formatted for a field in the design's notation.
    std::string format(const Decimal& value, DecimalFormat fmt = DecimalFormat::two_decimals) const;
    // The value a field shows; a text that is not a number is an ArithmeticFailure.
    Decimal value(FieldId id) const;

private:
    // Brackets what one call from outside runs, nested handling and solves included, for the
    // observer: it learns where the change begins and where it ends, however it leaves.
    class ChangeScope {
    public:
        explicit ChangeScope(Design& design);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        Design& design_;
    };
    // At the end of a step from outside: the one recompute the step asked for, if any.
    void finish_step();
    // A recompute unless the design is the one the last recompute left; it then tells the
    // scene listener.
    void solve_if_changed();
    // The stages of recompute.
    void solve_and_draw();
    // False when the handling ended by an ArithmeticFailure.
    bool run_change(FieldId id);
    // The event rule for one field, putting nothing back: false when the field's handling
    // ended by an ArithmeticFailure, with the design as far as the handling got.
    bool take_text(FieldId id, const std::string& text);
    // Shows a value that no handling follows, as the import sets what it takes over.
    void show_text(FieldId id, const std::string& text);
    void show_check(CheckId id, int value);
    // The steps of adopt before its solve.
    std::optional<UntakenValue> take_over(const DimensionValues& file);
    void change_A();
    void change_length(FieldId id);
    void change_primary(FieldId id);
    void change_handle();
    void switch_bridling();
    // What the design at a size is derived from: the reference set and the relative lengths.
    ReferenceSet reference_set() const;
    // Each shows part of a derived design in its fields, in the order the handling of the
    // fields relies on.
    void show_letters(const DerivedDesign& derived);
    void show_primaries(const DerivedDesign& derived);
    void show_spacings(const DerivedDesign& derived);
    void fill_bridle_rows(const DerivedDesign& derived);
    // Shows what a run of the solver found: the handle, the colour of every length that was
    // tried, the secondaries in cascade bridling and the plot, as far as the run got.
    void apply(const SolverInput& input, const SolverResult& result);
    void apply_result(const SolverInput& input, const SolverResult& result);
    void show_secondaries();
    // In cascade bridling: a pair whose secondaries cannot be tied turns red with its primary.
    void show_cascade_fits(const SolverInput& input);

    DesignState state_;
    DrawingSurface& surface_;
    ControlObserver* observer_ = nullptr;
    std::function<void()> scene_listener_;
    char locale_separator_;
    // Set while the change of A scales the length fields from their relative lengths: their
    // change handling then formats them without storing the relative length again, since the
    // relative length already is the value shown. Storing it from the rounded text would make
    // every intermediate size of a typed A ("3", "30", "300") corrupt the bridle.
    bool scaling_lengths_ = false;
    // How deep the change handling is nested: only the outermost setting keeps a snapshot
    // to put back.
    int change_depth_ = 0;
    // How deep the calls from outside are nested, for the observer's brackets.
    int scope_depth_ = 0;
    // Set when a change of A has derived the whole design and solved it.
    bool derived_A_ = false;
    // The design as the last complete recompute left it: what every later one would find
    // again as long as nothing changes.
    std::optional<DesignState> solved_;
    // Set when a recompute was asked for inside the step that runs: the step solves once, at
    // its end.
    bool recompute_due_ = false;
    long solver_runs_ = 0;
    std::string refusal_;
};

// Why a size is none that A keeps, whatever the design: its two-decimal text would be longer
// than a field holds, or it is 0.00, which puts the size A had back into the field. The
// command line's --size and every size of a family are checked by it before anything runs.
enum class UnkeptSize { longer_than_a_field, zero };
std::optional<UnkeptSize> unkept_size(const Decimal& A);

} // namespace dir5
