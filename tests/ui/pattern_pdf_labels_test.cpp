// The printed sail pattern read back with poppler: each bridle mark's label once, where the
// SVG writes it.
#include "ui/workshop/pattern_painting.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

// A word of the page as pdftotext's boxes give it, in page points from the top left.
struct Word {
    QString text;
    double x_min, y_min, x_max, y_max;
};

std::vector<Word> words_of(const QByteArray& pdf) {
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("pattern.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(pdf), pdf.size());
    file.close();
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(boxes)) {
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

constexpr double points_per_mm = 72 / 25.4;

struct LabelPlace {
    double x;        // the label's left end, mm from the page's left
    double baseline; // mm from the page's top
};

// The one-page print of the start-up design: the layout 10 mm in from the page's top left
// corner, so that every label stands where the SVG writes it, 10 mm further right and down.
// A12 at (1518.179, 1543.384) in the SVG at the foot of the centre line, A1 near its top at
// (1518.179, 173.884), B1 near each wing's nose at (982.357, 167.276) and (2026.002, 167.276).
TEST(PatternPdfLabels, TheOnePagePrintHasEachBridleLabelOnceWhereTheSvgHasIt) {
    StartedDesign d;
    QByteArray pdf;
    ASSERT_EQ(design_pattern_pdf(d.design.state(), Paper::a4, true, pdf), std::nullopt);
    const std::vector<Word> words = words_of(pdf);
    ASSERT_FALSE(words.empty());
    const struct {
        const char* label;
        size_t count;
        std::vector<LabelPlace> places; // from the left; none when only counted
    } cases[] = {
        {"A12", 1, {{1528.179, 1553.384}}},
        {"A1", 1, {{1528.179, 183.884}}},
        {"B1", 2, {{992.357, 177.276}, {2036.002, 177.276}}},
        {"B6", 2, {}},
    };
    for (const auto& c : cases) {
        std::vector<Word> found;
        for (const Word& w : words) {
            if (w.text == QLatin1String(c.label)) {
                found.push_back(w);
            }
        }
        ASSERT_EQ(found.size(), c.count) << c.label;
        std::sort(found.begin(), found.end(),
                  [](const Word& a, const Word& b) { return a.x_min < b.x_min; });
        for (size_t k = 0; k < c.places.size(); ++k) {
            const LabelPlace& place = c.places[k];
            // Its left end within a millimetre, its 8 mm high letters across the baseline.
            EXPECT_NEAR(found[k].x_min, place.x * points_per_mm, 1 * points_per_mm) << c.label;
            EXPECT_LT(found[k].y_min, place.baseline * points_per_mm) << c.label;
            EXPECT_GT(found[k].y_max, place.baseline * points_per_mm) << c.label;
            EXPECT_GT(found[k].y_max - found[k].y_min, 6 * points_per_mm) << c.label;
            EXPECT_LT(found[k].y_max - found[k].y_min, 12 * points_per_mm) << c.label;
        }
    }
    // Every bridle label of the page once: 12 on the centre panel, 6 on each wing.
    static const QRegularExpression bridle_label(QStringLiteral("^[AB][0-9]+$"));
    int bridle_labels = 0;
    for (const Word& w : words) {
        bridle_labels += bridle_label.match(w.text).hasMatch() ? 1 : 0;
    }
    EXPECT_EQ(bridle_labels, 24);
}

} // namespace
} // namespace dir5
