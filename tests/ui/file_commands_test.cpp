// The file commands of the window as a user runs them: files written whole, read back, the
// import's messages, the rendering and its viewer.
#include <sys/stat.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "exporters/exporter_table.h"
#include "gltf/glb_writer.h"
#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

// Each window test drives a ShownWindow whose picker and desktop are scripted: run() gives the
// picker its answer and triggers a menu action, and the test then compares the bytes on disk with
// golden files and looks at what the desktop was asked to show, tell or open. The WindowFiles
// tests run twice, once for each decimal separator, in a temporary folder of their own. The
// command line test instead hands a path straight to the window, and the message tests put up real
// QMessageBox widgets through QtDesktop. read() turns a file that cannot be opened into empty
// bytes.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly empties a file that is already there. The QFile closes as the function
// returns, so the bytes are out of its buffer before a command reads the path.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray golden(const char* name) {
    return read(QStringLiteral(DIR5_TEST_DATA "/") + QString::fromLatin1(name));
}

// The parameter is the decimal separator of the window under test. GoogleTest builds a new fixture
// for each test and parameter, so each starts with an empty folder, which is removed with the
// fixture.
class WindowFiles : public ::testing::TestWithParam<char> {
protected:
    // The answer has to be in place before trigger(), because the picker is asked while the
    // command runs; std::nullopt stands for a cancel. Tests look at the results straight after the
    // call, so a command must finish within trigger(). A failing ASSERT_NE leaves only this
    // helper, not the test that called it.
    void run(ShownWindow& w, const char* action, std::optional<QString> answer) {
        w.picker.answer = std::move(answer);
        QAction* a = w.find<QAction>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // The exported text follows the window's separator, so each parameter has a golden file of its
    // own.
    QByteArray startup() const {
        return golden(GetParam() == '.' ? "startup.DIR5.txt" : "startup_comma.DIR5.txt");
    }

    QTemporaryDir folder;
};

// Test names may hold only letters, digits and underscores, so the separators are spelled out as
// "point" and "comma".
INSTANTIATE_TEST_SUITE_P(Separators, WindowFiles, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

TEST_P(WindowFiles, ExportWritesTheDesignAndReplacesAnExistingFile) {
    ShownWindow w(GetParam());
    const QString target = path("kite.DIR5.txt");
    // The older content makes the comparison below fail if the export appended to the file or
    // refused to replace it.
    ASSERT_TRUE(write(target, "an older design\r\n"));
    run(w, "export", target);
    EXPECT_EQ(read(target), startup());
    EXPECT_TRUE(w.desktop.shown.empty());
}

TEST_P(WindowFiles, AFailedSaveSaysWhyAndWritesNothing) {
    // Both paths lie in a folder that does not exist, so the target cannot be created. Each
    // command gets a new window, which keeps the counts of messages and opened files from adding
    // up.
    for (const auto& [command, name] : {std::pair{"export", "no such folder/kite.DIR5.txt"},
                                        std::pair{"VRML_export", "no such folder/kite.wrl"}}) {
        ShownWindow w(GetParam());
        const QString target = path(name);
        run(w, command, target);
        ASSERT_EQ(w.desktop.shown.size(), 1u) << command;
        EXPECT_TRUE(w.desktop.shown[0].startsWith(QStringLiteral("The file ") + target +
                                                  QStringLiteral(" could not be saved: ")))
            << w.desktop.shown[0].toStdString();
        EXPECT_FALSE(QFile::exists(target));
        // No viewer is started on a scene that is not there.
        EXPECT_TRUE(w.desktop.opened.empty()) << command;
    }
}

TEST_P(WindowFiles, ImportShowsEachLineErrorAndTakesTheFile) {
    ShownWindow w(GetParam());
    // A 300 cm design with its B line broken and A7 braked.
    ShownWindow other(GetParam());
    other.type_over("A", "300");
    // The object names count from 0, so Check_brake_A_6 is A7. The click goes near the top left
    // corner, since the default, the widget's centre, can miss the part that reacts when the
    // widget is wider than its content.
    QTest::mouseClick(other.find<QCheckBox>(QStringLiteral("Check_brake_A_6")), Qt::LeftButton, {},
                      QPoint(2, 2));
    const QString file = path("big.DIR5.txt");
    run(other, "export", file);
    QByteArray bytes = read(file);
    // With a space in place of the TAB the B line no longer splits into fields. Such an error
    // costs one message, while the lines around it are still taken: the checks below find A at 300
    // and the brake set.
    bytes.replace(QByteArray("B =\t"), QByteArray("B = "));
    ASSERT_TRUE(write(file, bytes));

    run(w, "import", file);
    ASSERT_EQ(w.desktop.shown.size(), 1u);
    EXPECT_EQ(w.desktop.shown[0], QStringLiteral("error line 9 : expected TAB between fields"));
    EXPECT_EQ(w.text("A"), w.local("300.00"));
    EXPECT_EQ(w.text("A_length_0"), w.local("354.66"));
    EXPECT_TRUE(w.find<QCheckBox>(QStringLiteral("Check_brake_A_6"))->isChecked());
    EXPECT_EQ(w.window->file_dialog().last_name(), file);
}

TEST_P(WindowFiles, AnImportThatStopsLeavesTheWindowAsItWas) {
    ShownWindow w(GetParam());
    // The broken file is made from the startup design. The window is moved away from that design
    // first, so that values taken from the file before the error would show up as a change.
    w.type_over("A", "200");
    const DesignState before = w.window->design().state();
    const std::string shown_A12 = w.text("A_length_11");
    QByteArray bytes = startup();
    const QByteArray b3 = GetParam() == '.' ? "166.83" : "166,83";
    // The x spoils the number under either separator. replace() does nothing when it does not find
    // the text, in which case the import would give no message and the count below would fail.
    bytes.replace(b3, "16x.83");
    const QString file = path("broken.DIR5.txt");
    ASSERT_TRUE(write(file, bytes));

    run(w, "import", file);
    ASSERT_EQ(w.desktop.shown.size(), 1u);
    EXPECT_EQ(w.desktop.shown[0], QStringLiteral("error line 48 : expected numeric value"));
    // The state covers the design itself and the two texts cover the fields on screen; an import
    // that stops midway may touch neither.
    EXPECT_TRUE(w.window->design().state() == before);
    EXPECT_EQ(w.text("A"), w.local("200.00"));
    EXPECT_EQ(w.text("A_length_11"), shown_A12);
}

// A FIFO without a writer would hold the window in the read for ever, a device would feed it
// without end: each gets its message at once and the design stays as it was.
TEST_P(WindowFiles, ImportTakesOnlyRegularFiles) {
    // mkfifo takes a native path, hence encodeName. The FIFO lies in the test's folder and goes
    // away with it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    struct Case {
        QString file;
        QString reason;
    };
    const Case cases[] = {
        {path("fifo"), QStringLiteral("it is not a regular file but a FIFO")},
        {QStringLiteral("/dev/zero"), QStringLiteral("it is not a regular file but a device")},
        {folder.path(), QStringLiteral("it is a folder")},
    };
    for (const Case& c : cases) {
        ShownWindow w(GetParam());
        const DesignState before = w.window->design().state();
        run(w, "import", c.file);
        ASSERT_EQ(w.desktop.shown.size(), 1u);
        // arg() with two strings fills both places in one pass, so a percent sign in the path is
        // not taken for a place marker.
        EXPECT_EQ(w.desktop.shown[0],
                  QStringLiteral("the file %1 cannot be read: %2").arg(c.file, c.reason));
        EXPECT_TRUE(w.window->design().state() == before);
    }
}

TEST_P(WindowFiles, RenderingWritesTheSceneAndOpensIt) {
    ShownWindow w(GetParam());
    const QString target = path("kite.wrl");
    run(w, "VRML_export", target);
    // One golden scene serves both parameters: numbers in the VRML file do not follow the window's
    // separator.
    EXPECT_EQ(read(target), golden("vrml/start_up_standard.wrl"));
    ASSERT_EQ(w.desktop.opened.size(), 1u);
    EXPECT_EQ(w.desktop.opened[0], QUrl::fromLocalFile(target));
    EXPECT_TRUE(w.desktop.told.empty());

    // Without a viewer the user learns where the scene went.
    w.desktop.viewer_starts = false;
    // The other bridling changes the scene, so a match with the cascade file proves that the
    // target was written again although no viewer started.
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton, {},
                      QPoint(2, 2));
    run(w, "VRML_export", target);
    EXPECT_EQ(read(target), golden("vrml/start_up_cascade.wrl"));
    ASSERT_EQ(w.desktop.told.size(), 1u);
    EXPECT_TRUE(w.desktop.told[0].contains(target));
    EXPECT_TRUE(w.desktop.told[0].contains(QStringLiteral("no VRML viewer")));
}

TEST_P(WindowFiles, ADesignThatCannotBeRenderedKeepsTheOldSceneAndStartsNoViewer) {
    ShownWindow w(GetParam());
    // A centre panel as wide as the wing is deep leaves the wing stations no outer arc.
    QByteArray bytes = startup();
    bytes.replace(GetParam() == '.' ? "B =\t75.00" : "B =\t75,00",
                  GetParam() == '.' ? "B =\t100.00" : "B =\t100,00");
    const QString file = path("wide.DIR5.txt");
    ASSERT_TRUE(write(file, bytes));
    run(w, "import", file);
    // The import takes this design without a word; only the attempt to render it fails.
    ASSERT_TRUE(w.desktop.shown.empty());

    for (const char* command : {"VRML_export", "gltf_export"}) {
        // One window serves both commands, so the first command's message has to go before the
        // second is counted.
        w.desktop.shown.clear();
        const QString target = path("kite.3d");
        ASSERT_TRUE(write(target, "the previous scene"));
        run(w, command, target);
        ASSERT_EQ(w.desktop.shown.size(), 1u) << command;
        EXPECT_TRUE(
            w.desktop.shown[0].startsWith(QStringLiteral("This design cannot be rendered")));
        // The old bytes are still there, so a command must not empty its target before it knows
        // that the scene can be built.
        EXPECT_EQ(read(target), QByteArray("the previous scene")) << command;
        EXPECT_TRUE(w.desktop.opened.empty()) << command;
    }
}

// The File menu holds one item per exporter, in the table's order, with its caption and keys;
// the glTF model is saved as its writer makes it and is not opened.
TEST_P(WindowFiles, TheFileMenuFollowsTheExporterTable) {
    ShownWindow w(GetParam());
    QMenu* file = w.find<QMenu>(QStringLiteral("File"));
    ASSERT_NE(file, nullptr);
    QStringList names;
    for (QAction* action : file->actions()) {
        names << action->objectName();
    }
    // The QString() entries stand for actions without an object name. The whole list is compared,
    // so a new, renamed or moved item has to be entered here too.
    EXPECT_EQ(names, (QStringList{QStringLiteral("import"), QStringLiteral("compare"),
                                  QStringLiteral("export"),
                                  QStringLiteral("VRML_export"), QStringLiteral("gltf_export"),
                                  QStringLiteral("cut_list_export"), QStringLiteral("pdf_export"),
                                  QStringLiteral("pattern_dxf_export"),
                                  QStringLiteral("pattern_svg_export"),
                                  QStringLiteral("pattern_pdf_export"),
                                  QStringLiteral("print"), QString(),
                                  QStringLiteral("recent_files_menu"), QString(),
                                  QStringLiteral("quit")}));
    for (const Exporter& exporter : exporters()) {
        QAction* action = w.find<QAction>(QString::fromLatin1(exporter.menu_name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(exporter.caption));
        // The portable form of the keys does not change with the platform or the language, so it
        // can be compared with the table's text.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                  QString::fromLatin1(exporter.shortcut));
    }
    const QString target = path("kite.glb");
    run(w, "gltf_export", target);
    // The expected model is built from the window's present state and compared byte for byte, so
    // the writer must give the same bytes for the same state. The size is passed on explicitly
    // because binary data can hold zero bytes.
    const std::string model = glb_bytes(build_scene(w.window->design().state()));
    EXPECT_EQ(read(target), QByteArray(model.data(), static_cast<qsizetype>(model.size())));
    EXPECT_TRUE(w.desktop.opened.empty());
    EXPECT_TRUE(w.desktop.shown.empty());
    ASSERT_FALSE(w.picker.requests.empty());
    EXPECT_EQ(w.picker.requests.back().title,
              QStringLiteral("Export the kite as a 3-D model (glTF)"));
    EXPECT_EQ(w.picker.requests.back().patterns,
              (QStringList{QStringLiteral("*.*"), QStringLiteral("*.glb")}));
    // The preselected filter counts from 1: 2 means *.glb, the second pattern.
    EXPECT_EQ(w.picker.requests.back().preselected, 2);
}

TEST_P(WindowFiles, CancelWritesNothing) {
    ShownWindow w(GetParam());
    run(w, "VRML_export", std::nullopt);
    run(w, "export", std::nullopt);
    EXPECT_TRUE(w.desktop.opened.empty());
    EXPECT_TRUE(w.desktop.shown.empty());
    // isEmpty() leaves "." and ".." out of account, so an untouched folder passes.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
} // namespace dir5::testing

namespace dir5::testing {
namespace {

// What the program does with a file named on its command line (a double-click on it).
TEST(CommandLineFile, IsImportedAsIfChosenInTheDialog) {
    QTemporaryDir folder;
    ShownWindow source;
    source.type_over("A", "180");
    const QString file = folder.filePath(QStringLiteral("kite.DIR5.txt"));
    source.picker.answer = file;
    source.find<QAction>(QStringLiteral("export"))->trigger();

    // A second window is used so that the 180 can only have come from the file.
    ShownWindow w;
    w.window->import_file(file);
    EXPECT_TRUE(w.desktop.shown.empty());
    EXPECT_EQ(w.text("A"), "180.00");
    EXPECT_EQ(w.window->file_dialog().last_name(), file);

    // A file that is not there gives one message and leaves the design imported before it in
    // place.
    w.window->import_file(folder.filePath(QStringLiteral("missing.DIR5.txt")));
    ASSERT_EQ(w.desktop.shown.size(), 1u);
    EXPECT_TRUE(w.desktop.shown[0].contains(QStringLiteral("cannot be read")));
    EXPECT_EQ(w.text("A"), "180.00");
}

} // namespace
} // namespace dir5::testing

namespace dir5::testing {
namespace {

// The desktop's own message boxes, as the import's checks and the file commands show them.
TEST(DesktopMessages, AnImportMessageWaitsForOkAndCarriesTheProgramsTitle) {
    QWidget parent;
    parent.show();
    QtDesktop desktop;
    QString caption, text;
    // The icon starts as Critical, so the NoIcon expected below can only have been read from the
    // box.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
    bool returned = false;
    bool seen = false;
    // show_message() does not return until the box is closed, so the look at the box must be
    // queued beforehand; the box's own event loop then runs it. A failing ASSERT_NE leaves only
    // the lambda, which is why the test checks seen afterwards.
    QTimer::singleShot(0, &parent, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        // The command is still waiting while the box is up.
        EXPECT_FALSE(returned);
        // Return presses the box's Ok button. Without it show_message() would wait for ever.
        QTest::keyClick(box, Qt::Key_Return);
    });
    desktop.show_message(&parent, QStringLiteral("error line 9 : expected TAB between fields"));
    returned = true;
    ASSERT_TRUE(seen);
    EXPECT_EQ(caption, QStringLiteral("Tolm_VAZ_cascade"));
    EXPECT_EQ(text, QStringLiteral("error line 9 : expected TAB between fields"));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(DesktopMessages, ANoteDoesNotHoldTheProgramUp) {
    QWidget parent;
    parent.show();
    QtDesktop desktop;
    desktop.tell(&parent, QStringLiteral("No viewer could open the help file."));
    // tell() has already returned while its box is still up, so no timer is needed here. The box
    // is found as a child of the parent given to tell().
    QMessageBox* box = parent.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Tolm_VAZ_cascade"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    box->close();
}

} // namespace
} // namespace dir5::testing
