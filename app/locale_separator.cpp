// The decimal separator of a locale's name.
#include "app/locale_separator.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace dir5 {
namespace {

// Qt's locale data (CLDR) reduced to what the program needs: the languages whose decimal
// sign is not a point, and the places whose sign differs from their language's. A window test
// compares the whole of it with QLocale.
// Languages written with a decimal comma (or any sign other than a point).
const std::string_view comma_languages[] = {
    "af",  "agq", "ar",  "ast", "az",  "bas", "be",  "bg",  "br",  "bs",  "ca",  "ckb",
    "cs",  "da",  "de",  "dsb", "dua", "dyo", "el",  "eo",  "es",  "et",  "eu",  "ewo",
    "fa",  "ff",  "fi",  "fo",  "fr",  "fur", "fy",  "gl",  "hr",  "hsb", "hu",  "hy",
    "ia",  "id",  "is",  "it",  "jgo", "jv",  "ka",  "kab", "kea", "kgp", "kk",  "kkj",
    "kl",  "km",  "ks",  "ksf", "ksh", "ku",  "ky",  "lb",  "ln",  "lo",  "lrc", "lt",
    "lu",  "lv",  "mgh", "mk",  "mua", "mzn", "nb",  "nds", "nl",  "nmg", "nn",  "nnh",
    "os",  "pl",  "ps",  "pt",  "rn",  "ro",  "ru",  "rw",  "sah", "sc",  "sd",  "se",
    "seh", "sg",  "shi", "sk",  "sl",  "smn", "sq",  "sr",  "su",  "sv",  "tg",  "tk",
    "tr",  "tt",  "tzm", "uk",  "uz",  "vi",  "wae", "wo",  "yav", "yrl", "zgh",
};
// Places whose separator differs from their language's.
const std::pair<std::string_view, char> exceptions[] = {
    {"ar_AE", '.'}, {"ar_EH", '.'}, {"az_IR", '.'},  {"de_CH", '.'}, {"de_LI", '.'}, {"en_AT", ','},
    {"en_BE", ','}, {"en_DE", ','}, {"en_DK", ','},  {"en_FI", ','}, {"en_NL", ','}, {"en_SE", ','},
    {"en_SI", ','}, {"en_ZA", ','}, {"es_419", '.'}, {"es_BR", '.'}, {"es_BZ", '.'}, {"es_CU", '.'},
    {"es_DO", '.'}, {"es_GT", '.'}, {"es_HN", '.'},  {"es_MX", '.'}, {"es_NI", '.'}, {"es_PA", '.'},
    {"es_PE", '.'}, {"es_PR", '.'}, {"es_SV", '.'},  {"es_US", '.'}, {"it_CH", '.'}, {"ms_BN", ','},
    {"ms_ID", ','}, {"pa_PK", ','}, {"qu_BO", ','},  {"sd_IN", '.'}, {"sw_CD", ','}, {"ur_IN", ','},
};

char language_separator(std::string_view language) {
    return std::find(std::begin(comma_languages), std::end(comma_languages), language) !=
                   std::end(comma_languages)
               ? ','
               : '.';
}

} // namespace

char locale_name_separator(std::string_view name) {
    // "language[_Script][_TERRITORY][.codeset][@modifier]"
    name = name.substr(0, name.find_first_of(".@"));
    std::string parts[3];
    int count = 0;
    for (size_t start = 0; start <= name.size() && count < 3;) {
        const size_t end = std::min(name.find_first_of("_-", start), name.size());
        parts[count++] = std::string(name.substr(start, end - start));
        start = end + 1;
    }
    const std::string& language = parts[0];
    if (language.empty() || language == "C" || language == "POSIX") {
        return '.';
    }
    // A script of four letters stands between the language and the territory.
    const std::string& territory = parts[1].size() == 4 ? parts[2] : parts[1];
    if (!territory.empty()) {
        const std::string full = language + "_" + territory;
        for (const auto& [place, separator] : exceptions) {
            if (place == full) {
                return separator;
            }
        }
    }
    return language_separator(language);
}

char environment_decimal_separator() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return locale_name_separator(value);
        }
    }
    return '.';
}

} // namespace dir5
