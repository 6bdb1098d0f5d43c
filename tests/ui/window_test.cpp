// The main window driven as a user drives it: keys, clicks, focus changes, pixels of the plot.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "model/controls.h"
#include "model/profile_plot.h"
#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

// Builds the main window, feeds it synthetic keys, clicks and events, and checks field texts, text
// colours, beeps, solver runs and counts of coloured pixels in the plot. The tests of the Window
// suite run once per decimal separator; their expected numbers are written with a point and turned
// into the separator under test by w.local. The other suites make their own window inside the
// test. A typed length is solved when the focus leaves its field, so the tests press Tab before
// they look for the colour of a misfit, and take images, states and solver counts before the step
// whose effect they measure.
const QColor yellow(244, 255, 0);
const QColor green(15, 135, 15);
// Two different reds: this one is searched for among the pixels of the plot, with a tolerance,
// while length_red is compared exactly with the text colour of a length field.
const QColor profile_red(255, 6, 45);
const QColor length_red(255, 0, 0);

// Every behaviour that reads or writes numbers, under both decimal separators.
class Window : public ::testing::TestWithParam<char> {
protected:
    // GoogleTest builds a new fixture object for each test and each separator, so no test inherits
    // what another one typed. The parameter is already set when members are initialised.
    ShownWindow w{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Separators, Window, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // separators themselves cannot serve as names.
                             return std::string(info.param == '.' ? "point" : "comma");
                         });

TEST_P(Window, StartsWithTheReferenceDesign) {
    EXPECT_EQ(w.separator, GetParam());
    EXPECT_EQ(w.text("A"), w.local("150.00"));
    EXPECT_EQ(w.text("H"), w.local("13.05"));
    EXPECT_EQ(w.text("G"), w.local("114.81"));
    EXPECT_EQ(w.text("A_A"), w.local("12.50"));
    EXPECT_EQ(w.text("B_B"), w.local("25.00"));
    EXPECT_EQ(w.text("surface"), w.local("2.72"));
    EXPECT_EQ(w.text("A_length_0"), w.local("177.33"));
    EXPECT_EQ(w.text("B_length_5"), w.local("124.08"));
    EXPECT_EQ(w.text("handle_0"), w.local("25.00"));
    // The primaries belong to cascade bridling and are hidden in the standard mode, though the
    // field still holds a text that can be read.
    EXPECT_FALSE(w.field("A_pri")->isVisible());
    EXPECT_TRUE(w.field("handle_0")->isVisible());
    EXPECT_TRUE(w.find<QRadioButton>(QStringLiteral("bridling_Option_0"))->isChecked());
    EXPECT_TRUE(w.find<QCheckBox>(QStringLiteral("Check_brake_A_11"))->isChecked());
    // Some brake boxes are fixed and stay disabled. The Tab order test further down shows which
    // can be reached: A_6 to A_11, B_4 and B_5.
    EXPECT_FALSE(w.find<QCheckBox>(QStringLiteral("Check_brake_A_5"))->isEnabled());
    EXPECT_TRUE(w.find<QCheckBox>(QStringLiteral("Check_brake_B_4"))->isEnabled());
    EXPECT_FALSE(w.field("B")->isEnabled());
    // The title as the desktop shows it, without the modified mark.
    EXPECT_EQ(w.window->windowHandle()->title(),
              QStringLiteral("Vavo Vura Zuru derorur ozazozuv eriderariz"));
}

TEST_P(Window, TypingASizeIntoADerivesTheWholeKite) {
    QLineEdit* a = w.field("A");
    w.select_all(a);
    // Typed over the selection, each digit shows at once in the two-decimal form, with the
    // caret after it.
    QTest::keyClick(a, Qt::Key_3);
    EXPECT_EQ(w.text("A"), w.local("3.00"));
    EXPECT_EQ(a->cursorPosition(), 1);
    QTest::keyClicks(a, QStringLiteral("00"));
    EXPECT_EQ(w.text("A"), w.local("300.00"));
    EXPECT_EQ(a->cursorPosition(), 3);

    // A goes from 150 to 300, so every length doubles with it: B from 75.00 to 150.00, G from
    // 114.81 to 229.62, A_length_0 from 177.33 to 354.66.
    EXPECT_EQ(w.text("B"), w.local("150.00"));
    EXPECT_EQ(w.text("C"), w.local("212.14"));
    EXPECT_EQ(w.text("G"), w.local("229.62"));
    EXPECT_EQ(w.text("H"), w.local("26.10"));
    EXPECT_EQ(w.text("T"), w.local("12.00"));
    EXPECT_EQ(w.text("A_A"), w.local("25.00"));
    EXPECT_EQ(w.text("B_B"), w.local("50.00"));
    // An area grows with the square of the size, here fourfold. Four times the displayed 2.72
    // would be 10.88; 10.86 shows that the surface is worked out from unrounded values.
    EXPECT_EQ(w.text("surface"), w.local("10.86"));
    EXPECT_EQ(w.text("A_length_0"), w.local("354.66"));
    EXPECT_EQ(w.text("B_length_5"), w.local("248.16"));
    // The hidden primary follows the size too, from 97.83 to 195.66, so it is already right when
    // the cascade is switched on.
    EXPECT_EQ(w.text("A_pri"), w.local("195.66"));
    EXPECT_EQ(w.desktop.beeps, 0);
}

TEST_P(Window, RefusedKeysBeepAndChangeNothing) {
    QLineEdit* a = w.field("A");
    a->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(a, Qt::Key_End);
    // A copy, so that it keeps the old values whatever the keys below do to the design.
    const DesignState before = w.window->design().state();
    const char other = GetParam() == '.' ? ',' : '.';
    // Five keys: a letter, a minus sign, a blank, the separator not in use, and the one in use,
    // which is refused because "150.00" already holds one. With Return and Ctrl+K that makes seven
    // beeps.
    const QString keys =
        QStringLiteral("x- ") + QChar::fromLatin1(other) + QChar::fromLatin1(GetParam());
    QTest::keyClicks(a, keys);
    QTest::keyClick(a, Qt::Key_Return);
    QTest::keyClick(a, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(w.desktop.beeps, keys.size() + 2);
    EXPECT_EQ(w.text("A"), w.local("150.00"));
    // Compares the whole design, so a refused key that changed something other than A would show
    // up here.
    EXPECT_TRUE(w.window->design().state() == before);

    // The filter looks at the whole text, selected or not: a separator over a selection that
    // holds one is refused too.
    w.select_all(a);
    QTest::keyClick(a, GetParam() == '.' ? Qt::Key_Period : Qt::Key_Comma);
    EXPECT_EQ(w.desktop.beeps, keys.size() + 3);
    EXPECT_EQ(w.text("A"), w.local("150.00"));
}

TEST_P(Window, BackspaceAndAThirdDecimalAreReformatted) {
    // 184.40 less its last digit is 184.4, shown again as 184.40 with the caret where the
    // deleted digit stood.
    QLineEdit* a6 = w.field("A_length_5");
    a6->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(a6, Qt::Key_End);
    QTest::keyClick(a6, Qt::Key_Backspace);
    EXPECT_EQ(w.text("A_length_5"), w.local("184.40"));
    EXPECT_EQ(a6->cursorPosition(), 5);
    QLineEdit* a = w.field("A");
    a->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(a, Qt::Key_End);
    // The 5 lands behind "150.00" and makes 150.005, which is shown rounded up as 150.01. A third
    // decimal is therefore accepted without a beep.
    QTest::keyClick(a, Qt::Key_5);
    EXPECT_EQ(w.text("A"), w.local("150.01"));
    EXPECT_EQ(w.desktop.beeps, 0);
}

TEST_P(Window, NumbersOfMoreThanTenDigitsAreRefused) {
    // Each digit lands before the ".00" that the field keeps adding: "1234567890.00" is as long
    // as an entry grows, and the last two digits beep.
    w.type_over("A", "123456789012");
    EXPECT_EQ(w.text("A"), w.local("1234567890.00"));
    EXPECT_EQ(w.desktop.beeps, 2);
    // B is half of A, so the ten-digit entry was taken into the design and not just displayed:
    // 1234567890 / 2 = 617283945.
    EXPECT_EQ(w.text("B"), w.local("617283945.00"));

    QLineEdit* a = w.field("A");
    w.select_all(a);
    // A paste is judged as one entry: fourteen digits are refused together and add a single beep,
    // where typed digits beep one by one. What the field held before stays.
    QGuiApplication::clipboard()->setText(QStringLiteral("12345678901234"));
    QTest::keyClick(a, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w.text("A"), w.local("1234567890.00"));
    EXPECT_EQ(w.desktop.beeps, 3);
}

TEST_P(Window, EmptiedSizeIsRefilledWithTheReferenceSize) {
    // Moves A away from the reference size first; otherwise the 150.00 below could simply be the
    // start-up text.
    w.type_over("A", "300");
    QLineEdit* a = w.field("A");
    w.select_all(a);
    QTest::keyClick(a, Qt::Key_Backspace);
    EXPECT_EQ(w.text("A"), w.local("150.00"));
    // The refill goes through the design as a typed size does: B comes back from 150.00 to 75.00.
    EXPECT_EQ(w.text("B"), w.local("75.00"));
}

TEST_P(Window, PasteOfANonNumberIsRefused) {
    QLineEdit* a = w.field("A");
    w.select_all(a);
    // The clipboard has to be filled before the menu is created, because Qt enables its Paste
    // entry by what the clipboard holds at that moment, and triggering a disabled action does
    // nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    // Paste from the field's own context menu.
    std::unique_ptr<QMenu> menu(a->createStandardContextMenu());
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // The entry's text also carries an access key and may carry a shortcut, so it is searched
        // for the word and not compared with it.
        if (action->text().contains(QStringLiteral("Paste"))) {
            paste = action;
        }
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(w.text("A"), w.local("150.00"));
    EXPECT_EQ(w.desktop.beeps, 1);

    // And with Shift+Insert, which no key filter sees either.
    w.select_all(a);
    QTest::keyClick(a, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w.text("A"), w.local("150.00"));
    EXPECT_EQ(w.desktop.beeps, 2);

    w.select_all(a);
    QGuiApplication::clipboard()->setText(QString::fromStdString(w.local("300.5")));
    QTest::keyClick(a, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w.text("A"), w.local("300.50"));
    // F equals A in this design, so it shows that the accepted paste was carried on to the derived
    // sizes. The beep count stays at 2.
    EXPECT_EQ(w.text("F"), w.local("300.50"));
    EXPECT_EQ(w.desktop.beeps, 2);
}

TEST_P(Window, ALengthIsSolvedOnlyWhenTheFocusLeavesIt) {
    const QImage before = w.plot_image();
    // A_length_11 is line A12, which starts at 161.33. At 100.00 it is 56.58 short of 156.58, the
    // least length at which the kite fits, so solving it must turn it red.
    w.type_over("A_length_11", "100");
    EXPECT_EQ(w.text("A_length_11"), w.local("100.00"));
    // Still the drawing and the colours of the last recompute.
    EXPECT_EQ(w.text_colour("A_length_11"), QColor(Qt::black));
    // Lets any waiting repaint happen first; without this an unchanged image could merely mean
    // that the new drawing was still to come.
    QApplication::processEvents();
    EXPECT_TRUE(w.plot_image() == before);

    QTest::keyClick(w.field("A_length_11"), Qt::Key_Tab);
    EXPECT_FALSE(w.field("A_length_11")->hasFocus());
    EXPECT_EQ(w.text_colour("A_length_11"), length_red);
    // Only the line that does not fit is coloured; its neighbour stays black.
    EXPECT_EQ(w.text_colour("A_length_10"), QColor(Qt::black));
    EXPECT_FALSE(w.plot_image() == before);
}

TEST_P(Window, ItsOwnContextMenuDoesNotSolveAField) {
    w.type_over("A_length_5", "1");
    QLineEdit* a6 = w.field("A_length_5");
    // The menu takes the focus while it is open; closing it gives the focus back.
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close();
        }
    });
    QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2),
                           a6->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(a6, &open);
    EXPECT_EQ(w.text_colour("A_length_5"), QColor(Qt::black));
    // Leaving the field for good still solves it, so the focus lost to the menu was passed over
    // without switching the rule off.
    QTest::keyClick(a6, Qt::Key_Tab);
    EXPECT_EQ(w.text_colour("A_length_5"), length_red);
}

// A window that is restored, uncovered or activated again shows what the last solve left: a
// length typed but not yet left is solved when the focus leaves it, as every length is, and
// not by the window coming back.
enum class Comeback { restored, uncovered, activated };

class WindowComeback : public ::testing::TestWithParam<Comeback> {};

TEST_P(WindowComeback, SolvesNothingUntilTheFieldIsLeft) {
    ShownWindow w;
    w.type_over("A_length_11", "100");
    EXPECT_EQ(w.text_colour("A_length_11"), QColor(Qt::black));
    // Counted after the typing, so the start-up solve is already included and every further run
    // belongs to the comeback or to the Tab at the end.
    const long solves = w.window->design().solver_runs();
    switch (GetParam()) {
    case Comeback::restored:
        w.window->setWindowState(Qt::WindowMinimized);
        w.window->setWindowState(Qt::WindowNoState);
        break;
    case Comeback::uncovered: {
        // Exposure is reported to the native window and not to the widget, so the event goes to
        // windowHandle() and covers the full area.
        QExposeEvent expose(QRegion(w.window->rect()));
        QCoreApplication::sendEvent(w.window->windowHandle(), &expose);
        break;
    }
    case Comeback::activated: {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w.window.get(), &activate);
        break;
    }
    }
    // A solve that was only queued by the comeback would run here and be caught by the count
    // below.
    QApplication::processEvents();
    EXPECT_EQ(w.window->design().solver_runs(), solves);
    EXPECT_EQ(w.text_colour("A_length_11"), QColor(Qt::black));
    QTest::keyClick(w.field("A_length_11"), Qt::Key_Tab);
    // Exactly one more: leaving the field solves the length once, and the comeback has left no
    // second solve behind.
    EXPECT_EQ(w.window->design().solver_runs(), solves + 1);
    EXPECT_EQ(w.text_colour("A_length_11"), length_red);
}

std::string comeback_name(const ::testing::TestParamInfo<Comeback>& info) {
    // Indexed by the value of the enumerator, so the order must match Comeback, and a new way of
    // coming back needs its name here as well: uncovered is 1 and gives names[1].
    const char* names[] = {"restored", "uncovered", "activated"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowComeback,
                         ::testing::Values(Comeback::restored, Comeback::uncovered,
                                           Comeback::activated),
                         comeback_name);

TEST_P(Window, CascadeBridlingAndBack) {
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton);
    EXPECT_EQ(w.find<QLabel>(QStringLiteral("Label3_0"))->text(), QStringLiteral("sec. bridle"));
    EXPECT_EQ(w.find<QLabel>(QStringLiteral("Label3_1"))->text(), QStringLiteral("sec. bridle"));
    // The cascade is worked out from the standard design, so that design's inputs are locked while
    // it is shown: the size, the handle, the lengths and the brake boxes.
    EXPECT_FALSE(w.field("A")->isEnabled());
    EXPECT_FALSE(w.field("handle_0")->isEnabled());
    EXPECT_FALSE(w.field("A_length_3")->isEnabled());
    EXPECT_FALSE(w.field("B_length_0")->isEnabled());
    EXPECT_FALSE(w.find<QCheckBox>(QStringLiteral("Check_brake_A_11"))->isEnabled());
    EXPECT_TRUE(w.field("A_pri")->isVisible());
    EXPECT_TRUE(w.field("B_pri")->isVisible());
    EXPECT_TRUE(w.find<QLabel>(QStringLiteral("A_pri_label"))->isVisible());
    EXPECT_EQ(w.text("A_pri"), w.local("97.83"));
    // The length fields show the secondaries of the cascade the repaint worked out.
    const DesignState& s = w.window->design().state();
    // 176.36 is the standard length of B1, as the end of this test confirms; the same field now
    // has to show something else.
    EXPECT_NE(w.text("B_length_0"), w.local("176.36"));
    EXPECT_EQ(w.text("B_length_0"), s.bridles.B_length[0].text);
    EXPECT_EQ(w.text("A_length_5"), s.bridles.A_length[5].text);

    // A new primary recomputes at once and changes the secondaries.
    const std::string secondary = w.text("B_length_0");
    w.type_over("B_pri", "90");
    EXPECT_EQ(w.text("B_pri"), w.local("90.00"));
    EXPECT_NE(w.text("B_length_0"), secondary);

    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_0")), Qt::LeftButton);
    EXPECT_EQ(w.find<QLabel>(QStringLiteral("Label3_0"))->text(), QStringLiteral("bridle length"));
    EXPECT_TRUE(w.field("A")->isEnabled());
    EXPECT_TRUE(w.field("A_length_3")->isEnabled());
    EXPECT_TRUE(w.find<QCheckBox>(QStringLiteral("Check_brake_A_11"))->isEnabled());
    EXPECT_FALSE(w.field("A_pri")->isVisible());
    // The standard lengths come back unchanged although B_pri was set to 90 meanwhile: the cascade
    // shows its secondaries in these fields without overwriting the design's own lengths.
    EXPECT_EQ(w.text("A_length_0"), w.local("177.33"));
    EXPECT_EQ(w.text("B_length_0"), w.local("176.36"));
}

TEST_P(Window, ARedLengthStaysRedInTheDisabledCascadeColumns) {
    w.type_over("A_length_11", "100");
    QTest::keyClick(w.field("A_length_11"), Qt::Key_Tab);
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton);
    // The colour check means something only on a disabled field, which Qt would by default draw in
    // a greyed text colour, so the test stops here if the field is still enabled.
    ASSERT_FALSE(w.field("A_length_11")->isEnabled());
    EXPECT_EQ(w.text_colour("A_length_11"), length_red);
    EXPECT_EQ(w.text_colour("A_length_10"), QColor(Qt::black));
}

// The start-up solves the design once; showing the window the first time paints that solve
// and solves nothing again.
TEST(WindowStartUp, TheFirstShowingPaintsTheStartUpSolve) {
    // Locals are destroyed in reverse order, so the settings and the desktop, declared first,
    // outlive the window. The window is built by hand here because the solver count is needed
    // between loading and showing.
    FreshSettings settings;
    RecordingDesktop desktop;
    MainWindow window('.', desktop);
    window.load(QCoreApplication::applicationDirPath());
    EXPECT_EQ(window.design().solver_runs(), 1);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Works off the paint and activation events of the first showing, so that a solve hidden in
    // one of them would be counted below.
    QApplication::processEvents();
    EXPECT_EQ(window.design().solver_runs(), 1);
    const QImage image = window.plot()->grab().toImage();
    EXPECT_GT(pixels_near(image, yellow), 100);
    EXPECT_GT(pixels_near(image, green), 100);
    EXPECT_EQ(pixels_near(image, profile_red), 0);
}

TEST_P(Window, PlotShowsTheAProfileAndItsLinesAtStartUp) {
    const QImage image = w.plot_image();
    EXPECT_GT(pixels_near(image, yellow), 100);
    EXPECT_GT(pixels_near(image, green), 100);
    EXPECT_EQ(pixels_near(image, profile_red), 0);
    EXPECT_TRUE(w.window->plot()->A_profile()->isVisible());
    EXPECT_FALSE(w.window->plot()->B_profile()->isVisible());
    // The legend's words are black on the white plot, a contrast of 21 : 1; a swatch of the
    // profile's yellow stands before them, and the profile keeps its yellow.
    QLabel* legend = w.window->plot()->A_profile();
    EXPECT_EQ(legend->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    const QImage swatch = legend->grab().toImage();
    EXPECT_GT(pixels_near(swatch, yellow), 40);
    int dark = 0;
    for (int y = 0; y < swatch.height(); ++y) {
        // Starts a third of the way in, past the swatch. Lightness runs from 0 for black to 255
        // for white; the profile's yellow has (255 + 0) / 2 = 127, so the limit of 60 lets only
        // the dark words count.
        for (int x = swatch.width() / 3; x < swatch.width(); ++x) {
            dark += swatch.pixelColor(x, y).lightness() < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 40) << "the words are not dark";
}

TEST_P(Window, CheckingShowBDrawsTheRedBProfile) {
    QTest::mouseClick(w.find<QCheckBox>(QStringLiteral("Check_show_B")), Qt::LeftButton);
    EXPECT_TRUE(w.find<QCheckBox>(QStringLiteral("Check_show_B"))->isChecked());
    const QImage image = w.plot_image();
    EXPECT_GT(pixels_near(image, profile_red), 100);
    EXPECT_GT(pixels_near(image, yellow), 100);
    EXPECT_TRUE(w.window->plot()->B_profile()->isVisible());

    // Unchecking Show A and show lines leaves only the B profile.
    QTest::mouseClick(w.find<QCheckBox>(QStringLiteral("Check_show_A")), Qt::LeftButton);
    QTest::mouseClick(w.window->plot()->show_lines(), Qt::LeftButton);
    const QImage b_only = w.plot_image();
    EXPECT_GT(pixels_near(b_only, profile_red), 100);
    EXPECT_EQ(pixels_near(b_only, yellow), 0);
    // The green lines belong to the A profile and must vanish with it, which an exact zero can
    // show because the B profile is drawn in red.
    EXPECT_EQ(pixels_near(b_only, green), 0);
    EXPECT_FALSE(w.window->plot()->A_profile()->isVisible());
}

TEST_P(Window, ABrakeBoxClickSolvesAgain) {
    const QImage before = w.plot_image();
    // Index 10 is the brake box of line A11. It and A12 are the A lines braked at start-up, so
    // this click still leaves one.
    QCheckBox* a11 = w.find<QCheckBox>(QStringLiteral("Check_brake_A_10"));
    QTest::mouseClick(a11, Qt::LeftButton);
    EXPECT_FALSE(a11->isChecked());
    EXPECT_FALSE(w.plot_image() == before);
    EXPECT_EQ(w.window->design().state().bridles.Check_brake_A[10].value, 0);

    // Without any A brake line there is no handle point: the handle goes and the B brake
    // boxes are cleared by the design itself.
    QTest::mouseClick(w.find<QCheckBox>(QStringLiteral("Check_brake_A_11")), Qt::LeftButton);
    EXPECT_FALSE(w.field("handle_0")->isVisible());
    EXPECT_FALSE(w.find<QLabel>(QStringLiteral("handle_label"))->isVisible());
    EXPECT_FALSE(w.find<QCheckBox>(QStringLiteral("Check_brake_B_4"))->isChecked());
    EXPECT_FALSE(w.find<QCheckBox>(QStringLiteral("Check_brake_B_5"))->isChecked());
    // One braked A line is enough for a handle point: A12 is checked again while A11 stays
    // unchecked, and the handle returns.
    QTest::mouseClick(w.find<QCheckBox>(QStringLiteral("Check_brake_A_11")), Qt::LeftButton);
    EXPECT_TRUE(w.field("handle_0")->isVisible());
}

TEST_P(Window, ClickingThePlotRedrawsTheSameDesign) {
    const DesignState before = w.window->design().state();
    const QImage image = w.plot_image();
    // A point inside the plot. The click may cause a repaint, but neither the design nor a single
    // pixel may differ afterwards.
    QTest::mouseClick(w.window->plot(), Qt::LeftButton, {}, QPoint(20, 200));
    EXPECT_TRUE(w.window->design().state() == before);
    EXPECT_TRUE(w.plot_image() == image);
}

// A caption that overlaps its field is painted again with the field at every change.
TEST(WindowLayout, NoCaptionOverlapsAField) {
    ShownWindow w;
    int fields = 0;
    for (QLineEdit* f : w.window->findChildren<QLineEdit*>()) {
        // Only labels with the same parent are compared, since geometry() is relative to the
        // parent and rectangles from different parents cannot be set against each other.
        for (QLabel* l : f->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_FALSE(f->isVisible() && l->isVisible() &&
                         l->geometry().intersects(f->geometry()))
                << l->text().toStdString() << " over " << f->objectName().toStdString();
        }
        ++fields;
    }
    // Guards against a test that passes because the search found no fields to check.
    EXPECT_GT(fields, 30);
}

// A larger font widens the caption "surface = ", which moves its field right: the unit after
// the field moves with it.
TEST(WindowLayout, TheSurfaceUnitFollowsItsFieldInALargerFont) {
    // The font belongs to the whole application, so its destructor puts the normal one back even
    // when an ASSERT leaves the test early; later tests would otherwise be laid out in the large
    // font.
    struct AppFont {
        QFont normal = QApplication::font();
        ~AppFont() { QApplication::setFont(normal); }
    } font;
    QFont large = font.normal;
    large.setPointSizeF(font.normal.pointSizeF() * 2);
    // Must come before the window is built, so that the layout is worked out with the large font
    // from the start.
    QApplication::setFont(large);
    ShownWindow w;
    QLineEdit* surface = w.field("surface");
    QLabel* caption = nullptr;
    QLabel* unit = nullptr;
    for (QLabel* l : surface->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->text() == QStringLiteral("surface = ")) {
            caption = l;
        } else if (l->text() == QString::fromUtf8("m\u00b2")) {
            unit = l;
        }
    }
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(unit, nullptr);
    // The caption does need more room than the field's place in the normal font.
    ASSERT_GT(caption->fontMetrics().horizontalAdvance(QStringLiteral("surface =")), 62);
    // QRect::right() is the last column inside the field, x + width - 1, so the unit may start
    // from 1 to 7 pixels beyond it: close behind the field but never over it.
    EXPECT_GT(unit->x(), surface->geometry().right());
    EXPECT_LT(unit->x(), surface->geometry().right() + 8);
}

TEST(WindowAccess, EveryControlHasItsAccessibleName) {
    ShownWindow w;
    // Pairs of object name and spoken name. Object names count from 0 and spoken ones from 1, so
    // A_length_11 is read out as A12 and Check_brake_B_5 as B6.
    const std::pair<const char*, const char*> names[] = {
        {"A", "A"},
        {"B", "B"},
        {"T", "T"},
        {"surface", "surface"},
        {"A_A", "A-A spacing"},
        {"B_B", "B-B spacing"},
        {"A_length_0", "A1 bridle length"},
        {"A_length_11", "A12 bridle length"},
        {"B_length_5", "B6 bridle length"},
        {"Check_brake_A_0", "A1 brake line"},
        {"Check_brake_B_5", "B6 brake line"},
        {"A_pri", "A primary"},
        {"B_pri", "B primary"},
        {"handle_0", "Handle"},
        {"bridling_Option_0", "standard"},
        {"bridling_Option_1", "cascade"},
        {"Check_show_A", "Show A profile"},
        {"Check_show_B", "Show B profile"},
        {"show_lines", "show lines"},
        {"plot", "profile plot"},
    };
    for (const auto& [object, accessible] : names) {
        QWidget* widget = w.find<QWidget>(QString::fromLatin1(object));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->accessibleName(), QString::fromLatin1(accessible)) << object;
    }
    // A label that the program changes says what it shows.
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton);
    EXPECT_EQ(w.find<QLabel>(QStringLiteral("Label3_0"))->text(), QStringLiteral("sec. bridle"));
    QAccessibleInterface* heading =
        QAccessible::queryAccessibleInterface(w.find<QLabel>(QStringLiteral("Label3_0")));
    ASSERT_NE(heading, nullptr);
    // The spoken name has to follow the text set at run time; a fixed name given to the label
    // would still announce the standard heading.
    EXPECT_EQ(heading->text(QAccessible::Name), QStringLiteral("sec. bridle"));
    QAccessibleInterface* primary =
        QAccessible::queryAccessibleInterface(w.find<QLabel>(QStringLiteral("A_pri_label")));
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->text(QAccessible::Name), QStringLiteral("A primary"));
}

TEST(WindowAccess, TabGoesDownEachColumnThenThroughTheBridlingBox) {
    ShownWindow w;
    QWidget* start = w.field("A_length_10");
    start->setFocus(Qt::TabFocusReason);
    std::vector<std::string> visited;
    for (int k = 0; k < 12; ++k) {
        // The key goes to whichever widget has the focus now, so each press carries on from where
        // the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    // The brake boxes that can never change are passed by.
    const std::vector<std::string> expected = {
        "A_length_11",     "Check_brake_A_6",  "Check_brake_A_7",  "Check_brake_A_8",
        "Check_brake_A_9", "Check_brake_A_10", "Check_brake_A_11", "B_length_0",
        "B_length_1",      "B_length_2",       "B_length_3",       "B_length_4"};
    EXPECT_EQ(visited, expected);
    w.field("B_length_5")->setFocus(Qt::TabFocusReason);
    std::vector<std::string> rest;
    for (int k = 0; k < 7; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        rest.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    // The two bridling buttons form one group, which Tab enters at the checked button, so
    // bridling_Option_1 is missing here. The primaries are hidden in the standard mode and are
    // passed by as well.
    const std::vector<std::string> expected_rest = {
        "Check_brake_B_4", "Check_brake_B_5", "bridling_Option_0", "handle_0",
        "Check_show_A",    "Check_show_B",    "show_lines"};
    EXPECT_EQ(rest, expected_rest);
}

TEST(WindowMenu, CaptionsAccessKeysAndShortcuts) {
    ShownWindow w;
    // Object name, caption with its access key, and shortcut; an empty string stands for no
    // shortcut. Only the entries listed are checked, so an action missing from this table, such as
    // pdf_export, goes unnoticed.
    const std::tuple<const char*, const char*, const char*> items[] = {
        {"import", "&Import\u2026", "Ctrl+I"},
        {"export", "&Export\u2026", "Ctrl+E"},
        {"VRML_export", "&Rendering (VRML export)\u2026", "Ctrl+R"},
        {"gltf_export", "Export 3-D &model (glTF)\u2026", ""},
        {"quit", "&Quit", "Ctrl+Q"},
        {"cut_list", "&Cut list", "Ctrl+L"},
        {"print", "&Print\u2026", "Ctrl+P"},
        {"view_3d", "&3-D view", "Ctrl+3"},
        {"menu_help", "&Help", "Ctrl+H"},
        {"about", "about", ""},
    };
    for (const auto& [name, caption, keys] : items) {
        QAction* action = w.find<QAction>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;
    }
    QStringList menus;
    for (QAction* menu : w.window->menuBar()->actions()) {
        menus.append(menu->text());
    }
    // Compared as a whole list, so a menu added, removed or moved makes the test fail.
    EXPECT_EQ(menus, QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"),
                                  QStringLiteral("&View"), QStringLiteral("&Workshop"),
                                  QStringLiteral("?")}));
}

TEST(WindowQuit, CtrlQEndsAtOnceWithoutAQuestionWhenNothingChanged) {
    ShownWindow w;
    // Pressed in A, which has the focus but holds the start-up text.
    w.field("A")->setFocus(Qt::MouseFocusReason);
    // The field's key filter refuses Ctrl+K with a beep, so this also shows that the window's own
    // shortcut gets through from inside a field.
    QTest::keyClick(w.field("A"), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w.window->isVisible());
    // Neither a question nor a message may have reached the desktop: having the focus in a field
    // without typing does not count as a change to be saved.
    EXPECT_TRUE(w.desktop.asked.empty());
    EXPECT_TRUE(w.desktop.told.empty());
}

} // namespace
} // namespace dir5::testing
