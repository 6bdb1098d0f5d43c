// What must hold of the window after any action: its widgets show the design exactly, every
// number is well formed, and the bridle lengths follow the size.
#pragma once

#include <string>
#include <vector>

#include <QApplication>

#include <gtest/gtest.h>

#include "model/decimal.h"
#include "tests/model/design_fixture.h"
#include "tests/ui/window_fixture.h"

namespace dir5::testing {

inline QString field_name(FieldId id) {
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F",   "G",   "H",      "I",
                                          "K", "L", "M", "N", "T", "A_A", "B_B", "surface"};
    const int k = static_cast<int>(id);
    if (id <= FieldId::surface) {
        return QString::fromLatin1(letters[k]);
    }
    if (id <= FieldId::A_length11) {
        return QStringLiteral("A_length_%1").arg(k - static_cast<int>(FieldId::A_length0));
    }
    if (id <= FieldId::B_length5) {
        return QStringLiteral("B_length_%1").arg(k - static_cast<int>(FieldId::B_length0));
    }
    return id == FieldId::A_pri   ? QStringLiteral("A_pri")
           : id == FieldId::B_pri ? QStringLiteral("B_pri")
                                  : QStringLiteral("handle_0");
}

// The six kinds of field a user types into.
inline std::vector<FieldId> numeric_field_ids() {
    std::vector<FieldId> ids{FieldId::A, FieldId::A_pri, FieldId::B_pri, FieldId::handle0};
    for (int i = 0; i < 12; ++i) {
        ids.push_back(A_length_id(i));
    }
    for (int j = 0; j < 6; ++j) {
        ids.push_back(B_length_id(j));
    }
    return ids;
}

inline bool is_length(FieldId id) {
    return id >= FieldId::A_length0 && id <= FieldId::B_length5;
}

inline QString checkbox_name(CheckId id) {
    const int k = static_cast<int>(id);
    if (id <= CheckId::Check_brake_A11) {
        return QStringLiteral("Check_brake_A_%1").arg(k);
    }
    if (id <= CheckId::Check_brake_B5) {
        return QStringLiteral("Check_brake_B_%1")
            .arg(k - static_cast<int>(CheckId::Check_brake_B0));
    }
    return id == CheckId::Check_show_A ? QStringLiteral("Check_show_A")
                                       : QStringLiteral("Check_show_B");
}

// Checks the whole window against its design; `where` names the action in a failure.
inline void check_window(const ShownWindow& w, const std::string& where) {
    const Design& design = w.window->design();
    const DesignState& s = design.state();
    const char sep = s.decimal_separator;
    const QWidget* focus = QApplication::focusWidget();

    // The widgets show exactly the controls of the design.
    for (int k = 0; k < field_count; ++k) {
        const FieldId id = static_cast<FieldId>(k);
        const TextField& f = s.field(id);
        const QLineEdit* widget = w.window->findChild<QLineEdit*>(field_name(id));
        ASSERT_NE(widget, nullptr) << field_name(id).toStdString();
        const std::string name = widget->objectName().toStdString();
        ASSERT_EQ(widget->text().toStdString(), f.text) << where << ": text of " << name;
        ASSERT_EQ(widget->palette().color(QPalette::Active, QPalette::Text),
                  QColor(f.colour.red, f.colour.green, f.colour.blue))
            << where << ": colour of " << name;
        ASSERT_EQ(widget->isEnabled(), f.enabled) << where << ": enabled state of " << name;
        ASSERT_EQ(!widget->isHidden(), f.visible) << where << ": visibility of " << name;
    }
    for (int k = 0; k < check_count; ++k) {
        const CheckId id = static_cast<CheckId>(k);
        const QCheckBox* box = id == CheckId::show_lines
                                   ? w.window->plot()->show_lines()
                                   : w.window->findChild<QCheckBox*>(checkbox_name(id));
        ASSERT_NE(box, nullptr) << k;
        const std::string name =
            id == CheckId::show_lines ? "show_lines" : box->objectName().toStdString();
        ASSERT_EQ(box->isChecked(), s.check(id).value != 0) << where << ": " << name;
        ASSERT_EQ(box->isEnabled(), s.check(id).enabled) << where << ": enabled state of " << name;
    }
    static const char* const label_names[] = {"Label3_0", "Label3_1", "A_pri_label", "B_pri_label",
                                              "handle_label"};
    for (int k = 0; k < label_count; ++k) {
        const Label& l = s.label(static_cast<LabelId>(k));
        const QLabel* widget = w.window->findChild<QLabel*>(QString::fromLatin1(label_names[k]));
        ASSERT_NE(widget, nullptr) << label_names[k];
        ASSERT_EQ(widget->text().toStdString(), l.caption) << where << ": " << label_names[k];
        ASSERT_EQ(!widget->isHidden(), l.visible) << where << ": " << label_names[k];
    }
    for (int k = 0; k < 2; ++k) {
        const QRadioButton* option =
            w.window->findChild<QRadioButton*>(QStringLiteral("bridling_Option_%1").arg(k));
        ASSERT_NE(option, nullptr);
        ASSERT_EQ(option->isChecked(), s.bridles.bridling_Option.selected == k) << where;
    }

    // Every number is well formed; only the field being typed into may hold an unfinished
    // entry (a lone separator), which leaving it refills.
    auto unfinished = [&](FieldId id) {
        return focus != nullptr && focus->objectName() == field_name(id) &&
               !Decimal::parse(s.field(id).text, sep);
    };
    for (int k = 0; k < field_count; ++k) {
        const FieldId id = static_cast<FieldId>(k);
        if (unfinished(id)) {
            continue;
        }
        const bool negative = is_length(id) && !s.bridles.standard();
        ASSERT_TRUE(well_formed(s.field(id).text, sep, negative))
            << where << ": " << field_name(id).toStdString() << " shows \"" << s.field(id).text
            << "\"";
    }

    // Every shown length is its relative length scaled to the current size, as far as a
    // double holds it: the relative and standard lengths are doubles, which enter the decimal
    // arithmetic with 15 significant digits, so a length of more than 13 digits (a size of
    // ten digits makes them) may come back a hundredth off or lose its last digits.
    if (unfinished(FieldId::A)) {
        return;
    }
    const Decimal a = design.value(FieldId::A);
    ASSERT_FALSE(a.is_zero()) << where;
    const Decimal ref_A = Decimal::from_double(s.planform.ref_A);
    for (int k = 0; k < 18; ++k) {
        const FieldId id = k < 12 ? A_length_id(k) : B_length_id(k - 12);
        if (unfinished(id)) {
            continue;
        }
        const std::string& shown = s.field(id).text;
        if (shown.size() - (shown[0] == '-' ? 2 : 1) > 13) {
            continue;
        }
        const double rel = k < 12 ? s.bridles.A_rel[static_cast<size_t>(k)]
                                  : s.bridles.B_rel[static_cast<size_t>(k - 12)];
        ASSERT_EQ(design.format(a / ref_A * Decimal::from_double(rel)), shown)
            << where << ": " << field_name(id).toStdString() << " against its relative length "
            << rel;
        // In standard bridling the last recompute saved the shown lengths as the standard
        // ones; a length typed since is solved, and saved, when the focus leaves it.
        const bool typing_a_length = focus != nullptr && focus->objectName().contains(u"_length_");
        if (s.bridles.standard() && !typing_a_length) {
            const double standard = k < 12 ? s.bridles.A_std[static_cast<size_t>(k)]
                                           : s.bridles.B_std[static_cast<size_t>(k - 12)];
            ASSERT_EQ(design.format(Decimal::from_double(standard)), shown)
                << where << ": " << field_name(id).toStdString() << " against its standard length";
        }
    }
}

} // namespace dir5::testing
