// The cut allowances as their fields name them and the settings keep them.
#include "ui/workshop/cut_list_settings.h"

#include <algorithm>

#include <QSettings>

#include "model/cut_list.h"
#include "model/line_types.h"
#include "model/workshop_units.h"
#include "ui/platform/remembered_places.h"
#include "ui/window/shown_decimal.h"

namespace dir5 {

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

const std::array<TypeColumn, 6> type_columns = {{
    {.title = "name", .key = "name"},
    {.title = "material", .key = "material"},
    {.title = "elongation (%)", .key = "elongation"},
    {.title = "at load (daN)", .key = "stated_load"},
    {.title = "measure at (daN)", .key = "measuring_tension"},
    {.title = "colour", .key = "colour"},
}};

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
constexpr const char* own_types_key = "cut_list/line_type_of";
constexpr const char* own_loops_key = "cut_list/loops_of";
constexpr const char* types_key = "cut_list/line_types";

QString latin_key(const char* key) {
    return QString::fromLatin1(key);
}

// The types a settings file holds, each value read as a builder would type it; a type with a
// value that does not read, a second type of one name, or one beyond the most the window
// takes, is left out. "none" always comes first.
std::vector<LineType> load_line_types(QSettings& settings) {
    std::vector<LineType> types = {default_line_types().front()};
    const int count = std::min(settings.beginReadArray(latin_key(types_key)), most_line_types);
    for (int k = 0; k < count; ++k) {
        settings.setArrayIndex(k);
        LineType type;
        bool ok = true;
        for (int c = 0; c < static_cast<int>(type_columns.size()) && ok; ++c) {
            const QVariant value = settings.value(latin_key(type_columns[c].key));
            ok = value.isValid() && !set_type_cell(type, c, value.toString(), types);
        }
        if (ok) {
            types.push_back(type);
        }
    }
    settings.endArray();
    return types;
}

void save_line_types(QSettings& settings, const std::vector<LineType>& types) {
    settings.remove(latin_key(types_key));
    settings.beginWriteArray(latin_key(types_key));
    // "none" is the program's own and is not kept.
    for (std::size_t k = 1; k < types.size(); ++k) {
        settings.setArrayIndex(static_cast<int>(k - 1));
        for (int c = 0; c < static_cast<int>(type_columns.size()); ++c) {
            settings.setValue(latin_key(type_columns[c].key), type_cell(types[k], c, '.'));
        }
    }
    settings.endArray();
}

// The choices of type: for each row as a whole, then each line's own type and loops, the
// lines by name under a group of their own. A choice of a type the catalogue does not hold
// is left out.
void load_choices(QSettings& settings, CutAllowances& a) {
    auto known = [&](const QString& name) {
        return find_line_type(a.line_types, name.toStdString()) != nullptr;
    };
    for (const RowChoice& row : row_choices) {
        const QString name = settings.value(latin_key(row.key)).toString();
        if (known(name) || (row.may_follow_row && name.isEmpty())) {
            a.line_type_choice.*row.choice = name.toStdString();
        }
    }
    settings.beginGroup(latin_key(own_types_key));
    for (const QString& line : settings.childKeys()) {
        const QString name = settings.value(line).toString();
        if (is_line_name(line.toStdString()) && known(name)) {
            a.line_type_choice.lines[line.toStdString()] = name.toStdString();
        }
    }
    settings.endGroup();
    settings.beginGroup(latin_key(own_loops_key));
    for (const QString& line : settings.childKeys()) {
        const std::optional<int> n = parse_loops(settings.value(line).toString().toStdString());
        if (is_line_name(line.toStdString()) && n) {
            a.line_loops[line.toStdString()] = *n;
        }
    }
    settings.endGroup();
}

void save_choices(QSettings& settings, const CutAllowances& a) {
    for (const RowChoice& row : row_choices) {
        settings.setValue(latin_key(row.key),
                          QString::fromStdString(a.line_type_choice.*row.choice));
    }
    settings.remove(latin_key(own_types_key));
    settings.beginGroup(latin_key(own_types_key));
    for (const auto& [line, name] : a.line_type_choice.lines) {
        settings.setValue(QString::fromStdString(line), QString::fromStdString(name));
    }
    settings.endGroup();
    settings.remove(latin_key(own_loops_key));
    settings.beginGroup(latin_key(own_loops_key));
    for (const auto& [line, loops] : a.line_loops) {
        settings.setValue(QString::fromStdString(line), QString::number(loops));
    }
    settings.endGroup();
}

} // namespace

QString entry_text(const CutEntry& entry, const CutAllowances& allowances, char separator) {
    return entry.kind == EntryKind::loops ? QString::number(allowances.loops)
                                          : shown_decimal(allowances.*entry.value, separator);
}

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
    default:
        return QString::fromStdString(type.colour);
    }
}

std::optional<QString> set_type_cell(LineType& type, int column, const QString& text,
                                     const std::vector<LineType>& types) {
    const std::string typed = text.toStdString();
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
        return number(parse_stated_load(typed), type.stated_load,
                      "type a load above 0 and below 10000 daN with at most two decimals");
    default:
        return number(parse_load(typed), type.measuring_tension,
                      "type a load below 10000 daN with at most two decimals, such as 5");
    }
}

CutAllowances load_cut_allowances() {
    QSettings settings = user_settings();
    CutAllowances a;
    for (const CutEntry& entry : cut_list_entries) {
        take_entry(entry, settings.value(latin_key(entry.spec.key)).toString(), a);
    }
    if (std::optional<WorkshopUnit> unit =
            parse_workshop_unit(settings.value(latin_key(units_key)).toString().toStdString())) {
        a.unit = *unit;
    }
    // A settings file from before the line types holds none: the defaults stand.
    if (settings.contains(latin_key(types_key) + QStringLiteral("/size"))) {
        a.line_types = load_line_types(settings);
    }
    load_choices(settings, a);
    return a;
}

void save_cut_allowances(const CutAllowances& a) {
    QSettings settings = user_settings();
    for (const CutEntry& entry : cut_list_entries) {
        settings.setValue(latin_key(entry.spec.key), entry_text(entry, a, '.'));
    }
    settings.setValue(latin_key(units_key), QString::fromLatin1(unit_name(a.unit)));
    save_line_types(settings, a.line_types);
    save_choices(settings, a);
    keep_settings(settings);
}

SailAllowances load_sail_allowances() {
    QSettings settings = user_settings();
    SailAllowances a;
    for (const SailEntry& entry : sail_entries) {
        if (std::optional<Decimal> v = parse_allowance(
                settings.value(latin_key(entry.spec.key)).toString().toStdString())) {
            a.*entry.value = *v;
        }
    }
    a.one_piece = settings.value(latin_key(layout_key)).toString() == QStringLiteral("true");
    return a;
}

void save_sail_allowances(const SailAllowances& a) {
    QSettings settings = user_settings();
    for (const SailEntry& entry : sail_entries) {
        settings.setValue(latin_key(entry.spec.key), shown_decimal(a.*entry.value, '.'));
    }
    settings.setValue(latin_key(layout_key),
                      a.one_piece ? QStringLiteral("true") : QStringLiteral("false"));
    keep_settings(settings);
}

} // namespace dir5
