// The cut allowances as their fields name them and the settings keep them: the cut list's
// entries, its line types and their choices, and the sail's allowances.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "model/cut_allowances.h"

namespace dir5 {

// One allowance the builder types into a field of its own, as the field and the settings name
// it.
struct EntrySpec {
    const char* name;    // the field's object name
    const char* caption; // its label and accessible name
    const char* key;     // in the settings
    const char* tip;
};

// How the text of a cut list entry is read, and so what its refusal asks for.
enum class EntryKind {
    length, // cm, at most two decimals, below allowance_below
    loops,  // a whole number from 0 to most_loops
    load,   // daN, at most two decimals, below load_below
};

// One of the cut list's entries: its field, how it is read, the unit beside the field (none
// for the loops), and the allowance it holds (none for the loops, which are `loops`).
struct CutEntry {
    EntrySpec spec;
    EntryKind kind;
    const char* unit;
    Decimal CutAllowances::*value;
};

// The loop allowance, the loops per line, the sleeve allowance, the tolerance, the shortest
// secondary and the kite load, in the order of their fields.
extern const std::array<CutEntry, 6> cut_list_entries;

// The entry's value in `allowances`: two decimals in the notation of `separator`, the loops a
// whole number.
QString entry_text(const CutEntry& entry, const CutAllowances& allowances, char separator);
// Reads `text` as the entry into `allowances`; false, and `allowances` as they were, for a
// text that is not one.
bool take_entry(const CutEntry& entry, const QString& text, CutAllowances& allowances);

// The sail's seam and hem allowances, in mm.
struct SailEntry {
    EntrySpec spec;
    Decimal SailAllowances::*value;
};
extern const std::array<SailEntry, 2> sail_entries;

// The columns of the line types' table, which are also the values of a type in the settings.
enum LineTypeColumn {
    type_name,
    type_material,
    type_elongation,
    type_stated_load,
    type_tension,
    type_colour
};
struct TypeColumn {
    const char* title;
    const char* key; // of a type's value in the settings
};
extern const std::array<TypeColumn, 6> type_columns;

// A type's value in `column`, as the builder sees it.
QString type_cell(const LineType& type, int column, char separator);
// Gives `type` the text in `column`, or says why the text cannot stand there (and leaves the
// type as it was). A new name may be no other type's of `types`.
std::optional<QString> set_type_cell(LineType& type, int column, const QString& text,
                                     const std::vector<LineType>& types);

// A type chosen for a whole row, or for all primaries or all secondaries of a cascade.
struct RowChoice {
    const char* name;    // its box's object name
    const char* caption; // its label
    const char* key;     // in the settings
    std::string LineTypeChoice::*choice;
    bool may_follow_row; // "" means: as its row
};
// A, B, the primaries, the secondaries.
extern const std::array<RowChoice, 4> row_choices;

// The cut list's allowances, their line types and the unit as the settings keep them, and
// back. A setting that does not read (a value out of range, a type with a value that does not
// read or beyond the most the window takes, a choice of a type the catalogue lacks) leaves the
// default in its place; the user is told so once, naming it, and the file keeps it as it was
// through every save until the user gives that entry anew. The sail's are not among them.
CutAllowances load_cut_allowances();
void save_cut_allowances(const CutAllowances& allowances);

// The sail's allowances and its layout, the same way.
SailAllowances load_sail_allowances();
void save_sail_allowances(const SailAllowances& allowances);

// The words about a setting that does not read: what it is, the text the file holds (none for
// an empty one) and why it is not used, then that the file keeps it.
QString unused_setting(const QString& what, const QString& text, const QString& why);

// What the words about a stored `text` of `entry` that does not read say, e.g. "kite load -5
// is negative; kept in the settings file, not used".
QString setting_refusal(const CutEntry& entry, const QString& text);

// The user has typed the entry of `spec` anew: the next save writes it over what the file held
// there, even the value that stood in its place.
void release_entry(const EntrySpec& spec);

} // namespace dir5
