// The start-up of the design and the handling of its fields, boxes and options.
#include "model/design.h"

#include <iterator>
#include <optional>

#include "model/arithmetic_failure.h"
#include "model/derivation.h"
#include "model/profile_plot.h"
#include "model/solver.h"

namespace dir5 {
namespace {

bool is_A_length(FieldId id) {
    return id >= FieldId::A_length0 && id <= FieldId::A_length11;
}
bool is_B_length(FieldId id) {
    return id >= FieldId::B_length0 && id <= FieldId::B_length5;
}
size_t row_index(FieldId id, FieldId first) {
    return static_cast<size_t>(static_cast<int>(id) - static_cast<int>(first));
}

} // namespace

Design::Design(DrawingSurface& surface, char locale_separator)
    : surface_(surface), locale_separator_(locale_separator) {}

Design::ChangeScope::ChangeScope(Design& design) : design_(design) {
    if (design_.scope_depth_++ == 0 && design_.observer_ != nullptr) {
        design_.observer_->change_begins();
    }
}

Design::ChangeScope::~ChangeScope() {
    if (--design_.scope_depth_ == 0 && design_.observer_ != nullptr) {
        design_.observer_->change_ends();
    }
}

std::string Design::format(const Decimal& value, DecimalFormat fmt) const {
    return value.format(fmt, state_.decimal_separator);
}

Decimal Design::value(FieldId id) const {
    return Decimal::parse_or_fail(state_.field(id).text, state_.decimal_separator);
}

bool Design::set_text(FieldId id, const std::string& text) {
    if (state_.field(id).text == text) {
        return true;
    }
    const bool outermost = change_depth_ == 0;
    std::optional<DesignState> before;
    const bool due_before = recompute_due_;
    if (outermost) {
        before = state_;
        refusal_.clear();
    }
    const ChangeScope change(*this);
    const bool completed = take_text(id, text);
    // An emptied field that cannot be refilled is refused like a typed value that cannot be
    // taken; any other text that is no number yet stays where the handling stopped.
    if (completed || !outermost ||
        (!text.empty() && !Decimal::parse(text, state_.decimal_separator))) {
        finish_step();
        return true;
    }
    // What the handling did before it stopped is undone, and so is its wish to solve: the
    // design as it was is drawn again, as its last solve left it.
    recompute_due_ = due_before;
    restore(*before);
    redraw();
    return false;
}

bool Design::take_text(FieldId id, const std::string& text) {
    TextField& field = state_.field(id);
    if (field.text == text) {
        return true;
    }
    field.text = text;
    if (observer_ != nullptr) {
        observer_->field_changed(id);
    }
    ++change_depth_;
    const bool completed = run_change(id);
    --change_depth_;
    return completed;
}

void Design::set_check(CheckId id, int value) {
    const ChangeScope change(*this);
    CheckBox& box = state_.check(id);
    if (box.value == value) {
        return;
    }
    box.value = value;
    if (observer_ != nullptr) {
        observer_->check_changed(id);
    }
    // Every box's click, brake boxes and display toggles alike, solves and draws again.
    recompute();
    finish_step();
}

void Design::select_bridling(int option) {
    const ChangeScope change(*this);
    if (state_.bridles.bridling_Option.selected == option) {
        return;
    }
    state_.bridles.bridling_Option.selected = option;
    if (observer_ != nullptr) {
        observer_->option_changed();
    }
    switch_bridling();
    finish_step();
}

bool Design::set_size(const Decimal& A) {
    return set_text(FieldId::A, format(A));
}

bool Design::set_A_primary(const Decimal& length) {
    return set_text(FieldId::A_pri, format(length));
}

bool Design::set_B_primary(const Decimal& length) {
    return set_text(FieldId::B_pri, format(length));
}

bool Design::set_handle(const Decimal& length) {
    return set_text(FieldId::handle0, format(length));
}

void Design::set_bridling(int option) {
    const ChangeScope change(*this);
    select_bridling(option);
    recompute();
    finish_step();
}

void Design::validate(FieldId id) {
    const ChangeScope change(*this);
    bool length = is_A_length(id) || is_B_length(id);
    bool editable = length || id == FieldId::A || id == FieldId::A_pri || id == FieldId::B_pri ||
                    id == FieldId::handle0;
    // A text the key filter let through but that is no number yet (a lone separator, the
    // start of ".5") is an unfinished entry; leaving the field refills it as if emptied.
    if (editable && !Decimal::parse(state_.field(id).text, state_.decimal_separator)) {
        set_text(id, "");
    }
    if (length) {
        recompute();
    }
    finish_step();
}

namespace {

// Changes one property of a control; true when it changed, so that the window is told.
template <typename Control, typename Value>
bool assign(Control& control, Value Control::*property, const Value& value) {
    if (control.*property == value) {
        return false;
    }
    control.*property = value;
    return true;
}

} // namespace

void Design::set_cut_allowances(const CutAllowances& allowances) {
    const bool shortest_changed =
        allowances.shortest_secondary.compare(state_.cut_allowances.shortest_secondary) != 0;
    state_.cut_allowances = allowances;
    // The shortest secondary decides which pairs of a cascade can be tied, and so the colours
    // of their fields: the design is solved again for it. Nothing else of the allowances
    // changes what the solver works out.
    if (shortest_changed && !state_.bridles.standard() && solved_) {
        solved_.reset();
        recompute();
    }
}

void Design::set_colour(FieldId id, Rgb colour) {
    if (assign(state_.field(id), &TextField::colour, colour) && observer_ != nullptr) {
        observer_->field_changed(id);
    }
}

void Design::set_enabled(FieldId id, bool enabled) {
    if (assign(state_.field(id), &TextField::enabled, enabled) && observer_ != nullptr) {
        observer_->field_changed(id);
    }
}

void Design::set_visible(FieldId id, bool visible) {
    if (assign(state_.field(id), &TextField::visible, visible) && observer_ != nullptr) {
        observer_->field_changed(id);
    }
}

void Design::set_check_enabled(CheckId id, bool enabled) {
    if (assign(state_.check(id), &CheckBox::enabled, enabled) && observer_ != nullptr) {
        observer_->check_changed(id);
    }
}

void Design::set_caption(LabelId id, const std::string& caption) {
    if (assign(state_.label(id), &Label::caption, caption) && observer_ != nullptr) {
        observer_->label_changed(id);
    }
}

void Design::set_label_visible(LabelId id, bool visible) {
    if (assign(state_.label(id), &Label::visible, visible) && observer_ != nullptr) {
        observer_->label_changed(id);
    }
}

void Design::restore(const DesignState& snapshot) {
    const ChangeScope change(*this);
    state_ = snapshot;
    if (observer_ != nullptr) {
        observer_->all_changed();
        observer_->solved();
    }
    if (scene_listener_) {
        scene_listener_();
    }
}

bool Design::run_change(FieldId id) {
    // A handling that meets a text it cannot read as a number, or a value beyond the range
    // of the decimal numbers, stops where it is; the field keeps the text it was given.
    // The outermost setting decides what becomes of the rest (set_text).
    try {
        if (id == FieldId::A) {
            change_A();
        } else if (is_A_length(id) || is_B_length(id)) {
            change_length(id);
        } else if (id == FieldId::A_pri || id == FieldId::B_pri) {
            change_primary(id);
        } else if (id == FieldId::handle0) {
            change_handle();
        }
    } catch (const SizeRefused& refused) {
        refusal_ = refused.what();
        return false;
    } catch (const ArithmeticFailure&) {
        return false;
    }
    return true;
}

void Design::change_A() {
    Planform& p = state_.planform;
    const std::string& text = p.A.text;
    char sep = state_.decimal_separator;
    if (text.empty() || Decimal::parse_or_fail(text, sep).is_zero()) {
        set_text(FieldId::A, format(Decimal::from_double(p.ref_A)));
        recompute();
        return;
    }
    const std::string shown = format(Decimal::parse_or_fail(text, sep));
    if (shown != text) {
        // The reformatted text runs this handling again, nested, with the value as shown. Once
        // that pass has derived the whole design, this one would set only identical texts and
        // find nothing new to solve.
        derived_A_ = false;
        set_text(FieldId::A, shown);
        if (derived_A_) {
            return;
        }
    }
    // A size whose design would hold a dimension or a length longer than a field holds is
    // not taken: such a design could be shown, but its file could not be read back.
    const ReferenceSet reference = reference_set();
    const DerivedDesign derived = derive_design(reference, value(FieldId::A));
    // Nor is a size at which a dimension or a line would show 0.00; at the reference size the
    // values stand as they are.
    if (!(derived.A == Decimal::from_double(p.ref_A))) {
        if (std::optional<std::string> zero = dimension_shown_as_zero(reference, derived)) {
            throw SizeRefused(*zero);
        }
    }
    show_letters(derived);
    show_primaries(derived);
    {
        bool outer = scaling_lengths_;
        scaling_lengths_ = true;
        try {
            for (int i = 0; i < 12; ++i) {
                set_text(A_length_id(i), format(derived.A_length[static_cast<size_t>(i)]));
            }
            for (int j = 0; j < 6; ++j) {
                set_text(B_length_id(j), format(derived.B_length[static_cast<size_t>(j)]));
            }
        } catch (...) {
            scaling_lengths_ = outer;
            throw;
        }
        scaling_lengths_ = outer;
    }
    show_spacings(derived);
    recompute();
    derived_A_ = true;
}

void Design::change_length(FieldId id) {
    bool a_row = is_A_length(id);
    BridleSet& bridles = state_.bridles;
    double& rel = a_row ? bridles.A_rel[row_index(id, FieldId::A_length0)]
                        : bridles.B_rel[row_index(id, FieldId::B_length0)];
    const std::string& text = state_.field(id).text;
    Decimal ref_A = Decimal::from_double(state_.planform.ref_A);
    // The length at the reference size comes back when the field is emptied and whenever A
    // returns to that size, so it must be one that a field holds, or the design's file could
    // not be read back. On a tiny kite each refill would otherwise multiply it by the ratio of
    // the sizes.
    auto reference_length = [&](const Decimal& shown) {
        Decimal length = ref_A * (shown / value(FieldId::A));
        if (!length.fits_a_field()) {
            throw ArithmeticFailure("a length at the reference size has more than " +
                                    std::to_string(largest_integer_digits) + " integer digits");
        }
        return length;
    };
    if (text.empty()) {
        // Refilled with the length at the reference size, not scaled to the current A.
        Decimal refill = Decimal::from_double(rel);
        reference_length(refill);
        set_text(id, format(refill));
        return;
    }
    set_text(id, format(Decimal::parse_or_fail(text, state_.decimal_separator)));
    if (scaling_lengths_) {
        return;
    }
    rel = reference_length(value(id)).to_double();
}

void Design::change_primary(FieldId id) {
    const BridleSet& bridles = state_.bridles;
    double ref = id == FieldId::A_pri ? bridles.A_pri_ref : bridles.B_pri_ref;
    const std::string& text = state_.field(id).text;
    if (text.empty()) {
        set_text(id, format(Decimal::from_double(ref)));
    } else {
        set_text(id, format(Decimal::parse_or_fail(text, state_.decimal_separator)));
    }
    recompute();
}

void Design::change_handle() {
    const std::string& text = state_.bridles.handle[0].text;
    if (text.empty()) {
        set_text(FieldId::handle0, format(Decimal::from_int(start_up_handle)));
    } else {
        set_text(FieldId::handle0, format(Decimal::parse_or_fail(text, state_.decimal_separator)));
    }
    recompute();
}

void Design::switch_bridling() {
    BridleSet& bridles = state_.bridles;
    if (bridles.standard()) {
        set_caption(LabelId::Label3_0, standard_length_heading);
        set_caption(LabelId::Label3_1, standard_length_heading);
        for (int i = 0; i < 12; ++i) {
            set_enabled(A_length_id(i), true);
            set_text(A_length_id(i),
                     format(Decimal::from_double(bridles.A_std[static_cast<size_t>(i)])));
        }
        for (int i = 6; i < 12; ++i) {
            set_check_enabled(Check_brake_A_id(i), true);
        }
        for (int j = 0; j < 6; ++j) {
            set_enabled(B_length_id(j), true);
            set_text(B_length_id(j),
                     format(Decimal::from_double(bridles.B_std[static_cast<size_t>(j)])));
        }
        set_check_enabled(Check_brake_B_id(4), true);
        set_check_enabled(Check_brake_B_id(5), true);
        set_enabled(FieldId::A, true);
        set_enabled(FieldId::handle0, true);
        set_label_visible(LabelId::A_pri_label, false);
        set_label_visible(LabelId::B_pri_label, false);
        set_visible(FieldId::A_pri, false);
        set_visible(FieldId::B_pri, false);
    } else {
        set_caption(LabelId::Label3_0, secondary_length_heading);
        set_caption(LabelId::Label3_1, secondary_length_heading);
        for (int i = 0; i < 12; ++i) {
            set_enabled(A_length_id(i), false);
        }
        for (int i = 6; i < 12; ++i) {
            set_check_enabled(Check_brake_A_id(i), false);
        }
        for (int j = 0; j < 6; ++j) {
            set_enabled(B_length_id(j), false);
        }
        set_check_enabled(Check_brake_B_id(4), false);
        set_check_enabled(Check_brake_B_id(5), false);
        set_enabled(FieldId::A, false);
        set_enabled(FieldId::handle0, false);
        set_label_visible(LabelId::A_pri_label, true);
        set_label_visible(LabelId::B_pri_label, true);
        set_visible(FieldId::A_pri, true);
        set_visible(FieldId::B_pri, true);
    }
}

ReferenceSet Design::reference_set() const {
    const BridleSet& bridles = state_.bridles;
    return {state_.planform.reference(), bridles.A_pri_ref, bridles.B_pri_ref, bridles.A_rel,
            bridles.B_rel};
}

// The letters in the order the original derivation sets them; F follows A itself.
void Design::show_letters(const DerivedDesign& derived) {
    set_text(FieldId::H, format(derived.H));
    set_text(FieldId::B, format(derived.B));
    set_text(FieldId::E, format(derived.E));
    set_text(FieldId::F, format(derived.F));
    set_text(FieldId::G, format(derived.G));
    set_text(FieldId::C, format(derived.C));
    set_text(FieldId::I, format(derived.I));
    set_text(FieldId::T, format(derived.T));
    set_text(FieldId::D, format(derived.D));
    set_text(FieldId::K, format(derived.K));
    set_text(FieldId::L, format(derived.L));
    set_text(FieldId::M, format(derived.M));
    set_text(FieldId::N, format(derived.N));
}

void Design::show_primaries(const DerivedDesign& derived) {
    set_text(FieldId::A_pri, format(derived.A_pri));
    set_text(FieldId::B_pri, format(derived.B_pri));
}

void Design::show_spacings(const DerivedDesign& derived) {
    set_text(FieldId::A_A, format(derived.A_A));
    set_text(FieldId::B_B, format(derived.B_B));
    set_text(FieldId::surface, format(derived.surface, DecimalFormat::surface));
}

void Design::fill_bridle_rows(const DerivedDesign& derived) {
    BridleSet& bridles = state_.bridles;
    for (int i = 0; i < 12; ++i) {
        size_t k = static_cast<size_t>(i);
        bridles.A_rel[k] = reference_A_lengths[k];
        set_text(A_length_id(i), format(derived.A_length[k]));
        bridles.A_std[k] = value(A_length_id(i)).to_double();
    }
    for (int j = 0; j < 6; ++j) {
        size_t k = static_cast<size_t>(j);
        bridles.B_rel[k] = reference_B_lengths[k];
        set_text(B_length_id(j), format(derived.B_length[k]));
        bridles.B_std[k] = value(B_length_id(j)).to_double();
    }
}

void Design::load() {
    const ChangeScope change(*this);
    ReferenceSet start{reference_planform, start_up_primary, start_up_primary, reference_A_lengths,
                       reference_B_lengths};
    // The reference design at its own size: the reference values as they are.
    const DerivedDesign derived = derive_design(start, Decimal::from_double(start.planform.A));
    Planform& p = state_.planform;
    p.set_reference(start.planform);
    state_.bridles.A_pri_ref = start.A_pri;
    state_.bridles.B_pri_ref = start.B_pri;

    // The separator is read back from the text of H as the locale formats it: only "." and
    // "," exist for the design, every other locale separator becomes ",".
    set_text(FieldId::H, derived.H.format(DecimalFormat::two_decimals, locale_separator_));
    state_.decimal_separator = p.H.text.find('.') == std::string::npos ? ',' : '.';
    if (locale_separator_ != '.' && locale_separator_ != ',') {
        // H was written with a separator the design does not know; show it in the design's.
        set_text(FieldId::H, format(derived.H));
    }
    // With any separator but "." the texts that follow differ from the fields' first ones
    // and run their handling during the start-up: the change of A derives the design while
    // the relative lengths are still 0, and the rows then store theirs from the texts.
    set_text(FieldId::A, format(derived.A));
    show_letters(derived);
    fill_bridle_rows(derived);
    show_primaries(derived);
    show_spacings(derived);
    // "25.0": the handle's change handling formats it to 25.00 and runs the first recompute.
    set_text(FieldId::handle0,
             format(Decimal::from_int(start_up_handle), DecimalFormat::one_decimal));
    finish_step();
}

void Design::redraw() {
    const ChangeScope change(*this);
    try {
        draw_plot(state_, plot_extents(state_), surface_);
    } catch (const ArithmeticFailure&) {
    }
}

SolverInput Design::solver_input() const {
    return dir5::solver_input(state_);
}

void Design::recompute() {
    // Inside a step from outside (a typed text with all the fields it derives, a click) the
    // solve waits for the end of the step: only what the step ends with is ever shown, so
    // the solves of the designs half way through it would be thrown away.
    if (scope_depth_ > 0) {
        recompute_due_ = true;
        return;
    }
    const ChangeScope change(*this);
    recompute_due_ = true;
    finish_step();
}

void Design::finish_step() {
    if (scope_depth_ != 1) {
        return;
    }
    // A run that clears B brake boxes asks for another by their clicks; that one finds the
    // design as the run left it, with the boxes clear, and solves nothing.
    while (recompute_due_) {
        recompute_due_ = false;
        solve_if_changed();
    }
}

void Design::solve_if_changed() {
    // Every result of a recompute is a function of the design it starts from, so the same
    // design gives the same solution, colours and drawing: a repaint, a click on the plot, a
    // text that reformats to what was shown find nothing new.
    if (solved_ && same_design(*solved_, state_)) {
        return;
    }
    solve_and_draw();
    solved_ = state_;
    if (scene_listener_) {
        scene_listener_();
    }
}

void Design::solve_and_draw() {
    // In cascade bridling the length fields show secondaries; the kept standard lengths are
    // used as they are. A length field that holds no number ends the run here, with the
    // lengths before it taken.
    BridleSet& bridles = state_.bridles;
    if (bridles.standard()) {
        try {
            for (int k = 0; k < 12; ++k) {
                bridles.A_std[static_cast<size_t>(k)] = value(A_length_id(k)).to_double();
            }
            for (int k = 0; k < 6; ++k) {
                bridles.B_std[static_cast<size_t>(k)] = value(B_length_id(k)).to_double();
            }
        } catch (const ArithmeticFailure&) {
            return;
        }
    }

    SolverInput input = solver_input();
    ++solver_runs_;
    SolverResult result = solve_design(input, state_.solution);
    if (result.B_brakes_cleared) {
        // With no A brake line there is no B brake line either; unchecking a box runs its
        // click handling, whose recompute waits for the end of this one, which goes on with
        // every B box clear.
        bool cleared = false;
        for (int j = 0; j < 6; ++j) {
            cleared = cleared || state_.bridles.Check_brake_B[static_cast<size_t>(j)].value != 0;
            set_check(Check_brake_B_id(j), 0);
        }
        if (cleared) {
            input.brake_B = {};
            ++solver_runs_;
            result = solve_design(input, state_.solution);
        }
    }
    apply(input, result);
}

void Design::apply(const SolverInput& input, const SolverResult& result) {
    apply_result(input, result);
    if (observer_ != nullptr) {
        observer_->solved();
    }
}

void Design::apply_result(const SolverInput& input, const SolverResult& result) {
    state_.solution = result.solution;
    if (result.handle_shown) {
        set_visible(FieldId::handle0, *result.handle_shown);
        set_label_visible(LabelId::handle_label, *result.handle_shown);
    }
    for (int k = 0; k < result.A_placed; ++k) {
        set_colour(A_length_id(k), result.A_fits[static_cast<size_t>(k)] ? black : red);
    }
    for (int k = 0; k < result.B_placed; ++k) {
        set_colour(B_length_id(k), result.B_fits[static_cast<size_t>(k)] ? black : red);
    }
    if (!result.profiles_solved()) {
        return;
    }
    state_.ranges.due(input, result);
    PlotExtents extents = plot_extents(state_);
    if (!result.completed()) {
        return;
    }
    try {
        if (!state_.bridles.standard()) {
            show_secondaries();
            show_cascade_fits(input);
        }
        draw_plot(state_, extents, surface_);
    } catch (const ArithmeticFailure&) {
    }
}

void Design::show_secondaries() {
    const ProfileSolution& s = state_.solution;
    for (size_t k = 0; k < BRow::lines; ++k) {
        set_text(B_length_id(static_cast<int>(k)), format(Decimal::from_double(s.B.secondary(k))));
    }
    // Read from the design as it stands: the ranges of this run are not needed for it.
    set_text(A_length_id(0), format(cascade_A1_length(state_)));
    for (size_t k = 1; k < ARow::lines; ++k) {
        set_text(A_length_id(static_cast<int>(k)), format(Decimal::from_double(s.A.secondary(k))));
    }
}

void Design::show_cascade_fits(const SolverInput& input) {
    // The fields of a pair keep the colour of their standard lengths, which shape the profile,
    // and turn red when the pair cannot be tied; the primary, shared by every pair of its row,
    // is red while any of them cannot.
    const CascadeCheck check =
        check_cascade(input, state_.solution, state_.cut_allowances.shortest_secondary.to_double());
    bool A_refused = false;
    bool B_refused = false;
    for (const CascadeProblem& p : check.problems) {
        const bool A = p.row == 'A';
        (A ? A_refused : B_refused) = true;
        for (int k = p.first_line - 1; k <= p.first_line; ++k) {
            set_colour(A ? A_length_id(k) : B_length_id(k), red);
        }
    }
    set_colour(FieldId::A_pri, A_refused ? red : black);
    set_colour(FieldId::B_pri, B_refused ? red : black);
}

void Design::show_text(FieldId id, const std::string& text) {
    if (assign(state_.field(id), &TextField::text, text) && observer_ != nullptr) {
        observer_->field_changed(id);
    }
}

void Design::show_check(CheckId id, int value) {
    if (assign(state_.check(id), &CheckBox::value, value) && observer_ != nullptr) {
        observer_->check_changed(id);
    }
}

std::optional<UntakenValue> Design::adopt(const DimensionValues& file) {
    const ChangeScope change(*this);
    // All or nothing: a file that fails halfway must not leave the design half replaced.
    const DesignState before = state_;
    const bool due_before = recompute_due_;
    auto put_back = [&] {
        recompute_due_ = due_before;
        restore(before);
        redraw();
    };
    std::optional<UntakenValue> untaken;
    try {
        untaken = take_over(file);
        if (!untaken && file.extent == DimensionValues::Extent::whole) {
            recompute();
            finish_step();
            return std::nullopt;
        }
    } catch (const ArithmeticFailure&) {
        put_back();
        throw;
    }
    put_back();
    return untaken;
}

std::optional<UntakenValue> Design::take_over(const DimensionValues& file) {
    if (file.extent == DimensionValues::Extent::none) {
        return std::nullopt;
    }
    Planform& p = state_.planform;
    BridleSet& bridles = state_.bridles;
    const char sep = state_.decimal_separator;
    auto take = [&](const std::optional<Decimal>& value, double& ref) {
        return take_reference_value(value, ref, sep);
    };

    // The file's A becomes the reference size before A is shown. A size that A does not
    // show yet is a change of A, which derives the design at the file's size from the
    // reference set in force; the letters, primaries, spacings and surface it derives give way
    // to the file's own at once, but a line that the file passes over keeps its derived length.
    // B to T then take their values and reference values from the file.
    for (size_t k = 0; k < std::size(planform_letters); ++k) {
        const std::string text = take(file.planform[k], p.*planform_letters[k].ref);
        // The fields A to T are numbered in the order of the planform letters.
        const FieldId id = static_cast<FieldId>(k);
        if (id != FieldId::A) {
            show_text(id, text);
        } else if (text != p.A.text) {
            std::optional<DerivedDesign> derived;
            try {
                derived = derive_design(reference_set(), Decimal::parse_or_fail(text, sep));
            } catch (const ArithmeticFailure&) {
                return UntakenValue{UntakenValue::Kind::size};
            }
            show_text(FieldId::A, format(derived->A));
            for (int i = 0; i < 12; ++i) {
                show_text(A_length_id(i), format(derived->A_length[static_cast<size_t>(i)]));
            }
            for (int j = 0; j < 6; ++j) {
                show_text(B_length_id(j), format(derived->B_length[static_cast<size_t>(j)]));
            }
        }
    }
    // The surface follows the imported planform as its fields show it.
    show_text(FieldId::surface,
              format(planform_surface(value(FieldId::B), value(FieldId::D), value(FieldId::A)),
                     DecimalFormat::surface));
    // What the primary fields showed belongs to the design from before: the cascade starts
    // from the start-up primaries at the file's size, as a fresh start-up shows them once this
    // A is typed. So one file always gives one design. The primaries are derived on their own,
    // since a kite of the file's size need not be one that the start-up kite scales to.
    const std::string primary = format(scaled_to_size(
        start_up_primary, Decimal::from_double(start_up_primary_size), value(FieldId::A)));
    show_text(FieldId::A_pri, primary);
    show_text(FieldId::B_pri, primary);
    show_text(FieldId::A_A, take(file.A_A, p.ref_A_A));
    show_text(FieldId::B_B, take(file.B_B, p.ref_B_B));

    // A length is shown as the user would type it: the field's change handling shows it with
    // two decimals and checks its length at the reference size. The standard length is kept
    // aside for the mode switch and the export.
    auto take_line = [&](const DimensionValues::Line& line, FieldId id, CheckId box,
                         double& standard) {
        if (line.length) {
            if (!take_text(id, line.length->plain(sep))) {
                return false;
            }
            standard = value(id).to_double();
        }
        if (line.brake) {
            show_check(box, *line.brake);
        }
        return true;
    };
    for (int r = 0; r < 12; ++r) {
        const size_t k = static_cast<size_t>(r);
        if (!take_line(file.A_lines[k], A_length_id(r), Check_brake_A_id(r), bridles.A_std[k])) {
            return UntakenValue{UntakenValue::Kind::A_line, r};
        }
    }
    for (int r = 0; r < 6; ++r) {
        const size_t k = static_cast<size_t>(r);
        if (!take_line(file.B_lines[k], B_length_id(r), Check_brake_B_id(r), bridles.B_std[k])) {
            return UntakenValue{UntakenValue::Kind::B_line, r};
        }
    }
    if (file.extent != DimensionValues::Extent::whole) {
        return std::nullopt;
    }

    // Re-base: the primaries and the relative lengths are taken again from what the fields
    // show, so that a later change of A scales the imported bridle.
    bridles.A_pri_ref = value(FieldId::A_pri).to_double();
    bridles.B_pri_ref = value(FieldId::B_pri).to_double();
    for (int r = 0; r < 12; ++r) {
        bridles.A_rel[static_cast<size_t>(r)] = value(A_length_id(r)).to_double();
    }
    for (int r = 0; r < 6; ++r) {
        bridles.B_rel[static_cast<size_t>(r)] = value(B_length_id(r)).to_double();
    }
    return std::nullopt;
}

std::optional<UnkeptSize> unkept_size(const Decimal& A) {
    if (!A.fits_a_field()) {
        return UnkeptSize::longer_than_a_field;
    }
    if (A.hundredths().is_zero()) {
        return UnkeptSize::zero;
    }
    return std::nullopt;
}

} // namespace dir5
