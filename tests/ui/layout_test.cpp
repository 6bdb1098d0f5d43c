// A window that fits every screen: it scrolls when the screen is small, grows its drawings
// when it is large, keeps every control in its place and every value in full view.
#include <algorithm>
#include <string>

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"
#include "ui/window/about_box.h"
#include "ui/workshop/cut_list_window.h"
#include "ui/window/eliding_label.h"
#include "ui/platform/help_window.h"
#include "ui/platform/window_place.h"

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

// Whether `window` lies within the screen's free area and either clear of the main window or
// over it because neither side had room for it.
void expect_within_and_beside(const ShownWindow& w, QWidget* window, const char* name) {
    ASSERT_NE(window, nullptr) << name;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
    QApplication::processEvents();
    const QRect room = w.window->screen()->availableGeometry();
    const QRect main = w.window->frameGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(room.contains(frame))
        << name << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " on a free area of " << room.width() << "x" << room.height();
    const bool room_right = main.right() + 8 + frame.width() <= room.right();
    const bool room_left = main.left() - 8 - frame.width() >= room.left();
    if (room_right || room_left) {
        EXPECT_FALSE(frame.intersects(main)) << name << " is not beside the main window";
    }
}

// Where a window goes, frame included: right of the main window, else left of it, else over
// it; never beyond the free area, cut down to it when larger.
TEST(WindowLayout, PlaceBesideTheMainWindow) {
    struct PlaceCase {
        const char* name;
        QSize size;
        QSize frame;
        QRect room;
        QRect beside;
        QRect expected;
    };
    const QRect screen(0, 0, 1366, 768);
    const PlaceCase cases[] = {
        {"right", {720, 560}, {0, 0}, screen, {0, 0, 600, 700}, {608, 0, 720, 560}},
        {"right with frames",
         {700, 500},
         {10, 30},
         screen,
         {20, 40, 600, 600},
         {628, 40, 710, 530}},
        {"left", {600, 400}, {0, 0}, screen, {700, 100, 600, 600}, {92, 100, 600, 400}},
        {"over, no room on either side",
         {720, 560},
         {0, 0},
         screen,
         {0, 0, 1366, 740},
         {0, 0, 720, 560}},
        {"over, kept on the screen",
         {720, 560},
         {0, 0},
         screen,
         {400, 300, 600, 400},
         {400, 208, 720, 560}},
        {"larger than the screen",
         {1800, 1120},
         {0, 0},
         {0, 27, 960, 513},
         {0, 27, 960, 513},
         {0, 27, 960, 513}},
        {"a free area that starts below a panel",
         {500, 300},
         {0, 0},
         {100, 50, 1266, 718},
         {120, 0, 400, 300},
         {528, 50, 500, 300}},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(place_beside(c.size, c.frame, c.room, c.beside), c.expected) << c.name;
    }
}

// Every window the program opens lies within the screen's free area, beside the main window
// where there is room and over it where there is not; the cut list keeps its buttons in view
// and, on a screen 1366 wide, shows every column of its table at once.
TEST(WindowLayout, EveryWindowOpensWithinTheScreenBesideTheMainWindow) {
    ShownWindow w;
    w.window->show_cut_list();
    auto* cut_list = w.window->findChild<CutListWindow*>();
    expect_within_and_beside(w, cut_list, "the cut list");
    ASSERT_NE(cut_list, nullptr);
    for (const char* name : {"copy", "export_csv", "close"}) {
        auto* button = cut_list->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        const QRect at(button->mapTo(cut_list, QPoint(0, 0)), button->size());
        EXPECT_TRUE(cut_list->rect().contains(at)) << name << " is cut off";
    }
    // The table scrolls its rows; the buttons stay below it.
    QTableWidget* table = cut_list->table();
    EXPECT_GT(table->rowCount(), 18);
    EXPECT_GT(table->height(), 5 * table->rowHeight(0));
    // Scrolled to its last column and its last row, the table still shows each row's line
    // at its left edge, level with the row.
    auto* frozen = cut_list->findChild<QTableView*>(QStringLiteral("cut_list_frozen_line"));
    ASSERT_NE(frozen, nullptr);
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->width(), table->columnWidth(0));
    EXPECT_LE(frozen->x(), table->frameWidth());
    const int last = table->rowCount() - 1;
    const QRect last_row = table->visualRect(table->model()->index(last, table->columnCount() - 1));
    ASSERT_TRUE(table->viewport()->rect().intersects(last_row));
    const QPoint level = frozen->viewport()->mapFromGlobal(
        table->viewport()->mapToGlobal(QPoint(frozen->width() / 2, last_row.center().y())));
    const QModelIndex shown = frozen->indexAt(level);
    EXPECT_EQ(shown.row(), last);
    EXPECT_EQ(shown.column(), 0);
    EXPECT_EQ(shown.data().toString(), table->item(last, 0)->text());
    EXPECT_FALSE(table->item(last, 0)->text().isEmpty());
    cut_list->close();

    w.window->show_help();
    expect_within_and_beside(w, w.window->findChild<HelpWindow*>(), "the help");
    w.window->findChild<HelpWindow*>()->close();

    w.window->show_about();
    AboutBox* about = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        about = about != nullptr ? about : qobject_cast<AboutBox*>(top);
    }
    expect_within_and_beside(w, about, "the About box");
    about->reject();
    QApplication::processEvents();

    // The 3-D view draws with OpenGL, which only the X server's platform gives here.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        w.window->activateWindow();
        w.window->show_3d_view();
        QWidget* view = w.window->findChild<QWidget*>(QStringLiteral("kite_view"));
        expect_within_and_beside(w, view, "the 3-D view");
        view->close();
    }
}

// A message longer than the status bar is cut with an ellipsis at the window's edge, never
// widens the window, and its tooltip holds all of it.
TEST(WindowLayout, ALongStatusIsCutWithAnEllipsisAndWholeInItsTip) {
    ShownWindow w;
    w.window->resize(700, 500);
    w.type_over("A_length_0", "1.77");
    QTest::keyClick(w.field("A_length_0"), Qt::Key_Tab);
    QApplication::processEvents();
    auto* status = w.find<ElidingLabel>(QStringLiteral("fit_status"));
    ASSERT_NE(status, nullptr);
    const QString message = status->text();
    // A1 that short pulls every other line out of shape, the B lines last.
    EXPECT_TRUE(message.startsWith(QStringLiteral("A2: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("; B6: "))) << message.toStdString();
    EXPECT_EQ(status->toolTip(), message);
    EXPECT_LE(w.window->width(), 700);
    const QString shown = status->shown_text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(shown.size(), message.size());
    EXPECT_TRUE(message.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_LE(status->fontMetrics().horizontalAdvance(shown), status->contentsRect().width());
    EXPECT_GT(status->width(), 200);

    // Wide enough, the whole message shows.
    w.window->resize(1900, 500);
    QApplication::processEvents();
    if (status->fontMetrics().horizontalAdvance(message) <= status->contentsRect().width()) {
        EXPECT_EQ(status->shown_text(), message);
    }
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

// A field that tells Qt it paints its whole box opaquely keeps the drawing beneath from
// being painted again at each of its new texts; it must then cover every pixel of its box,
// or the drawing's old pixels would show through. A frame's rounded corners do not.
TEST(WindowLook, EveryFieldThatPaintsOpaquelyCoversItsWholeBox) {
    ShownWindow w;
    QTest::keyClick(w.field("A"), Qt::Key_5);
    int opaque = 0;
    for (QLineEdit* field : w.window->findChildren<QLineEdit*>()) {
        if (!field->testAttribute(Qt::WA_OpaquePaintEvent) || !field->isVisible()) {
            continue;
        }
        ++opaque;
        EXPECT_FALSE(field->hasFrame()) << field->objectName().toStdString();
        for (bool enabled : {true, false}) {
            field->setEnabled(enabled);
            QImage image(field->size(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            field->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            int clear = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    clear += qAlpha(image.pixel(x, y)) != 255 ? 1 : 0;
                }
            }
            EXPECT_EQ(clear, 0) << field->objectName().toStdString()
                                << (enabled ? "" : " (disabled)");
        }
    }
    // The letters and the surface on the drawing: H, I, B, T, K, L, C to G, M, N, surface.
    EXPECT_GE(opaque, 14);
}

} // namespace
} // namespace dir5::testing
