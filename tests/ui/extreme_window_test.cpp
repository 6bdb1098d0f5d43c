// Designs at the ends of the range made through the window: both exports write a whole file,
// or the rendering says why not and leaves the previous scene; the window stays true.
#include <functional>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"
#include "tests/ui/window_invariants.h"

namespace dir5::testing {
namespace {

// Over the whole text of a field: a typed separator would beep, since the field shows one.
void paste(ShownWindow& w, const char* field, const char* dotted) {
    QLineEdit* f = w.field(field);
    // The paste replaces the selection; without it the new number would be inserted into the old
    // one.
    w.select_all(f);
    QGuiApplication::clipboard()->setText(QString::fromStdString(w.local(dotted)));
    QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier);
}

// The state is read as each box is reached, so a box that an earlier click disabled is passed
// over.
void click_every_open_brake(ShownWindow& w, bool on) {
    for (QCheckBox* box : w.window->findChildren<QCheckBox*>()) {
        if (box->objectName().startsWith(QStringLiteral("Check_brake_")) && box->isEnabled() &&
            box->isChecked() != on) {
            // QTest would click the middle of the widget by default, which can lie beyond the box
            // and its text, where a check box ignores the mouse.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, 2));
        }
    }
}

void paste_every_length(ShownWindow& w, const char* dotted) {
    // 0 to 11 are the A lengths and 12 to 17 the B lengths, counted from 0 again: 12 is
    // B_length_0, 17 is B_length_5.
    for (int k = 0; k < 18; ++k) {
        const std::string name =
            k < 12 ? "A_length_" + std::to_string(k) : "B_length_" + std::to_string(k - 12);
        paste(w, name.c_str(), dotted);
        // A typed length is solved when its field is left, so the design also passes through
        // mixtures of old and new lengths on the way.
        QTest::keyClick(w.field(name.c_str()), Qt::Key_Tab);
    }
}

// renders tells which ending the scene export must have: a new scene, or a refusal. The dimension
// file is expected either way.
struct WindowCase {
    const char* name;
    std::function<void(ShownWindow&)> make;
    bool renders;
};

const WindowCase window_cases[] = {
    {"smallest_size", [](ShownWindow& w) { paste(w, "A", "0.23"); }, false},
    {"largest_size", [](ShownWindow& w) { paste(w, "A", "99999.99"); }, true},
    {"every_brake", [](ShownWindow& w) { click_every_open_brake(w, true); }, true},
    {"no_brake", [](ShownWindow& w) { click_every_open_brake(w, false); }, true},
    {"every_line_too_short", [](ShownWindow& w) { paste_every_length(w, "1"); }, false},
    {"longest_lengths", [](ShownWindow& w) { paste_every_length(w, "99999.99"); }, true},
};

// gtest finds this through the argument's namespace; otherwise it would print the raw bytes of the
// struct when a test fails.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

// A file that can't be opened reads as empty, which fails the checks on its contents. Without text
// mode the "\r\n" endings stay visible.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExtremeWindow : public ::testing::TestWithParam<std::tuple<WindowCase, char>> {};

INSTANTIATE_TEST_SUITE_P(Designs, ExtremeWindow,
                         ::testing::Combine(::testing::ValuesIn(window_cases),
                                            ::testing::Values('.', ',')),
                         [](const auto& info) {
                             // A point or comma isn't allowed in a test name, so the separator is
                             // spelt out: "smallest_size_comma".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == '.' ? "_point" : "_comma");
                         });

TEST_P(ExtremeWindow, ExportsWholeFilesOrSaysWhy) {
    const WindowCase& c = std::get<0>(GetParam());
    ShownWindow w(std::get<1>(GetParam()));
    c.make(w);
    QApplication::processEvents();
    check_window(w, c.name);

    QTemporaryDir folder;
    const QString dimensions = folder.filePath(QStringLiteral("kite.DIR5.txt"));
    // The picker's answer has to be set before the action is triggered, as it takes the place of
    // the user's choice in the dialog.
    w.picker.answer = dimensions;
    w.find<QAction>(QStringLiteral("export"))->trigger();
    EXPECT_TRUE(w.desktop.shown.empty());
    const QByteArray file = read(dimensions);
    // The number of lines is the same for every design, so a file cut short shows up here.
    EXPECT_EQ(file.count("\r\n"), 75);
    EXPECT_TRUE(file.endsWith("\r\n"));

    const QString scene = folder.filePath(QStringLiteral("kite.wrl"));
    QFile previous(scene);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the previous scene");
    // Closing flushes the buffered text to disk before the export comes to the same path.
    previous.close();
    w.picker.answer = scene;
    w.find<QAction>(QStringLiteral("VRML_export"))->trigger();
    if (c.renders) {
        EXPECT_TRUE(w.desktop.shown.empty());
        // The scene's closing lines come last, so finding them at the end shows that the writing
        // wasn't broken off.
        EXPECT_TRUE(read(scene).endsWith("] #end world children\r\n} #end world Transform\r\n"));
        EXPECT_EQ(w.desktop.opened.size(), 1u);
    } else {
        // Nothing had been shown after the first export, so this one message belongs to the
        // rendering.
        ASSERT_EQ(w.desktop.shown.size(), 1u);
        EXPECT_TRUE(
            w.desktop.shown[0].startsWith(QStringLiteral("This design cannot be rendered (")))
            << w.desktop.shown[0].toStdString();
        EXPECT_EQ(read(scene), QByteArray("the previous scene"));
        EXPECT_TRUE(w.desktop.opened.empty());
    }
    // Neither an export nor a refusal may disturb what the window shows.
    check_window(w, std::string(c.name) + " after the exports");
}

} // namespace
} // namespace dir5::testing
