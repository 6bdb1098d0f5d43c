// Everything the main window holds for the run of the program.
#pragma once

#include <array>

#include "model/bridle_set.h"
#include "model/controls.h"
#include "model/cut_allowances.h"
#include "model/line_ranges.h"
#include "model/planform.h"
#include "model/profile_solution.h"

namespace dir5 {

// The heading of a length column: its lines in standard bridling, their secondaries in
// cascade bridling.
inline constexpr const char* standard_length_heading = "bridle length";
inline constexpr const char* secondary_length_heading = "sec. bridle";

// A plain value: copying it takes a complete snapshot of the design, and assigning one back
// restores it without running any handling.
struct DesignState {
    Planform planform;
    BridleSet bridles;
    ProfileSolution solution;
    char decimal_separator = '.'; // "." or ",", detected at start-up
    // The lengths each line fits, from the profiles of the last run that solved them. The
    // design works them out when its state is read (they are derived, so even a design held
    // as const may do so).
    mutable RunRanges ranges;
    // What the builder adds to the lengths to cut them: the window keeps them in its settings,
    // the command line takes them as options.
    CutAllowances cut_allowances;

    // The plot's display toggles.
    CheckBox Check_show_A{CheckId::Check_show_A, 1};
    CheckBox Check_show_B{CheckId::Check_show_B, 0};
    CheckBox show_lines{CheckId::show_lines, 1};

    // The labels that the logic changes: the column headings of the two length columns, the
    // captions of the primaries and of the handle.
    std::array<Label, 2> Label3{Label{LabelId::Label3_0, standard_length_heading},
                                Label{LabelId::Label3_1, standard_length_heading}};
    Label A_pri_label{LabelId::A_pri_label, "A primary", false};
    Label B_pri_label{LabelId::B_pri_label, "B primary", false};
    Label handle_label{LabelId::handle_label, "Handle", true};

    TextField& field(FieldId id);
    const TextField& field(FieldId id) const;
    CheckBox& check(CheckId id);
    const CheckBox& check(CheckId id) const;
    Label& label(LabelId id);
    const Label& label(LabelId id) const;

    bool operator==(const DesignState&) const = default;
};

// The same design, the cut list's allowances aside. They are the builder's settings, kept
// beside the design but not in its file, and nothing the solver works out depends on them: a
// change of them is no step of the design, leaves it unmodified, an undo leaves them as they
// are, and the design need not be solved again for them.
bool same_design(const DesignState& a, const DesignState& b);

// What the solver reads of the design: its standard lengths, brake flags and the numbers of
// the fields it needs (none for a field that holds no number).
SolverInput solver_input(const DesignState& state);

// The secondary of line A1 as its field, the cut list and the dimension file show it in cascade
// bridling: A point 2 lies T beyond the end of line A1, so the secondary measured to the point
// is T too long.
Decimal cascade_A1_length(const DesignState& state);

} // namespace dir5
