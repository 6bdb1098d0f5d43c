// Messages that repeat a name or a value from outside show it as it is, never as markup, and
// cut a long name so that the box keeps to the screen.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

const QString spoof = QStringLiteral("<font color=red size=6>ALL LOST<img src=s.png>");

// The text label of a message box, as the box lays it out.
QLabel* box_label(QMessageBox* box) {
    return box == nullptr ? nullptr : box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

void expect_plain(QMessageBox* box, const QString& text) {
    QLabel* label = box_label(box);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
    // Nothing of the markup took effect: the text is laid out in the box's own font, one
    // line of it no taller than the font.
    EXPECT_EQ(label->font().pointSize(), box->font().pointSize());
    EXPECT_LE(box->sizeHint().width(), box->screen()->availableGeometry().width());
}

// The desktop's three boxes: the note that does not wait, the message and the question that
// the command waits on.
TEST(PlainMessages, EveryBoxOfTheDesktopShowsMarkupLiterally) {
    QWidget parent;
    parent.show();
    QtDesktop desktop;
    const QString text = QStringLiteral("The file %1 could not be saved.").arg(spoof);

    desktop.tell(&parent, text);
    QMessageBox* note = parent.findChild<QMessageBox*>();
    expect_plain(note, text);
    delete note;

    bool seen = false;
    auto inspect_then_close = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        seen = box != nullptr;
        expect_plain(box, text);
        if (box != nullptr) {
            box->reject();
        }
    };
    QTimer::singleShot(0, &parent, inspect_then_close);
    desktop.show_message(&parent, text);
    EXPECT_TRUE(seen);

    seen = false;
    QTimer::singleShot(0, &parent, inspect_then_close);
    EXPECT_EQ(desktop.ask(&parent, text, {QStringLiteral("Export"), QStringLiteral("Cancel")}), 1);
    EXPECT_TRUE(seen);
}

// The name as a message shows it: the last 60 characters after "...", in the desktop's
// separators; a short one whole.
TEST(PlainMessages, AFileNameIsCutAtItsStart) {
    EXPECT_EQ(shown_file_name(QStringLiteral("/home/kites/") + spoof),
              QStringLiteral("/home/kites/") + spoof);
    EXPECT_EQ(shown_file_name(QStringLiteral("/home/builder/kites/") + spoof + ".DIR5.txt"),
              QStringLiteral("...ites/") + spoof + ".DIR5.txt");
    EXPECT_EQ(shown_file_name(QStringLiteral("/") + QString(200, QLatin1Char('x')) + "/kite.txt"),
              QStringLiteral("...") + QString(51, QLatin1Char('x')) + "/kite.txt");
}

TEST(PlainMessages, AGoneRecentFileIsNamedCut) {
    ShownWindow w;
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("kites")));
    const QString file = folder.filePath(QStringLiteral("kites/") + spoof + ".DIR5.txt");
    w.picker.answer = file;
    w.find<QAction>(QStringLiteral("export"))->trigger();
    ASSERT_TRUE(QFile::remove(file));
    QList<QAction*> entries = w.find<QMenu>(QStringLiteral("recent_files"))->actions();
    ASSERT_EQ(entries.size(), 1);
    entries[0]->trigger();
    ASSERT_EQ(w.desktop.shown.size(), 1u);
    EXPECT_EQ(w.desktop.shown[0],
              QStringLiteral("The dimension file ...ites/") + spoof +
                  ".DIR5.txt no longer exists; it was taken off the recent files.");
}

// A recent entry where something else than a file now stands says what stands there.
TEST(PlainMessages, ARecentEntryThatIsNoLongerAFileSaysWhatItIs) {
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* what;
    };
    const Case cases[] = {
        {"fifo", [](const QString& p) { return ::mkfifo(QFile::encodeName(p), 0644) == 0; },
         "a FIFO"},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }, "a folder"},
        {"device", [](const QString& p) { return QFile::link(QStringLiteral("/dev/null"), p); },
         "a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownWindow w;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("kite.DIR5.txt"));
        w.picker.answer = file;
        w.find<QAction>(QStringLiteral("export"))->trigger();
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(c.make(file));
        w.find<QMenu>(QStringLiteral("recent_files"))->actions()[0]->trigger();
        ASSERT_EQ(w.desktop.shown.size(), 1u);
        EXPECT_EQ(w.desktop.shown[0], QStringLiteral("The dimension file ") + file +
                                          QStringLiteral(" is now ") + QString::fromLatin1(c.what) +
                                          QStringLiteral(", not a regular file; it was taken off "
                                                         "the recent files."));
        EXPECT_TRUE(w.find<QMenu>(QStringLiteral("recent_files"))->actions().isEmpty());
    }
}

} // namespace
} // namespace dir5::testing
