// The 3-D view as a user meets it, rendered by Qt 3D on a real X server (Xvfb, Mesa's
// software OpenGL): the canopy in the middle of the frame, a frame that follows a new A and a
// turn of the view, the reason in place of the kite for a design that cannot be rendered, and
// the compared kite drawn as a ghost over the design.
#include "ui/views/kite_view.h"

#include <QAction>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <sstream>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "app/batch.h"
#include "tests/ui/window_fixture.h"
#include "ui/workshop/comparison_window.h"
#include "ui/workshop/trim_window.h"
#include "files/trim_file.h"
#include <QCheckBox>
#include <QComboBox>
#include <fstream>

namespace dir5::testing {
namespace {

// The canopy's yellow: red and green strong, blue weak.
bool canopy_coloured(QColor c) {
    return c.red() > 150 && c.green() > 150 && c.blue() < 90;
}

// How many canopy-coloured pixels lie in the middle ninth of the frame.
int canopy_in_the_middle(const QImage& frame) {
    int n = 0;
    for (int y = frame.height() / 3; y < 2 * frame.height() / 3; ++y) {
        for (int x = frame.width() / 3; x < 2 * frame.width() / 3; ++x) {
            n += canopy_coloured(frame.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// The canopy-coloured pixels left and right of the frame's middle column, and how far the
// canopy reaches: its leftmost, rightmost, top and bottom pixels.
struct CanopySpread {
    int left = 0;
    int right = 0;
    QRect box;
};

CanopySpread canopy_spread(const QImage& frame) {
    CanopySpread s;
    const int middle = frame.width() / 2;
    int x0 = frame.width(), x1 = -1, y0 = frame.height(), y1 = -1;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (!canopy_coloured(frame.pixelColor(x, y))) {
                continue;
            }
            (x < middle ? s.left : s.right) += 1;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 >= 0) {
        s.box = QRect(QPoint(x0, y0), QPoint(x1, y1));
    }
    return s;
}

struct OpenView : ShownWindow {
    OpenView() {
        // View > 3-D view, from the keyboard.
        QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
        view = window->findChild<KiteView*>();
        if (view != nullptr) {
            [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(view);
        }
    }
    // Frames until `done` holds for one; Qt 3D may first hand back frames from before the
    // latest change, or none with the kite yet.
    std::optional<QImage> frame_where(const std::function<bool(const QImage&)>& done) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            std::optional<QImage> frame = view->next_frame(3000);
            if (frame && done(*frame)) {
                return frame;
            }
        }
        return std::nullopt;
    }
    QPointer<KiteView> view;
};

TEST(KiteView, ShowsTheCanopyAndFollowsTheDesignAndTheCamera) {
    OpenView w;
    ASSERT_NE(w.view, nullptr);
    EXPECT_TRUE(w.view->isVisible());
    // Frames until two in a row are alike with the canopy in the middle: the view has
    // settled, and an unchanged design renders the same frame again.
    std::optional<QImage> previous;
    std::optional<QImage> first = w.frame_where([&](const QImage& f) {
        bool settled = previous && f == *previous && canopy_in_the_middle(f) > 100;
        previous = f;
        return settled;
    });
    ASSERT_TRUE(first) << "no settled frame showed the canopy in the middle";

    // A new size: the next frames show a bigger kite from the same camera.
    w.type_over("A", "200");
    std::optional<QImage> bigger = w.frame_where([&](const QImage& f) { return f != *first; });
    ASSERT_TRUE(bigger) << "the view did not follow the change of A";

    // A drag with the left button turns the view about the kite.
    QWindow* surface = w.view->render_window();
    ASSERT_NE(surface, nullptr);
    const double yaw = w.view->camera().yaw;
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    };
    mouse(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {260, 210}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {260, 210}, Qt::NoButton);
    EXPECT_NE(w.view->camera().yaw, yaw);
    std::optional<QImage> turned = w.frame_where([&](const QImage& f) { return f != *bigger; });
    ASSERT_TRUE(turned) << "the view did not turn";

    // Cascade bridling: the view draws the primaries and secondaries instead.
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton, {},
                      QPoint(2, 2));
    ASSERT_TRUE(w.frame_where([&](const QImage& f) { return f != *turned; }))
        << "the view did not follow cascade bridling";

    // The right button moves the camera's target, the wheel brings the camera closer.
    const QVector3D target = w.view->camera().target;
    QMouseEvent press(QEvent::MouseButtonPress, {200, 200}, {200, 200}, Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &press);
    QMouseEvent move(QEvent::MouseMove, {240, 200}, {240, 200}, Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, {240, 200}, {240, 200}, Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &release);
    EXPECT_NE(w.view->camera().target, target);
    const double distance = w.view->camera().distance;
    QWheelEvent wheel({200, 200}, {200, 200}, {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface, &wheel);
    EXPECT_LT(w.view->camera().distance, distance);

    // The standard views and the reset put the camera where they say.
    w.view->findChild<QPushButton*>(QStringLiteral("top_view"))->click();
    EXPECT_NEAR(w.view->camera().pitch, 1.5697963, 1e-9);
    w.view->findChild<QPushButton*>(QStringLiteral("reset_view"))->click();
    EXPECT_NEAR(w.view->camera().pitch, 0.5, 1e-9);

    // Closing the window hides the view and ends its rendering; the view stays for Ctrl+3.
    w.view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(w.view, nullptr);
    EXPECT_FALSE(w.view->isVisible());
}

// From the top and from the front both halves of the canopy show, the same amount of it on
// either side of the middle (the kite is symmetric), and the whole canopy lies inside the
// frame with a margin, its middle at the frame's middle.
TEST(KiteView, TopAndFrontShowBothHalvesCentred) {
    OpenView w;
    ASSERT_NE(w.view, nullptr);
    struct ViewCase {
        const char* button;
        const char* name;
    };
    for (ViewCase c : {ViewCase{"top_view", "top"}, ViewCase{"front_view", "front"}}) {
        w.view->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        std::optional<QImage> previous;
        std::optional<QImage> frame = w.frame_where([&](const QImage& f) {
            bool settled = previous && f == *previous;
            previous = f;
            return settled;
        });
        ASSERT_TRUE(frame) << c.name << ": no settled frame";
        if (qEnvironmentVariableIsSet("DIR5_FRAME_DUMP")) {
            frame->save(qEnvironmentVariable("DIR5_FRAME_DUMP") + QLatin1String(c.name) + ".png");
        }
        const CanopySpread s = canopy_spread(*frame);
        const int area = frame->width() * frame->height();
        // Each half of the canopy covers at least a hundredth of the frame.
        EXPECT_GT(s.left, area / 100) << c.name;
        EXPECT_GT(s.right, area / 100) << c.name;
        EXPECT_LT(std::abs(s.left - s.right), (s.left + s.right) / 10)
            << c.name << ": " << s.left << " left, " << s.right << " right";
        // Framed: a margin on every side, the middle of the canopy in the middle of the frame.
        ASSERT_FALSE(s.box.isEmpty()) << c.name;
        EXPECT_GT(s.box.left(), 0) << c.name;
        EXPECT_LT(s.box.right(), frame->width() - 1) << c.name;
        EXPECT_GT(s.box.top(), 0) << c.name;
        EXPECT_LT(s.box.bottom(), frame->height() - 1) << c.name;
        EXPECT_LE(std::abs(s.box.center().x() - frame->width() / 2), frame->width() / 50) << c.name;
        // Big enough to see: the canopy (the centre panel between the dark wings) spans at
        // least a sixth of the frame's width, and the wings beside it stand out of the sky.
        EXPECT_GT(s.box.width(), frame->width() / 6) << c.name;
        int wing_left = 0;
        int wing_right = 0;
        for (int x = 0; x < frame->width(); ++x) {
            const QColor p = frame->pixelColor(x, s.box.center().y());
            const bool wing =
                std::max({p.red(), p.green(), p.blue()}) < 140 && std::abs(p.red() - p.blue()) < 20;
            if (wing && x < s.box.left()) {
                ++wing_left;
            } else if (wing && x > s.box.right()) {
                ++wing_right;
            }
        }
        EXPECT_GT(wing_left, frame->width() / 20) << c.name;
        EXPECT_GT(wing_right, frame->width() / 20) << c.name;
    }
}

TEST(KiteView, SaysWhyADesignCannotBeRendered) {
    OpenView w;
    ASSERT_NE(w.view, nullptr);
    // A centre panel as wide as the wing is deep leaves the wing stations no outer arc.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("wide.DIR5.txt")));
    QFile start(QStringLiteral(DIR5_TEST_DATA "/startup.DIR5.txt"));
    ASSERT_TRUE(start.open(QIODevice::ReadOnly));
    QByteArray bytes = start.readAll();
    bytes.replace("B =\t75.00", "B =\t100.00");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    w.window->import_file(file.fileName());
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.view->showing_kite());
    EXPECT_TRUE(w.view->message().contains(QStringLiteral("cannot be rendered")))
        << w.view->message().toStdString();
    QLabel* message = w.view->findChild<QLabel*>(QStringLiteral("view_message"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());

    // Back to a design that renders: the kite is shown again.
    w.window->import_file(QStringLiteral(DIR5_TEST_DATA "/startup.DIR5.txt"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.view->showing_kite());
    EXPECT_FALSE(message->isVisible());
}

// The sky behind the kite, as the view clears it.
bool sky(QColor c) {
    return c == QColor(150, 190, 240);
}

// The ghost's red (235, 70, 70), lit from 80 % to 170 % by the headlight, at 45 % over the
// sky (150, 190, 240): redder than the sky, less green and less blue. Through one sheet of it
// the sky keeps 55 % of its blue, at least 132, where the ghost alone has at most 119.
bool ghost_coloured(QColor c) {
    return c.red() > 160 && c.green() < 175 && c.blue() < 225 && c.red() > c.green();
}
bool sky_shows_through(QColor c) {
    return ghost_coloured(c) && c.blue() >= 130;
}

// What a frame shows where the sky of an earlier frame was.
struct OverTheSky {
    int changed = 0; // no longer the sky
    int ghost = 0;   // the ghost's colour over the sky
    int through = 0; // the ghost's colour with the sky showing through one sheet of it
};

OverTheSky over_the_sky(const QImage& before, const QImage& after) {
    OverTheSky o;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (!sky(before.pixelColor(x, y))) {
                continue;
            }
            const QColor now = after.pixelColor(x, y);
            if (sky(now)) {
                continue;
            }
            ++o.changed;
            o.ghost += ghost_coloured(now) ? 1 : 0;
            o.through += sky_shows_through(now) ? 1 : 0;
        }
    }
    return o;
}

int canopy_pixels(const QImage& frame) {
    const CanopySpread s = canopy_spread(frame);
    return s.left + s.right;
}

int ghost_pixels(const QImage& frame, QRect within) {
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            n += ghost_coloured(frame.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// Neither the sky nor the ghost: a solid part of a kite, or the ground grid.
int solid_pixels(const QImage& frame, QRect within) {
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor p = frame.pixelColor(x, y);
            n += !sky(p) && !ghost_coloured(p) ? 1 : 0;
        }
    }
    return n;
}

// A folder of its own with the start-up design at other sizes, as the batch mode writes them.
class KiteViewGhost : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString file_at(const char* size) {
        const QString path = folder.filePath(QStringLiteral("kite%1.DIR5.txt").arg(size));
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(
            run_batch({"--batch", "--size", size, "--export", path.toStdString()}, '.', out, err),
            0)
            << err.str();
        return path;
    }
    // File > Compare with… and the file chosen in the dialog.
    static ComparisonWindow* compare(OpenView& w, const QString& path) {
        w.picker.answer = path;
        w.window->findChild<QAction*>(QStringLiteral("compare"))->trigger();
        QApplication::processEvents();
        return w.window->comparison_window();
    }
    // Two frames in a row alike, the view settled.
    static std::optional<QImage> settled(OpenView& w,
                                         const std::function<bool(const QImage&)>& also) {
        std::optional<QImage> previous;
        return w.frame_where([&](const QImage& f) {
            bool done = previous && f == *previous && also(f);
            previous = f;
            return done;
        });
    }
    QTemporaryDir folder;
};

// A 300 cm kite compared with the 150 cm one at start-up: the bigger kite hangs from the same
// convergence point, so its canopy rises far above the design's and shows as the ghost's red
// let through by the sky wherever there was sky; closing the comparison takes it away, and
// Swap draws the file's kite solid with the design as the ghost, which follows the design.
TEST_F(KiteViewGhost, TheComparedKiteIsATranslucentGhostFromTheSameConvergencePoint) {
    OpenView w;
    ASSERT_NE(w.view, nullptr);
    std::optional<QImage> plain =
        settled(w, [](const QImage& f) { return canopy_in_the_middle(f) > 100; });
    ASSERT_TRUE(plain) << "no settled frame of the design alone";
    EXPECT_FALSE(w.view->showing_ghost());

    ComparisonWindow* c = compare(w, file_at("300"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(w.view->showing_ghost());
    QLabel* label = w.view->findChild<QLabel*>(QStringLiteral("ghost_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Ghost: kite300.DIR5.txt"));
    std::optional<QImage> ghost = settled(w, [&](const QImage& f) { return f != *plain; });
    ASSERT_TRUE(ghost) << "the view did not show the compared kite";
    if (qEnvironmentVariableIsSet("DIR5_FRAME_DUMP")) {
        ghost->save(qEnvironmentVariable("DIR5_FRAME_DUMP") + QLatin1String("ghost.png"));
    }
    const OverTheSky o = over_the_sky(*plain, *ghost);
    const int area = ghost->width() * ghost->height();
    // Much of the sky is now the ghost: the bigger canopy above and round the design's.
    EXPECT_GT(o.changed, area / 50);
    // In the ghost's colour, and translucent: the sky shows through it.
    EXPECT_GT(o.ghost, o.changed * 9 / 10) << o.ghost << " of " << o.changed;
    EXPECT_GT(o.through, o.changed / 4) << o.through << " of " << o.changed;
    // The design is still drawn solid in its own colours: as much of its yellow shows as before,
    // save what lies behind the ghost.
    EXPECT_GT(canopy_pixels(*ghost), canopy_pixels(*plain) / 2);
    // The ghost lies over the design: above the canopy's top (the canopy of a kite twice the size
    // hangs twice as high above the convergence point) the sky turned red.
    const QRect box = canopy_spread(*plain).box;
    ASSERT_FALSE(box.isEmpty());
    const QRect above(QPoint(box.left(), 0), QPoint(box.right(), box.top() - 1));
    const int above_area = above.width() * above.height();
    // Sky there but for the far edge of the ground grid.
    EXPECT_LT(solid_pixels(*plain, above), above_area / 20);
    EXPECT_EQ(ghost_pixels(*plain, above), 0);
    EXPECT_GT(ghost_pixels(*ghost, above), above_area / 4);

    // Closed, the comparison leaves the design alone in the view, as it was.
    c->close();
    QApplication::processEvents();
    EXPECT_FALSE(w.view->showing_ghost());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(w.view->ghost_caption(), QString());
    ASSERT_TRUE(settled(w, [&](const QImage& f) { return f == *plain; }))
        << "the ghost stayed after the comparison closed";

    // Opened again and swapped: the 300 cm kite is the solid one, bigger, in the canopy's yellow.
    c = compare(w, file_at("300"));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(settled(w, [&](const QImage& f) { return f == *ghost; }));
    c->swap_button()->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.view->showing_ghost());
    EXPECT_EQ(label->text(), QStringLiteral("Ghost: this design"));
    std::optional<QImage> swapped = settled(w, [&](const QImage& f) { return f != *ghost; });
    ASSERT_TRUE(swapped) << "Swap did not exchange the kites";
    if (qEnvironmentVariableIsSet("DIR5_FRAME_DUMP")) {
        swapped->save(qEnvironmentVariable("DIR5_FRAME_DUMP") + QLatin1String("swapped.png"));
    }
    // Above the design's canopy the bigger kite is solid now, and the design's own canopy and
    // lines are the ghost.
    EXPECT_GT(solid_pixels(*swapped, above), solid_pixels(*plain, above) + above_area / 4);
    EXPECT_LT(ghost_pixels(*swapped, above), ghost_pixels(*ghost, above) / 10);
    const QRect whole = swapped->rect();
    EXPECT_GT(ghost_pixels(*swapped, box), box.width() * box.height() / 10);

    // Swapped, the ghost is this design: a new size makes it bigger, the solid kite stays.
    w.window->activateWindow();
    [[maybe_unused]] bool active = QTest::qWaitForWindowActive(w.window.get());
    w.type_over("A", "250");
    std::optional<QImage> followed = settled(w, [&](const QImage& f) { return f != *swapped; });
    ASSERT_TRUE(followed) << "the ghost did not follow the design";
    EXPECT_TRUE(w.view->showing_ghost());
    EXPECT_GT(ghost_pixels(*followed, whole), ghost_pixels(*swapped, whole) * 3 / 2);

    // Swapped back, typed back to 150: the frame of the first comparison again.
    c->swap_button()->click();
    w.window->activateWindow();
    active = QTest::qWaitForWindowActive(w.window.get());
    w.type_over("A", "150");
    ASSERT_TRUE(settled(w, [&](const QImage& f) { return f == *ghost; }));
}

// A trim session whose every line came out 8 cm long: with its measured profile shown the
// 3-D view draws the measured kite as the ghost, its canopy above the design's (both hang from
// the convergence point); unticked, or with the window closed, the design is alone again.
TEST_F(KiteViewGhost, TheMeasuredKiteOfATrimSessionIsTheGhost) {
    OpenView w;
    ASSERT_NE(w.view, nullptr);
    std::optional<QImage> plain =
        settled(w, [](const QImage& f) { return canopy_in_the_middle(f) > 100; });
    ASSERT_TRUE(plain) << "no settled frame of the design alone";

    TrimSession grown;
    grown.date = "2026-06-01";
    for (int k = 0; k < 18; ++k) {
        const std::string field = k < 12 ? "A_length_" + std::to_string(k)
                                         : "B_length_" + std::to_string(k - 12);
        const Decimal length = Decimal::parse_or_fail(w.text(field.c_str()), '.');
        const Decimal measured = length + Decimal::from_int(8);
        grown.lines.push_back({(k < 12 ? "A" : "B") + std::to_string(k < 12 ? k + 1 : k - 11),
                               measured, measured});
    }
    const std::string path = folder.filePath(QStringLiteral("grown.DIR5.trim.csv")).toStdString();
    std::ofstream(path, std::ios::binary) << trim_session_csv(grown);
    w.window->findChild<QAction*>(QStringLiteral("trim_session"))->trigger();
    TrimWindow* trim = w.window->trim_window();
    ASSERT_NE(trim, nullptr);
    trim->open_session(QString::fromStdString(path));
    QApplication::processEvents();
    EXPECT_FALSE(w.view->showing_ghost());

    trim->measured_profile_box()->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.view->showing_ghost());
    EXPECT_EQ(w.view->ghost_caption(), QStringLiteral("Ghost: measured (mean), 2026-06-01"));
    std::optional<QImage> ghost = settled(w, [&](const QImage& f) { return f != *plain; });
    ASSERT_TRUE(ghost) << "the view did not show the measured kite";
    if (qEnvironmentVariableIsSet("DIR5_FRAME_DUMP")) {
        ghost->save(qEnvironmentVariable("DIR5_FRAME_DUMP") + QLatin1String("measured.png"));
    }
    const OverTheSky o = over_the_sky(*plain, *ghost);
    // What changed is the ghost's red, the sky showing through it.
    EXPECT_GT(o.changed, ghost->width() * ghost->height() / 400);
    EXPECT_GT(o.ghost, o.changed * 9 / 10) << o.ghost << " of " << o.changed;
    // The longer lines hold the canopy higher: red just above the design's canopy.
    const QRect box = canopy_spread(*plain).box;
    ASSERT_FALSE(box.isEmpty());
    const QRect above(QPoint(box.left(), box.top() - 12), QPoint(box.right(), box.top() - 1));
    EXPECT_EQ(ghost_pixels(*plain, above), 0);
    EXPECT_GT(ghost_pixels(*ghost, above), above.width() * above.height() / 10);

    // Unticked, the design is alone; ticked again and the window closed, too.
    trim->measured_profile_box()->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.view->showing_ghost());
    ASSERT_TRUE(settled(w, [&](const QImage& f) { return f == *plain; }));
    trim->measured_profile_box()->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.view->showing_ghost());
    trim->close();
    QApplication::processEvents();
    EXPECT_FALSE(w.view->showing_ghost());
}

// A comparison opened while the view is closed: the view shows its ghost when it first opens,
// and no longer once the comparison is closed while the view is hidden.
TEST_F(KiteViewGhost, TheViewOpenedLaterShowsTheGhostOfAComparisonAlreadyOpen) {
    ShownWindow s;
    s.picker.answer = file_at("300");
    s.window->findChild<QAction*>(QStringLiteral("compare"))->trigger();
    QApplication::processEvents();
    ComparisonWindow* c = s.window->comparison_window();
    ASSERT_NE(c, nullptr);
    // View > 3-D view.
    QAction* open_view = s.window->findChild<QAction*>(QStringLiteral("view_3d"));
    ASSERT_NE(open_view, nullptr);
    open_view->trigger();
    auto* view = s.window->findChild<KiteView*>();
    ASSERT_NE(view, nullptr);
    [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(view);
    QApplication::processEvents();
    EXPECT_TRUE(view->showing_ghost());

    view->close();
    c->close();
    QApplication::processEvents();
    open_view->trigger();
    exposed = QTest::qWaitForWindowExposed(view);
    QApplication::processEvents();
    EXPECT_FALSE(view->showing_ghost());
}

// A compared file whose kite cannot be rendered (a centre panel as wide as the wing is deep):
// the design is drawn alone and the label says why there is no ghost; swapped, the view says
// the file's kite cannot be rendered in place of the kite.
TEST_F(KiteViewGhost, AComparedKiteThatCannotBeRenderedIsNamedWithTheReason) {
    OpenView w;
    ASSERT_NE(w.view, nullptr);
    QFile start(QStringLiteral(DIR5_TEST_DATA "/startup.DIR5.txt"));
    ASSERT_TRUE(start.open(QIODevice::ReadOnly));
    QByteArray bytes = start.readAll();
    bytes.replace("B =\t75.00", "B =\t100.00");
    QFile wide(folder.filePath(QStringLiteral("wide.DIR5.txt")));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    wide.write(bytes);
    wide.close();
    ComparisonWindow* c = compare(w, wide.fileName());
    ASSERT_NE(c, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(w.view->showing_kite());
    EXPECT_FALSE(w.view->showing_ghost());
    EXPECT_TRUE(w.view->ghost_caption().startsWith(
        QStringLiteral("No ghost: wide.DIR5.txt cannot be rendered: ")))
        << w.view->ghost_caption().toStdString();

    c->swap_button()->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.view->showing_kite());
    EXPECT_FALSE(w.view->showing_ghost());
    EXPECT_TRUE(w.view->message().startsWith(QStringLiteral("wide.DIR5.txt cannot be rendered:\n")))
        << w.view->message().toStdString();

    // Closed, the comparison leaves the design, which renders, alone.
    c->close();
    QApplication::processEvents();
    EXPECT_TRUE(w.view->showing_kite());
    EXPECT_EQ(w.view->ghost_caption(), QString());
}

// The heap and the mapped memory that the process holds now, in kilobytes (the resident set).
long resident_kb() {
    // Qt 3D's threads finish the frame in flight, and the memory freed that the allocator
    // still holds is given back: what is left is held.
    QTest::qWait(300);
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

// What the program holds, not what a frame in flight borrows for a moment: the least of a few
// readings apart in time (a reading taken while Qt 3D's threads build a frame can be several
// megabytes above what stays).
long held_kb() {
    long least = resident_kb();
    for (int reading = 1; reading < 4; ++reading) {
        least = std::min(least, resident_kb());
    }
    return least;
}

// One view for the life of the window: closing it hides it and ends its rendering, Ctrl+3
// shows the same one again, and a long session of opening and closing holds no more memory
// than the first time.
TEST(KiteView, OneViewForTheLifeOfTheWindow) {
    OpenView w;
    ASSERT_NE(w.view, nullptr);
    KiteView* first = w.view;
    // Back in the main window, as the user clicks into it, Ctrl+3.
    auto open_again = [&] {
        w.window->activateWindow();
        [[maybe_unused]] bool active = QTest::qWaitForWindowActive(w.window.get());
        QTest::keyClick(w.window.get(), Qt::Key_3, Qt::ControlModifier);
    };
    auto cycle = [&] {
        w.view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        open_again();
        [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(w.view);
        // A frame of the shown view: it renders again after it was hidden.
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (w.view->next_frame(1000).has_value()) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(w.frame_where([](const QImage& f) { return canopy_in_the_middle(f) > 100; }));
    w.view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(w.view, first);
    EXPECT_FALSE(w.view->isVisible());
    EXPECT_EQ(w.window->findChildren<KiteView*>().size(), 1);

    // A change while it is hidden builds no scene; the view builds it once when it opens.
    const int rebuilds = first->rebuilds();
    w.window->activateWindow();
    [[maybe_unused]] bool active = QTest::qWaitForWindowActive(w.window.get());
    w.type_over("A", "200");
    QCoreApplication::processEvents();
    EXPECT_EQ(first->rebuilds(), rebuilds);
    open_again();
    EXPECT_EQ(w.window->findChild<KiteView*>(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->rebuilds(), rebuilds + 1);

    ASSERT_TRUE(cycle());
    const long after_first = held_kb();
    ASSERT_GT(after_first, 0);
    for (int k = 1; k < 200; ++k) {
        ASSERT_TRUE(cycle()) << "cycle " << k;
    }
    const long after_all = held_kb();
    EXPECT_EQ(w.window->findChildren<KiteView*>().size(), 1);
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer holds freed memory back on purpose (its quarantine), so the
    // resident set says nothing of what the view holds.
    std::cout << "[ SKIPPED  ] the memory of 200 cycles is not measured under the address "
                 "sanitizer\n";
#else
    EXPECT_LE(after_all, after_first + after_first / 10)
        << after_first << " kB after the first cycle, " << after_all << " kB after 200";
#endif
}

} // namespace
} // namespace dir5::testing
