// The About box and the help, reached from the "?" menu.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "model/documentation.h"
#include "tests/ui/window_fixture.h"
#include "ui/platform/help_window.h"

namespace dir5::testing {
namespace {

AboutBox* open_about(const ShownWindow& w) {
    w.find<QAction>(QStringLiteral("about"))->trigger();
    QApplication::processEvents();
    return w.window->about_box();
}

enum class Closing { escape, enter, ok_button, close_box };

class AboutClosing : public ::testing::TestWithParam<Closing> {};

TEST_P(AboutClosing, EnablesTheMainWindowAgain) {
    ShownWindow w;
    QPointer<AboutBox> box = open_about(w);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(w.window->isEnabled());
    EXPECT_EQ(box->objectName(), QStringLiteral("frmAbout"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("about : Tolm VAZ calculator "));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
              QStringLiteral("Version 2.0.2"));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
              QStringLiteral("Vavo Vura Zuru derorur ozazozuv eriderariz"));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lblDescription"))->text(),
              QStringLiteral("all details on VAZ construction available  at :"));

    switch (GetParam()) {
    case Closing::escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Closing::enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Closing::ok_button:
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        break;
    case Closing::close_box:
        box->close();
        break;
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull() || !box->isVisible());
    EXPECT_TRUE(w.window->isEnabled());
    EXPECT_EQ(w.window->about_box(), nullptr);

    // The window works again: a new size reaches the design.
    w.type_over("A", "300");
    EXPECT_EQ(w.text("B"), "150.00");
}

std::string closing_name(const ::testing::TestParamInfo<Closing>& info) {
    const char* names[] = {"escape", "enter", "ok_button", "close_box"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutClosing,
                         ::testing::Values(Closing::escape, Closing::enter, Closing::ok_button,
                                           Closing::close_box),
                         closing_name);

TEST(About, TheLinkOpensTheSiteAndTheBoxStays) {
    ShownWindow w;
    AboutBox* box = open_about(w);
    ASSERT_NE(box, nullptr);
    QLabel* link = box->findChild<QLabel*>(QStringLiteral("URL_pelorn"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("vaz-kites.example.org"));
    EXPECT_EQ(link->toolTip(), QStringLiteral("jump to vaz-kites.example.org site"));
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(link->font().pointSizeF(), 8.25);
    // The arrow with the question mark.
    EXPECT_EQ(link->cursor().shape(), Qt::WhatsThisCursor);
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(w.desktop.opened.size(), 2u);
    EXPECT_EQ(w.desktop.opened[0], QUrl(QString::fromLatin1(documentation_address)));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(w.desktop.told.empty());

    w.desktop.viewer_starts = false;
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(w.desktop.told.size(), 1u);
    EXPECT_TRUE(w.desktop.told[0].contains(QString::fromLatin1(documentation_address)));
    EXPECT_TRUE(box->isVisible());
    box->close();
}

TEST(About, TheKeyboardComesBackToTheFieldTheUserLeft) {
    ShownWindow w;
    // A length typed but not yet left: the box takes the keyboard for a while, which is no
    // move to another control of the window, so nothing is solved yet.
    w.type_over("A_length_11", "100");
    QLineEdit* a12 = w.field("A_length_11");
    QPointer<AboutBox> box = open_about(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(w.text_colour("A_length_11"), QColor(Qt::black));
    QTest::keyClick(box, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.window->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), a12);
    EXPECT_EQ(a12->text(), QStringLiteral("100.00"));
    // The window the box uncovers shows what the last solve left; the new length is solved
    // when the user leaves its field.
    EXPECT_EQ(w.text_colour("A_length_11"), QColor(Qt::black));
    QTest::keyClick(a12, Qt::Key_Tab);
    EXPECT_EQ(w.text_colour("A_length_11"), QColor(255, 0, 0));
}

TEST(About, AnEtchedLineSeparatesTheNotice) {
    ShownWindow w;
    AboutBox* box = open_about(w);
    ASSERT_NE(box, nullptr);
    QFrame* white = box->findChild<QFrame*>(QStringLiteral("Line1_0"));
    QFrame* grey = box->findChild<QFrame*>(QStringLiteral("Line1_1"));
    ASSERT_NE(white, nullptr);
    ASSERT_NE(grey, nullptr);
    // Both lines at the same height, across the box.
    EXPECT_EQ(white->geometry().topLeft(), grey->geometry().topLeft());
    EXPECT_EQ(white->width(), grey->width());
    EXPECT_GT(white->width(), box->width() * 9 / 10);
    EXPECT_EQ(white->height(), 2);
    // Seen in the box: a grey row with a white row under it, the yellow around them.
    const QImage image = box->grab().toImage();
    const int x = white->x() + white->width() / 2;
    const int y = white->y();
    EXPECT_EQ(image.pixelColor(x, y), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(x, y + 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(x, y - 1), QColor(255, 255, 192));
    EXPECT_EQ(image.pixelColor(x, y + 2), QColor(255, 255, 192));
    box->close();
}

TEST(About, QuitEndsTheBoxWithTheWindow) {
    ShownWindow w;
    QPointer<AboutBox> box = open_about(w);
    ASSERT_NE(box, nullptr);
    w.window->quit();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.window->isVisible());
    EXPECT_TRUE(box.isNull() || !box->isVisible());
}

TEST(Help, OpensTheInstalledGuideInTheDocumentationFolder) {
    // The layout of the package: the program in usr/bin, its guide in the documentation
    // folder of the same prefix, wherever that prefix lies.
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/share/doc/vesk-vaz-calculator")));
    const QString guide =
        root.filePath(QStringLiteral("usr/share/doc/vesk-vaz-calculator/Vesk_VAZ_calculator.html"));
    ASSERT_TRUE(
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(help_file_name), guide));

    ShownWindow w('.', root.filePath(QStringLiteral("usr/bin")));
    w.find<QAction>(QStringLiteral("menu_help"))->trigger();
    EXPECT_TRUE(w.desktop.told.empty());
    // In the program's own help window.
    HelpWindow* help = w.window->findChild<HelpWindow*>(QStringLiteral("help_window"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->browser()->source(), QUrl::fromLocalFile(QFileInfo(guide).absoluteFilePath()));
    EXPECT_TRUE(w.desktop.opened.empty());
}

} // namespace
} // namespace dir5::testing
