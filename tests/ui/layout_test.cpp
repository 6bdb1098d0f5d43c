// A window that fits every screen: it scrolls when the screen is small, grows its drawings
// when it is large, keeps every control in its place and every value in full view.
#include <algorithm>
#include <string>

#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

QScrollArea* content(const ShownWindow& w) {
    return w.find<QScrollArea>(QStringLiteral("content"));
}

// Every field the user types into.
std::vector<QLineEdit*> entry_fields(const ShownWindow& w) {
    std::vector<QLineEdit*> fields;
    for (QLineEdit* f : w.window->findChildren<QLineEdit*>()) {
        if (f->focusPolicy() != Qt::NoFocus && f->isEnabled() && f->isVisible() &&
            f->window() == w.window.get()) {
            fields.push_back(f);
        }
    }
    return fields;
}

// Scrolls the content to the field and checks that all of it is in view; `where` ends the
// message of a failure.
void scroll_to(QScrollArea* scroll, QLineEdit* f, const std::string& where) {
    // The last edit may have changed the status bar's message, and with it the room.
    QApplication::processEvents();
    scroll->ensureWidgetVisible(f);
    QApplication::processEvents();
    const QRect in_view(f->mapTo(scroll->viewport(), QPoint(0, 0)), f->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(in_view))
        << f->objectName().toStdString() << where;
}

TEST(WindowLayout, EveryFieldCanBeScrolledIntoViewAndTypedIntoOnASmallScreen) {
    ShownWindow w;
    const QSize natural = w.window->sizeHint();
    EXPECT_GE(natural.width(), 1000);
    for (QSize size : {QSize(1093, 570), QSize(683, 480), natural}) {
        w.window->resize(size);
        QApplication::processEvents();
        EXPECT_LE(w.window->width(), size.width());
        EXPECT_LE(w.window->height(), size.height());
        const QWidget* plot = w.window->plot();
        EXPECT_EQ(plot->width(), plot->height()) << size.width() << "x" << size.height();
        EXPECT_GE(plot->width(), 300) << size.width() << "x" << size.height();
        QScrollArea* scroll = content(w);
        const std::vector<QLineEdit*> fields = entry_fields(w);
        EXPECT_GE(fields.size(), 19u);
        for (QLineEdit* f : fields) {
            scroll_to(scroll, f,
                      " at " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            w.select_all(f);
            QTest::keyClick(f, Qt::Key_7);
            EXPECT_EQ(f->text().toStdString(), "7.00") << f->objectName().toStdString();
            QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
        }
    }
    EXPECT_EQ(w.text("A"), "150.00");
    EXPECT_EQ(w.desktop.beeps, 0);
}

// The window as the program opens it on a first run, on whatever screen the test runs on (the
// offscreen screen, or Xvfb with a scale, see CMakeLists.txt): within the screen, and every
// field reachable and open to typing, in standard bridling and then in cascade bridling, where
// the primaries and the handle are the fields.
TEST(WindowLayout, OpensWithinTheScreenWithEveryFieldWithinReach) {
    ShownWindow w;
    const QRect room = w.window->screen()->availableGeometry();
    EXPECT_LE(w.window->width(), room.width());
    EXPECT_LE(w.window->height(), room.height());
    EXPECT_TRUE(room.contains(w.window->geometry())) << room.width() << "x" << room.height();
    QScrollArea* scroll = content(w);
    std::vector<std::string> reached;
    auto reach_every_field = [&] {
        for (QLineEdit* f : entry_fields(w)) {
            scroll_to(scroll, f, "");
            // Clicked where it shows, as a user would.
            QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() / 2, f->height() / 2));
            EXPECT_TRUE(f->hasFocus()) << f->objectName().toStdString();
            QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f, Qt::Key_4);
            EXPECT_EQ(f->text().toStdString(), "4.00") << f->objectName().toStdString();
            QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
            reached.push_back(f->objectName().toStdString());
        }
    };
    reach_every_field();
    QRadioButton* cascade = w.find<QRadioButton>(QStringLiteral("bridling_Option_1"));
    scroll->ensureWidgetVisible(cascade);
    QApplication::processEvents();
    QTest::mouseClick(cascade, Qt::LeftButton);
    ASSERT_TRUE(cascade->isChecked());
    reach_every_field();
    for (const char* name : {"A_pri", "B_pri", "handle_0"}) {
        EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;
    }
    EXPECT_EQ(w.text("A"), "150.00");
    EXPECT_EQ(w.desktop.beeps, 0);
}

TEST(WindowLayout, ALargerWindowGrowsThePlotAndTheDrawingNotTheFields) {
    ShownWindow w;
    w.window->resize(w.window->sizeHint());
    QApplication::processEvents();
    const int plot = w.window->plot()->width();
    const int drawing = w.find<QWidget>(QStringLiteral("planform"))->width();
    const QSize field = w.field("A_length_0")->size();
    w.window->resize(1920, 1050);
    QApplication::processEvents();
    EXPECT_GT(w.window->plot()->width(), plot + 100);
    EXPECT_EQ(w.window->plot()->width(), w.window->plot()->height());
    EXPECT_GT(w.find<QWidget>(QStringLiteral("planform"))->width(), drawing + 100);
    EXPECT_EQ(w.field("A_length_0")->size(), field);
    // Nothing to scroll.
    EXPECT_FALSE(content(w)->verticalScrollBar()->isVisible());
    EXPECT_FALSE(content(w)->horizontalScrollBar()->isVisible());
}

TEST(WindowLayout, NothingMovesWhenTheModeSwitchesOrTheBrakesAreCleared) {
    ShownWindow w;
    const char* watched[] = {"A_box",        "B_box",      "bridling_box",     "plot",
                             "A_length_0",   "B_length_0", "Check_brake_A_11", "Check_show_A",
                             "Check_show_B", "A",          "handle_0",         "bridling_Option_1"};
    auto places = [&] {
        std::vector<QRect> r;
        for (const char* name : watched) {
            QWidget* widget = w.find<QWidget>(QString::fromLatin1(name));
            r.emplace_back(widget->mapTo(w.window.get(), QPoint(0, 0)), widget->size());
        }
        return r;
    };
    const std::vector<QRect> start = places();
    auto same = [&](const char* after) {
        QApplication::processEvents();
        const std::vector<QRect> now = places();
        for (size_t k = 0; k < now.size(); ++k) {
            EXPECT_EQ(now[k], start[k]) << watched[k] << " after " << after;
        }
    };
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton);
    same("cascade");
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_0")), Qt::LeftButton);
    for (int k = 6; k < 12; ++k) {
        QCheckBox* brake = w.find<QCheckBox>(QStringLiteral("Check_brake_A_%1").arg(k));
        if (brake->isChecked()) {
            QTest::mouseClick(brake, Qt::LeftButton);
        }
    }
    EXPECT_FALSE(w.field("handle_0")->isVisible());
    same("clearing the A brakes");
}

TEST(WindowLayout, EveryValueShowsInFull) {
    ShownWindow w;
    // Sizes up to a surface of about 95000 square metres, and lengths of five digits.
    for (const char* size : {"910", "5000", "28000"}) {
        w.type_over("A", size);
        for (QLineEdit* f : w.window->findChildren<QLineEdit*>()) {
            if (!f->isVisible()) {
                continue;
            }
            const int text = f->fontMetrics().horizontalAdvance(f->text());
            EXPECT_LE(text + 6, f->width())
                << f->objectName().toStdString() << " " << f->text().toStdString();
        }
    }
    EXPECT_GE(w.text("surface").size(), 8u);
}

// The plot with its legends taken away, to see what they would cover.
QImage drawing_alone(const ShownWindow& w) {
    PlotView* plot = w.window->plot();
    const bool a = plot->A_profile()->isVisible();
    const bool b = plot->B_profile()->isVisible();
    plot->A_profile()->hide();
    plot->B_profile()->hide();
    const QImage image = plot->grab().toImage();
    plot->A_profile()->setVisible(a);
    plot->B_profile()->setVisible(b);
    return image;
}

TEST(WindowLayout, TheProfileLegendsCoverNoLine) {
    ShownWindow w;
    const struct {
        const char* name;
        std::function<void()> change;
    } designs[] = {
        {"start-up", [] {}},
        {"B shown",
         [&] {
             QTest::mouseClick(w.find<QCheckBox>(QStringLiteral("Check_show_B")), Qt::LeftButton);
         }},
        {"A11 and A12 not braked",
         [&] {
             QTest::mouseClick(w.find<QCheckBox>(QStringLiteral("Check_brake_A_10")),
                               Qt::LeftButton);
             QTest::mouseClick(w.find<QCheckBox>(QStringLiteral("Check_brake_A_11")),
                               Qt::LeftButton);
         }},
        {"large A",
         [&] {
             w.type_over("A", "2000");
             QTest::keyClick(w.field("A"), Qt::Key_Tab);
         }},
        {"lines hidden",
         [&] { QTest::mouseClick(w.window->plot()->show_lines(), Qt::LeftButton); }},
    };
    for (const auto& design : designs) {
        design.change();
        QApplication::processEvents();
        const QImage image = drawing_alone(w);
        const QColor paper = image.pixelColor(1, image.height() - 2);
        for (QLabel* legend : {w.window->plot()->A_profile(), w.window->plot()->B_profile()}) {
            if (!legend->isVisible()) {
                continue;
            }
            // The image counts device pixels, the legend's place logical ones.
            const qreal ratio = image.devicePixelRatio();
            const QRect r =
                QRectF(QPointF(legend->pos()) * ratio, QSizeF(legend->size()) * ratio).toRect();
            int covered = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    covered += image.pixelColor(x, y) != paper ? 1 : 0;
                }
            }
            EXPECT_EQ(covered, 0) << legend->objectName().toStdString() << " in " << design.name;
        }
    }
}

TEST(WindowLook, TheProfileTogglesAreOnLightYellow) {
    ShownWindow w;
    for (const char* name : {"Check_show_A", "Check_show_B"}) {
        QCheckBox* box = w.find<QCheckBox>(QString::fromLatin1(name));
        const QImage image = box->grab().toImage();
        // Right of the caption, where only the background shows.
        EXPECT_EQ(image.pixelColor(image.width() - 2, 1), QColor(255, 255, 192)) << name;
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(255, 255, 192))
            << name;
    }
}

} // namespace
} // namespace dir5::testing
