// The program's own help window, and the desktop asked for a viewer before anything is opened.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"
#include "ui/platform/help_window.h"

namespace dir5::testing {
namespace {

// Drives the help window with keys, clicks and link signals, then checks how the desktop's viewer
// is looked up and what the user is told without one. help_window finds the window by its object
// name among the main window's children and gives null while there is none, so the tests call it
// after the help command. The HelpWindow tests use the fixture's desktop, which records the
// addresses opened and the messages told. The DesktopViewer tests use the real desktop's lookup
// inside an IsolatedDesktop, which has to exist before the lookup and puts the environment back
// afterwards.
HelpWindow* help_window(const ShownWindow& w) {
    return w.window->findChild<HelpWindow*>(QStringLiteral("help_window"));
}

TEST(HelpWindow, ShowsTheGuideFollowsItsLinksAndSearches) {
    ShownWindow w;
    // Compared again at the end: nothing typed or clicked in the help may reach the design.
    const DesignState before = w.window->design().state();
    // From a number field, as every shortcut of the menu.
    QTest::keyClick(w.field("A"), Qt::Key_H, Qt::ControlModifier);
    HelpWindow* help = help_window(w);
    ASSERT_NE(help, nullptr);
    // The scroll positions read below depend on the layout, so the window has to be up first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    QTextBrowser* guide = help->browser();
    EXPECT_TRUE(guide->toPlainText().contains(QStringLiteral("Vesk VAZ calculator")));
    EXPECT_TRUE(guide->toPlainText().contains(QStringLiteral("Why a length turns red")));
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(help_file_name);
    EXPECT_EQ(guide->source(), QUrl::fromLocalFile(file));
    // The picture of the workshop sheet is beside the guide and shows in it.
    const QVariant sheet = guide->loadResource(QTextDocument::ImageResource,
                                               QUrl(QStringLiteral("workshop_sheet.png")));
    EXPECT_EQ(QImage::fromData(sheet.toByteArray()).size(), QSize(662, 936));
    // F1 brings the same window forward instead of a second one.
    QTest::keyClick(w.window.get(), Qt::Key_F1);
    // Counted by type, so a second window would be noticed even if it were hidden.
    EXPECT_EQ(w.window->findChildren<HelpWindow*>().size(), 1);

    // A link of the contents goes to its section; Back comes back, Forward goes again.
    QToolButton* back = help->findChild<QToolButton*>(QStringLiteral("back"));
    QToolButton* forward = help->findChild<QToolButton*>(QStringLiteral("forward"));
    EXPECT_FALSE(back->isEnabled());
    // The signal stands for a click on the link, so the test need not know where the link lies on
    // the screen.
    emit guide->anchorClicked(QUrl(QStringLiteral("#keys")));
    EXPECT_EQ(guide->source().fragment(), QStringLiteral("keys"));
    const int section = guide->verticalScrollBar()->value();
    // The section must lie below the top, or the return to 0 after Back would prove nothing.
    EXPECT_GT(section, 0);
    ASSERT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(guide->source().fragment().isEmpty());
    EXPECT_EQ(guide->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(guide->source().fragment(), QStringLiteral("keys"));
    // On the section again, where the link led, not at the top of the guide.
    EXPECT_EQ(guide->verticalScrollBar()->value(), section);
    EXPECT_TRUE(w.desktop.opened.empty());

    // Ctrl+F goes to the search, Enter finds the text and again from the top after the last.
    help->activateWindow();
    QTest::keyClick(guide, Qt::Key_F, Qt::ControlModifier);
    QLineEdit* search = help->search_field();
    // A field has the focus only in the active window, which is why the help window is activated
    // first.
    ASSERT_TRUE(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("cascade bridle"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(guide->textCursor().selectedText().toLower(), QStringLiteral("cascade bridle"));
    const int first = guide->textCursor().position();
    // Each Enter goes one place further until the search is back at the first. The limit makes a
    // search that never comes round fail below instead of looping for ever.
    for (int k = 0; k < 50; ++k) {
        QTest::keyClick(search, Qt::Key_Return);
        if (guide->textCursor().position() == first) {
            break;
        }
    }
    EXPECT_EQ(guide->textCursor().position(), first);
    // F3 finds the next place as Enter does.
    QTest::keyClick(search, Qt::Key_F3);
    EXPECT_EQ(guide->textCursor().selectedText().toLower(), QStringLiteral("cascade bridle"));
    // Needs the words at two places or more in the guide; with a single one F3 would land on the
    // same position.
    EXPECT_NE(guide->textCursor().position(), first);
    QLabel* result = help->findChild<QLabel*>(QStringLiteral("search_result"));
    EXPECT_TRUE(result->text().isEmpty());
    // keyClicks adds to the text in the field, so the old words have to go first.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("no such words in it"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(result->text(), QStringLiteral("not found"));
    // A key typed takes the message away; F3 tells it again as Enter does.
    QTest::keyClick(search, Qt::Key_Backspace);
    // The field now holds "no such words in i", which is not in the guide either, so F3 has to
    // report it again.
    EXPECT_TRUE(result->text().isEmpty());
    QTest::keyClick(search, Qt::Key_F3);
    EXPECT_EQ(result->text(), QStringLiteral("not found"));

    // A web address in the guide goes to the desktop's browser.
    emit guide->anchorClicked(QUrl(QStringLiteral("https://example.org/kites")));
    ASSERT_EQ(w.desktop.opened.size(), 1u);
    EXPECT_EQ(w.desktop.opened[0], QUrl(QStringLiteral("https://example.org/kites")));
    // A web address leaves the guide at the section it was showing.
    EXPECT_EQ(guide->source().fragment(), QStringLiteral("keys"));
    EXPECT_TRUE(w.window->design().state() == before);
}

TEST(HelpWindow, OpenInBrowserSaysWhenNoBrowserIsSetUp) {
    ShownWindow w;
    w.window->show_help();
    HelpWindow* help = help_window(w);
    ASSERT_NE(help, nullptr);
    QPushButton* open = help->findChild<QPushButton*>(QStringLiteral("open_in_browser"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(w.desktop.opened.size(), 1u);
    EXPECT_EQ(w.desktop.opened[0], help->browser()->source());
    EXPECT_TRUE(w.desktop.told.empty());
    // With the flag off the same click has to lead to a message. Nothing was told before, so the
    // one counted below comes from this click.
    w.desktop.viewer_starts = false;
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(w.desktop.told.size(), 1u);
    EXPECT_TRUE(w.desktop.told[0].contains(help_file_name)) << w.desktop.told[0].toStdString();
}

TEST(HelpWindow, AMissingGuideIsToldAndTheProgramGoesOn) {
    // An existing folder without a guide takes the place of the program's own folder.
    QTemporaryDir empty;
    ShownWindow w('.', empty.path());
    w.find<QAction>(QStringLiteral("menu_help"))->trigger();
    EXPECT_EQ(help_window(w), nullptr);
    ASSERT_EQ(w.desktop.told.size(), 1u);
    EXPECT_TRUE(w.desktop.told[0].contains(help_file_name));
    EXPECT_TRUE(w.window->isEnabled());
}

// The real desktop, with the messages recorded instead of shown.
class ListeningDesktop : public QtDesktop {
public:
    void beep() override {}
    // Kept apart from show_message, so a test can ask that one kind of message came and the other
    // did not.
    void tell(QWidget*, const QString& text) override { told.push_back(text); }
    void show_message(QWidget*, const QString& text) override { shown.push_back(text); }
    // Answers at once, as a real question would wait for a user and hold up the test.
    int ask(QWidget*, const QString&, const QStringList&) override { return 2; }
    std::vector<QString> told;
    std::vector<QString> shown;
};

// A desktop of its own for the test: the XDG folders in a temporary folder, so the default
// applications are only those the test sets up.
class IsolatedDesktop {
public:
    IsolatedDesktop() {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                 "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
            // The flag is kept beside the value because qgetenv gives an empty array both for an
            // empty variable and for one that is not set.
            saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
            qunsetenv(name);
        }
        const QByteArray config = QFile::encodeName(root_.filePath(QStringLiteral("config")));
        const QByteArray data = QFile::encodeName(root_.filePath(QStringLiteral("data")));
        // set_default writes into these folders, and QFile does not create a missing folder when
        // it opens a file.
        QDir(root_.path()).mkpath(QStringLiteral("config"));
        QDir(root_.path()).mkpath(QStringLiteral("data/applications"));
        qputenv("XDG_CONFIG_HOME", config);
        // The search folders are set as well as the home ones: left unset, they would fall back to
        // the system's own folders and the applications set up there.
        qputenv("XDG_CONFIG_DIRS", config);
        qputenv("XDG_DATA_HOME", data);
        qputenv("XDG_DATA_DIRS", data);
    }
    // The environment belongs to the whole process, so later tests would otherwise look into a
    // folder that is gone. A variable that was not set is removed again, not left empty.
    ~IsolatedDesktop() {
        for (const auto& [name, value, set] : saved_) {
            if (set) {
                qputenv(name, value);
            } else {
                qunsetenv(name);
            }
        }
    }
    // Makes `desktop_file` the default application of `type`.
    void set_default(const QString& type, const QString& desktop_file) {
        QFile entry(root_.filePath(QStringLiteral("data/applications/") + desktop_file));
        // A failed ASSERT leaves only this function; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\nMimeType=" +
                    type.toUtf8() + ";\n");
        entry.close();
        QFile list(root_.filePath(QStringLiteral("config/mimeapps.list")));
        // Opening for writing empties the list, so a second call replaces the default set before.
        // For model/vrml and kite-viewer.desktop the entry reads "model/vrml=kite-viewer.desktop".
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\n" + type.toUtf8() + "=" + desktop_file.toUtf8() + "\n");
    }

private:
    // Removed after the destructor's body has run, when the environment no longer points into it.
    QTemporaryDir root_;
    std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

TEST(DesktopViewer, TheDefaultApplicationIsAskedFor) {
    QTemporaryDir folder;
    const QString scene = folder.filePath(QStringLiteral("kite.wrl"));
    // No such file exists here: the type comes from the name alone. A web address is asked for by
    // its scheme instead.
    EXPECT_EQ(handler_type(QUrl::fromLocalFile(scene)), QStringLiteral("model/vrml"));
    EXPECT_EQ(handler_type(QUrl(QStringLiteral("https://example.org/"))),
              QStringLiteral("x-scheme-handler/https"));
    IsolatedDesktop desktop;
    // Shows that the isolation holds: a viewer set up on the machine running the test would be
    // found here.
    EXPECT_TRUE(default_application(QStringLiteral("model/vrml")).isEmpty());
    desktop.set_default(QStringLiteral("model/vrml"), QStringLiteral("kite-viewer.desktop"));
    EXPECT_EQ(default_application(QStringLiteral("model/vrml")),
              QStringLiteral("kite-viewer.desktop"));
}

TEST(DesktopViewer, WithNoVrmlViewerTheRenderingSaysWhereTheSceneWasSaved) {
    QTemporaryDir folder;
    const QString scene = folder.filePath(QStringLiteral("kite.wrl"));
    EXPECT_EQ(handler_type(QUrl::fromLocalFile(scene)), QStringLiteral("model/vrml"));
    // Set up before the window and declared ahead of it, so it also outlives the window; the same
    // holds for the desktop and the picker the window is given.
    IsolatedDesktop isolated;
    FreshSettings settings;
    ListeningDesktop desktop;
    ScriptedPicker picker;
    MainWindow window('.', desktop);
    window.file_dialog().set_picker(picker);
    window.load(QCoreApplication::applicationDirPath());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The answer has to be in place before the key, as the command asks the picker while the key
    // is handled.
    picker.answer = scene;
    QTest::keyClick(window.findChild<QLineEdit*>(QStringLiteral("A")), Qt::Key_R,
                    Qt::ControlModifier);
    // The scene is written although nothing can show it, so the path in the message leads to a
    // real file.
    ASSERT_TRUE(QFile::exists(scene));
    ASSERT_EQ(desktop.told.size(), 1u);
    EXPECT_TRUE(desktop.told[0].contains(scene)) << desktop.told[0].toStdString();
    EXPECT_TRUE(desktop.told[0].contains(QStringLiteral("no VRML viewer is set up")));
    EXPECT_TRUE(desktop.shown.empty());
}

} // namespace
} // namespace dir5::testing
