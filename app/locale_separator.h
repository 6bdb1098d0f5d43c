// The decimal separator of a locale's name, read without any toolkit: the window and the
// batch mode both take it from here.
#pragma once

#include <string_view>

namespace dir5 {

// The separator of the locale `name` names ("fr_FR.UTF-8", "de_CH", "C"): "," for a locale that
// writes its decimals with a comma or any sign other than a point, "." for a point or a name
// no locale answers to. The names are read as Qt reads them (language, optional script and
// territory, the codeset and modifier ignored) and the separators are those of Qt's locale
// data, whether or not the C library has the locale generated.
char locale_name_separator(std::string_view name);

// The separator of the user's locale: the name in LC_ALL, else LC_NUMERIC, else LANG (the
// first of them that is set and not empty), read at each call.
char environment_decimal_separator();

} // namespace dir5
