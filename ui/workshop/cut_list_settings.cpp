// The cut allowances as their fields name them and the settings keep them.
#include "ui/workshop/cut_list_settings.h"

#include <algorithm>
#include <map>
#include <utility>

#include <QSettings>

#include "model/cut_list.h"
#include "model/line_types.h"
#include "model/workshop_units.h"
#include "ui/platform/remembered_places.h"
#include "ui/window/shown_decimal.h"

namespace dir5 {

// Ties each allowance to its caption, its settings key and its struct member, and turns values
// into text and back through these tables. Loading reads each setting as text and parses it like a
// typed entry; an entry that does not read is put on hold with its reason, and the default stays
// in use. Saving writes through write_unless_held, so it passes over held entries, and always uses
// '.' in decimals. Line types go their own way: rows that do not read are collected again from the
// file at each save and written back after the good ones.
const std::array<CutEntry, 6> cut_list_entries = {{
    {.spec = {.name = "loop_allowance",
              .caption = "Loop allowance",
              .key = "cut_list/loop_allowance",
              .tip = "line taken up by each knotted or spliced end, in cm"},
     .kind = EntryKind::length,
     .unit = "cm",
     .value = &CutAllowances::loop_allowance},
    {.spec = {.name = "loops",
              .caption = "Loops per line",
              .key = "cut_list/loops",
              .tip = "ends to knot or splice on each line"},
     .kind = EntryKind::loops,
     .unit = nullptr,
     .value = nullptr},
    {.spec = {.name = "sleeve_allowance",
              .caption = "Sleeve allowance",
              .key = "cut_list/sleeve_allowance",
              .tip = "line added once to each line for its sleeve, in cm"},
     .kind = EntryKind::length,
     .unit = "cm",
     .value = &CutAllowances::sleeve_allowance},
    {.spec = {.name = "tolerance",
              .caption = "Tolerance \u00b1",
              .key = "cut_list/tolerance",
              .tip = "how close to cut each line, in cm"},
     .kind = EntryKind::length,
     .unit = "cm",
     .value = &CutAllowances::tolerance},
    {.spec = {.name = "shortest_secondary",
              .caption = "Shortest secondary",
              .key = "cut_list/shortest_secondary",
              .tip = "the shortest secondary of a cascade that can still be tied, in cm"},
     .kind = EntryKind::length,
     .unit = "cm",
     .value = &CutAllowances::shortest_secondary},
    {.spec = {.name = "kite_load",
              .caption = "Kite load",
              .key = "cut_list/kite_load",
              .tip = "what the kite pulls in flight, shared evenly over the lines, in daN; 0: the "
                     "lines are cut at their design lengths"},
     .kind = EntryKind::load,
     .unit = "daN",
     .value = &CutAllowances::kite_load},
}};

// Both go through parse_allowance and so share the bound of the cut lengths, though these are in
// mm and those in cm.
const std::array<SailEntry, 2> sail_entries = {{
    {.spec = {.name = "seam_allowance",
              .caption = "Seam allowance (mm)",
              .key = "pattern/seam_allowance",
              .tip = "cloth added on each side of a seam that joins two pieces, in mm"},
     .value = &SailAllowances::seam_allowance},
    {.spec = {.name = "hem_allowance",
              .caption = "Hem allowance (mm)",
              .key = "pattern/hem_allowance",
              .tip = "cloth added at a free edge for its hem, in mm"},
     .value = &SailAllowances::hem_allowance},
}};

// The order is fixed by the column numbers (type_name, type_elongation and so on): one index picks
// the key here and the member in type_cell and set_type_cell. Moving a row without its number
// would store a value under another column's key.
const std::array<TypeColumn, 6> type_columns = {{
    {.title = "name", .key = "name"},
    {.title = "material", .key = "material"},
    {.title = "elongation (%)", .key = "elongation"},
    {.title = "at load (daN)", .key = "stated_load"},
    {.title = "measure at (daN)", .key = "measuring_tension"},
    {.title = "colour", .key = "colour"},
}};

// A row with may_follow_row set accepts an empty choice. For the A and B lines an empty stored
// name is refused, as they have no other row to follow.
const std::array<RowChoice, 4> row_choices = {{
    {.name = "line_type_A",
     .caption = "A lines",
     .key = "cut_list/line_type_A",
     .choice = &LineTypeChoice::A,
     .may_follow_row = false},
    {.name = "line_type_B",
     .caption = "B lines",
     .key = "cut_list/line_type_B",
     .choice = &LineTypeChoice::B,
     .may_follow_row = false},
    {.name = "line_type_primaries",
     .caption = "Primaries",
     .key = "cut_list/line_type_primaries",
     .choice = &LineTypeChoice::primaries,
     .may_follow_row = true},
    {.name = "line_type_secondaries",
     .caption = "Secondaries",
     .key = "cut_list/line_type_secondaries",
     .choice = &LineTypeChoice::secondaries,
     .may_follow_row = true},
}};

namespace {

// The workshop's unit: "cm", "mm" or "in".
constexpr const char* units_key = "workshop/units";
constexpr const char* layout_key = "pattern/one_piece";
// This and the next key are groups: each line with a choice of its own has an entry under them,
// named after the line.
constexpr const char* own_types_key = "cut_list/line_type_of";
constexpr const char* own_loops_key = "cut_list/loops_of";
constexpr const char* types_key = "cut_list/line_types";

QString latin_key(const char* key) {
    return QString::fromLatin1(key);
}

// The name of a setting as the words about it say it: its key's last part, in words.
QString spoken(const char* key) {
    // "cut_list/loop_allowance" gives "loop allowance". Without a slash lastIndexOf returns -1, so
    // the text is taken from position 0 and "stated_load" gives "stated load".
    QString name = QString::fromLatin1(key);
    return name.mid(name.lastIndexOf(u'/') + 1).replace(u'_', u' ');
}

// Why the text of `entry` does not read, in words that follow the text.
QString entry_refusal_words(const CutEntry& entry, const QString& text) {
    const std::string typed = text.toStdString();
    if (entry.kind == EntryKind::loops) {
        return QStringLiteral("is not a whole number from 0 to %1").arg(most_loops);
    }
    // The bound quoted in the refusal must be the one that the parser of that kind applies, hence
    // the choice between loads and lengths.
    const int below = entry.kind == EntryKind::load ? load_below : allowance_below;
    return QString::fromStdString(entry_refusal(typed, below).value_or("is not an entry"));
}

// A type's row of the settings that the program does not use: every value it holds, as found,
// and why it is not used.
struct UnreadType {
    // The values stay QVariants and are not turned into text, so that saving can put them back as
    // they were read.
    std::vector<std::pair<QString, QVariant>> values;
    QString why;
};

// The types a settings file holds, each value read as a builder would type it; a type with a
// value that does not read, a second type of one name, or one beyond the most the window
// takes, is set apart with the reason. "none" always comes first.
struct StoredTypes {
    std::vector<LineType> types;
    std::vector<UnreadType> unread;
};

// Why the type in row `k` (from 0) of the settings is not used, or nothing; `type` takes its
// values.
std::optional<QString> type_refusal(QSettings& settings, int k, LineType& type,
                                    const std::vector<LineType>& types) {
    // The name is read before any check, so the message can quote it even when the row is refused
    // for something else. `settings` must already stand at array index `k`; the message counts
    // from 1.
    const QString what = QStringLiteral("line type %1 ('%2'):")
                             .arg(k + 1)
                             .arg(stored_text(settings.value(latin_key(type_columns[0].key))));
    // The limit goes by the position in the file, so rows already set apart count towards it too.
    if (k >= most_line_types) {
        return what + QStringLiteral(" the cut list holds at most %1 line types; kept in the "
                                     "settings file, not used")
                          .arg(most_line_types);
    }
    // The first refusal ends the walk and leaves `type` partly filled, so a caller must discard it
    // whenever a reason comes back.
    for (int c = 0; c < static_cast<int>(type_columns.size()); ++c) {
        const QString key = latin_key(type_columns[c].key);
        const QString column = spoken(type_columns[c].key);
        if (!settings.contains(key)) {
            return what + QStringLiteral(" no %1; kept in the settings file, not used").arg(column);
        }
        const QString text = stored_text(settings.value(key));
        // `types` holds the rows accepted so far, starting with the program's own first type, so
        // of two rows with one name the earlier is used and the later is set apart.
        const std::optional<QString> why = set_type_cell(type, c, text, types);
        if (!why) {
            continue;
        }
        // For the text columns the words of set_type_cell already say what is wrong. For the
        // numbers they tell a builder what to type, which does not suit a message about a file, so
        // other words are built below.
        if (c == type_name || c == type_material || c == type_colour) {
            return what + u' ' + column + QStringLiteral(": ") + *why +
                   QStringLiteral("; kept in the settings file, not used");
        }
        // Elongation has its own bound; the stated load and the measuring tension share the one
        // for loads.
        const int below = c == type_elongation ? elongation_below : load_below;
        // The one number that reads and is refused is a stated load of 0.
        return unused_setting(
            what + u' ' + column, text,
            QString::fromStdString(entry_refusal(text.toStdString(), below)
                                       .value_or("holds no stretch to scale from")));
    }
    return std::nullopt;
}

StoredTypes read_line_types(QSettings& settings) {
    // The program's own first type is never in the file, so it is put in here. With no row set
    // apart, row 0 of the file becomes types[1].
    StoredTypes stored{.types = {default_line_types().front()}, .unread = {}};
    const int count = settings.beginReadArray(latin_key(types_key));
    for (int k = 0; k < count; ++k) {
        settings.setArrayIndex(k);
        LineType type;
        if (std::optional<QString> why = type_refusal(settings, k, type, stored.types)) {
            UnreadType unread{.values = {}, .why = *why};
            // childKeys lists what the row holds, not what type_columns names, so entries under
            // other keys are carried along too.
            for (const QString& key : settings.childKeys()) {
                unread.values.emplace_back(key, settings.value(key));
            }
            stored.unread.push_back(std::move(unread));
        } else {
            stored.types.push_back(type);
        }
    }
    settings.endArray();
    return stored;
}

// The types, then every row of the file that is not used, as it was found. A catalogue that is
// what the file's rows give is not written again, so that a file with rows that are not used
// keeps every row in its place and its bytes.
void save_line_types(QSettings& settings, const std::vector<LineType>& types) {
    // The file is the only place where the unused rows live, so they must be read before the array
    // is removed below.
    const StoredTypes stored = read_line_types(settings);
    // `stored.types` has only the rows that read, so equality means the catalogue in use did not
    // change.
    if (!stored.unread.empty() && stored.types == types) {
        return;
    }
    // Without the removal a shorter catalogue would leave the old rows of higher index behind.
    settings.remove(latin_key(types_key));
    // No size is given, so QSettings works it out from the highest index used and writes it at
    // endArray.
    settings.beginWriteArray(latin_key(types_key));
    // "none" is the program's own and is not kept.
    int row = 0;
    // `row` runs apart from `k` and goes on through the unused rows. With the own type, two others
    // and one unused row, the others take rows 0 and 1 and the unused one row 2.
    for (std::size_t k = 1; k < types.size(); ++k) {
        settings.setArrayIndex(row++);
        for (int c = 0; c < static_cast<int>(type_columns.size()); ++c) {
            settings.setValue(latin_key(type_columns[c].key), type_cell(types[k], c, '.'));
        }
    }
    for (const UnreadType& unread : stored.unread) {
        settings.setArrayIndex(row++);
        for (const auto& [key, value] : unread.values) {
            settings.setValue(key, value);
        }
    }
    settings.endArray();
}

// The choices of type: for each row as a whole, then each line's own type and loops, the
// lines by name under a group of their own. A choice of a type the catalogue does not hold,
// of a line the design has not, or loops that do not read, are held in the file and not used.
void load_choices(QSettings& settings, CutAllowances& a) {
    // Looks in a.line_types, so the catalogue must be loaded before the choices; otherwise names
    // of the builder's own types would be refused.
    auto known = [&](const QString& name) {
        return find_line_type(a.line_types, name.toStdString()) != nullptr;
    };
    const QString not_in_catalogue = QStringLiteral("is not in the catalogue");
    for (const RowChoice& row : row_choices) {
        const QString key = latin_key(row.key);
        const QString name = stored_text(settings.value(key));
        // An absent key reads as empty text: a row that may follow takes it as its choice, while
        // for the A and B lines the default stands, since the check below finds no key to hold.
        if (known(name) || (row.may_follow_row && name.isEmpty())) {
            a.line_type_choice.*row.choice = name.toStdString();
        } else if (settings.contains(key)) {
            // The third argument is the choice that stays in use, here the default, as nothing has
            // been assigned yet.
            hold_setting(
                key, name, QString::fromStdString(a.line_type_choice.*row.choice),
                unused_setting(QString::fromUtf8(row.caption) + QStringLiteral(": line type"),
                               u'\'' + name + u'\'', not_in_catalogue));
        }
    }
    // A line's own choice that is not used is held with nothing in its place.
    auto own = [&](const char* group, const QString& line, const QString& found,
                   const QString& shown, const QString& why) {
        hold_setting(latin_key(group) + u'/' + line, found, QString(),
                     unused_setting(spoken(group) + u' ' + line, shown, why));
    };
    const QString no_line = QStringLiteral("names no line of the design");
    // Inside a group the keys are relative to it. The pairs are copied out and the group closed
    // first, as the helper above builds the full key with the group in front.
    settings.beginGroup(latin_key(own_types_key));
    const QStringList typed_lines = settings.childKeys();
    std::vector<std::pair<QString, QString>> own_types;
    for (const QString& line : typed_lines) {
        own_types.emplace_back(line, stored_text(settings.value(line)));
    }
    settings.endGroup();
    for (const auto& [line, name] : own_types) {
        // The line is checked before its type, so an entry wrong in both is reported for its line.
        if (!is_line_name(line.toStdString())) {
            own(own_types_key, line, name, u'\'' + name + u'\'', no_line);
        } else if (!known(name)) {
            own(own_types_key, line, name, u'\'' + name + u'\'', not_in_catalogue);
        } else {
            a.line_type_choice.lines[line.toStdString()] = name.toStdString();
        }
    }
    settings.beginGroup(latin_key(own_loops_key));
    std::vector<std::pair<QString, QString>> own_loops;
    for (const QString& line : settings.childKeys()) {
        own_loops.emplace_back(line, stored_text(settings.value(line)));
    }
    settings.endGroup();
    for (const auto& [line, text] : own_loops) {
        // Empty when the text does not read. The line's name is still checked first, so a wrong
        // line is named as the reason even if its number is wrong too.
        const std::optional<int> n = parse_loops(text.toStdString());
        if (!is_line_name(line.toStdString())) {
            own(own_loops_key, line, text, text, no_line);
        } else if (!n) {
            own(own_loops_key, line, text, text,
                QStringLiteral("is not a whole number from 0 to %1").arg(most_loops));
        } else {
            a.line_loops[line.toStdString()] = *n;
        }
    }
}

// A line's own choices: each line of `chosen` under `group`; a line that is not chosen leaves
// the group, unless the file holds for it a choice that was not used.
template <class Value>
void save_own(QSettings& settings, const char* group, const std::map<std::string, Value>& chosen,
              QString (*text)(const Value&)) {
    // childKeys gives bare line names, while removing, the held check and writing take place
    // outside the group and need the full key.
    const QString prefix = latin_key(group) + u'/';
    settings.beginGroup(latin_key(group));
    const QStringList stored = settings.childKeys();
    settings.endGroup();
    for (const QString& line : stored) {
        // If the group stores three lines and `chosen` has two of them, the third is removed,
        // unless it is on hold: then the entry in the file was never used, and its absence from
        // `chosen` does not mean that the builder dropped it.
        if (!chosen.contains(line.toStdString()) && !is_held(settings, prefix + line)) {
            settings.remove(prefix + line);
        }
    }
    for (const auto& [line, value] : chosen) {
        write_unless_held(settings, prefix + QString::fromStdString(line), text(value));
    }
}

QString name_text(const std::string& name) {
    return QString::fromStdString(name);
}

// Takes the int by reference because save_own expects a function of const Value&, with Value
// deduced from the map.
QString loops_text(const int& loops) {
    return QString::number(loops);
}

// An empty choice of the primaries or secondaries is written as empty text, which load_choices
// accepts again as following the row.
void save_choices(QSettings& settings, const CutAllowances& a) {
    for (const RowChoice& row : row_choices) {
        write_unless_held(settings, latin_key(row.key),
                          QString::fromStdString(a.line_type_choice.*row.choice));
    }
    save_own(settings, own_types_key, a.line_type_choice.lines, &name_text);
    save_own(settings, own_loops_key, a.line_loops, &loops_text);
}

} // namespace

// The loops entry has a null member pointer, so its kind must be tested before `entry.value` is
// used.
QString entry_text(const CutEntry& entry, const CutAllowances& allowances, char separator) {
    return entry.kind == EntryKind::loops ? QString::number(allowances.loops)
                                          : shown_decimal(allowances.*entry.value, separator);
}

// Returns whether the text reads, and leaves `allowances` untouched when it does not. Loading
// relies on that: after a refusal the default is still there to be named as the value in use.
bool take_entry(const CutEntry& entry, const QString& text, CutAllowances& allowances) {
    const std::string typed = text.toStdString();
    if (entry.kind == EntryKind::loops) {
        const std::optional<int> n = parse_loops(typed);
        if (n) {
            allowances.loops = *n;
        }
        return n.has_value();
    }
    const std::optional<Decimal> v =
        entry.kind == EntryKind::load ? parse_load(typed) : parse_allowance(typed);
    if (v) {
        allowances.*entry.value = *v;
    }
    return v.has_value();
}

QString type_cell(const LineType& type, int column, char separator) {
    switch (column) {
    case type_name:
        return QString::fromStdString(type.name);
    case type_material:
        return QString::fromStdString(type.material);
    case type_elongation:
        return shown_decimal(type.elongation, separator);
    case type_stated_load:
        return shown_decimal(type.stated_load, separator);
    case type_tension:
        return shown_decimal(type.measuring_tension, separator);
    // Stands for the colour, the one column without a case of its own.
    default:
        return QString::fromStdString(type.colour);
    }
}

// Returns the reason for a refusal, or nothing once the cell is set. Each path checks first and
// assigns last, so a refused text leaves the type as it was.
std::optional<QString> set_type_cell(LineType& type, int column, const QString& text,
                                     const std::vector<LineType>& types) {
    const std::string typed = text.toStdString();
    // Shared by the three number columns: the caller has already parsed the text, and an empty
    // result turns into the rule to show.
    auto number = [&](std::optional<Decimal> value, Decimal& into,
                      const char* rule) -> std::optional<QString> {
        if (!value) {
            return QString::fromUtf8(rule);
        }
        into = *value;
        return std::nullopt;
    };
    switch (column) {
    case type_name:
        if (std::optional<std::string> refusal = line_type_name_refusal(typed)) {
            return QString::fromStdString(*refusal);
        }
        // A type being edited may itself be in `types`, so entering its present name again must
        // not count as a duplicate.
        if (typed != type.name && find_line_type(types, typed) != nullptr) {
            return QStringLiteral("there is a type of that name already");
        }
        type.name = typed;
        return std::nullopt;
    case type_material:
    case type_colour:
        if (std::optional<std::string> refusal = line_type_text_refusal(typed)) {
            return QString::fromStdString(*refusal);
        }
        (column == type_material ? type.material : type.colour) = typed;
        return std::nullopt;
    case type_elongation:
        return number(parse_elongation(typed), type.elongation,
                      "type a percentage below 100 with at most two decimals, such as 1.5");
    case type_stated_load:
        // The stated load has a stricter parser than the measuring tension below, because the
        // elongation is scaled from it and 0 would give nothing to scale from.
        return number(parse_stated_load(typed), type.stated_load,
                      "type a load above 0 and below 10000 daN with at most two decimals");
    default:
        return number(parse_load(typed), type.measuring_tension,
                      "type a load below 10000 daN with at most two decimals, such as 5");
    }
}

// Joins the parts with single spaces: "loops", "x" and "is not a whole number" read "loops x is
// not a whole number", then the ending. An empty text is left out along with its space.
QString unused_setting(const QString& what, const QString& text, const QString& why) {
    return what + (text.isEmpty() ? QString() : u' ' + text) + u' ' + why +
           QStringLiteral("; kept in the settings file, not used");
}

QString setting_refusal(const CutEntry& entry, const QString& text) {
    return unused_setting(spoken(entry.spec.key), text, entry_refusal_words(entry, text));
}

// Starts from the defaults and replaces only what the file holds and what reads, so an empty
// settings file gives the defaults.
CutAllowances load_cut_allowances() {
    QSettings settings = user_settings();
    CutAllowances a;
    for (const CutEntry& entry : cut_list_entries) {
        const QString key = latin_key(entry.spec.key);
        const QString text = stored_text(settings.value(key));
        if (settings.contains(key) && !take_entry(entry, text, a)) {
            // entry_text is called after the refusal and so gives the default that stays in use,
            // in the notation of the file.
            hold_setting(key, text, entry_text(entry, a, '.'), setting_refusal(entry, text));
        }
    }
    const QString unit_key = latin_key(units_key);
    const QString unit = stored_text(settings.value(unit_key));
    if (std::optional<WorkshopUnit> known = parse_workshop_unit(unit.toStdString())) {
        a.unit = *known;
    } else if (settings.contains(unit_key)) {
        // `a.unit` still has its default here, and that is the unit named as in use.
        hold_setting(unit_key, unit, QString::fromLatin1(unit_name(a.unit)),
                     unused_setting(QStringLiteral("workshop unit"), unit,
                                    QStringLiteral("is not cm, mm or in")));
    }
    // A settings file from before the line types holds none: the defaults stand.
    if (settings.contains(latin_key(types_key) + QStringLiteral("/size"))) {
        StoredTypes stored = read_line_types(settings);
        a.line_types = std::move(stored.types);
        for (const UnreadType& unread : stored.unread) {
            // These rows are only reported, not put on hold key by key, since save_line_types
            // finds them in the file again and keeps them.
            tell_about_settings(unread.why);
        }
    }
    // Comes after the line types, because each chosen name is looked up in the catalogue just
    // loaded.
    load_choices(settings, a);
    return a;
}

void save_cut_allowances(const CutAllowances& a) {
    QSettings settings = user_settings();
    for (const CutEntry& entry : cut_list_entries) {
        // Always '.', whatever separator the design uses, so the stored text does not change with
        // the notation.
        write_unless_held(settings, latin_key(entry.spec.key), entry_text(entry, a, '.'));
    }
    write_unless_held(settings, latin_key(units_key), QString::fromLatin1(unit_name(a.unit)));
    save_line_types(settings, a.line_types);
    save_choices(settings, a);
    keep_settings(settings);
}

SailAllowances load_sail_allowances() {
    QSettings settings = user_settings();
    SailAllowances a;
    for (const SailEntry& entry : sail_entries) {
        const QString key = latin_key(entry.spec.key);
        const QString text = stored_text(settings.value(key));
        // Parsed first and looked up only on failure: an absent key gives text that does not read,
        // and the contains check then leaves the default without a message.
        if (std::optional<Decimal> v = parse_allowance(text.toStdString())) {
            a.*entry.value = *v;
        } else if (settings.contains(key)) {
            hold_setting(key, text, shown_decimal(a.*entry.value, '.'),
                         unused_setting(spoken(entry.spec.key), text,
                                        QString::fromStdString(
                                            entry_refusal(text.toStdString(), allowance_below)
                                                .value_or("is not an allowance"))));
        }
    }
    const QString layout = stored_text(settings.value(latin_key(layout_key)));
    // Only the exact text "true" turns the layout on. Something like "yes" counts as false and,
    // being neither word, is put on hold below; an absent key is simply false.
    a.one_piece = layout == QStringLiteral("true");
    if (settings.contains(latin_key(layout_key)) && !a.one_piece &&
        layout != QStringLiteral("false")) {
        hold_setting(latin_key(layout_key), layout, QStringLiteral("false"),
                     unused_setting(QStringLiteral("one-piece layout"), layout,
                                    QStringLiteral("is neither true nor false")));
    }
    return a;
}

void save_sail_allowances(const SailAllowances& a) {
    QSettings settings = user_settings();
    for (const SailEntry& entry : sail_entries) {
        write_unless_held(settings, latin_key(entry.spec.key), shown_decimal(a.*entry.value, '.'));
    }
    // Written as the two words that load_sail_allowances compares with.
    write_unless_held(settings, latin_key(layout_key),
                      a.one_piece ? QStringLiteral("true") : QStringLiteral("false"));
    keep_settings(settings);
}

// Takes the spec rather than an entry, so it serves both cut and sail entries. The key must be the
// one the loader passed to hold_setting.
void release_entry(const EntrySpec& spec) {
    release_setting(latin_key(spec.key));
}

} // namespace dir5
