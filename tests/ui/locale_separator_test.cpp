// The window's separator for a locale's name is Qt's, for every locale Qt knows.
#include <QLocale>

#include <gtest/gtest.h>

#include "app/locale_separator.h"

namespace dir5 {
namespace {

// Checks locale_name_separator against the decimal point QLocale gives for the same name, first
// for each locale Qt lists, in four spellings, then for a few fixed names.
char qt_separator(const QString& name) {
    // The answer has two values: a decimal point that is neither '.' nor ',', such as the Arabic
    // one, counts as ','.
    return QLocale(name).decimalPoint() == QStringLiteral(".") ? '.' : ',';
}

TEST(LocaleSeparator, AgreesWithQtForEveryLocaleItKnows) {
    int commas = 0;
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(all.size(), 100);
    for (const QLocale& locale : all) {
        const QString name = locale.name();
        const QString language = name.section(u'_', 0, 0);
        for (const QString& written :
             {name, name + QStringLiteral(".UTF-8"), name + QStringLiteral("@euro"), language}) {
            const char expected = qt_separator(written);
            EXPECT_EQ(locale_name_separator(written.toStdString()), expected)
                << written.toStdString();
            commas += expected == ',' ? 1 : 0;
        }
    }
    // Without enough commas expected, a function that returned '.' for every name would pass the
    // loop above. One locale can add up to four.
    EXPECT_GT(commas, 100);
    for (const char* name : {"C", "POSIX", "", "C.UTF-8", "xx_NOWHERE.UTF-8", "fr_US.UTF-8",
                             "sr_Latn_RS", "de_CH.utf8"}) {
        EXPECT_EQ(locale_name_separator(name), qt_separator(QString::fromLatin1(name))) << name;
    }
}

} // namespace
} // namespace dir5
