// The settings file cannot hold the window up or be hurt by it: a FIFO, a device or a huge
// file is left alone and the run starts with the defaults, a link stays a link, and a file
// that cannot be saved is said so, each once.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

QString settings_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vesk-vaz-calculator");
}
QString settings_path() {
    return settings_folder() + QStringLiteral("/vesk-vaz-calculator.conf");
}

// The settings folder as the test leaves it: empty of the settings file, whatever it was.
struct SettingsPlace {
    SettingsPlace() {
        QDir().mkpath(settings_folder());
        remove();
    }
    ~SettingsPlace() {
        ::chmod(QFile::encodeName(settings_folder()).constData(), 0755);
        remove();
    }
    static void remove() {
        ::unlink(QFile::encodeName(settings_path()).constData());
        ::rmdir(QFile::encodeName(settings_path()).constData());
    }
};

// A settings file of `size` bytes that names `recent` as the newest recent file, padded with
// a comment line.
QByteArray settings_of_size(const QString& recent, qint64 size) {
    QByteArray text = "[recent]\ndimension_files=" + QFile::encodeName(recent) + "\n;";
    text += QByteArray(size - text.size() - 1, 'x') + "\n";
    return text;
}

QStringList recent_entries(const StartedWindow& w) {
    QStringList entries;
    for (QAction* a : w.find<QMenu>(QStringLiteral("recent_files"))->actions()) {
        entries.append(a->text());
    }
    return entries;
}

QString settings_word(const StartedWindow& w) {
    QLabel* label = w.find<QLabel>(QStringLiteral("settings_status"));
    return label != nullptr && label->isVisibleTo(w.window.get()) ? label->text() : QString();
}

bool is_fifo(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// A FIFO would hold the start-up until something wrote to it: the window starts at once with
// the defaults, says why once, and keeps this run's recent files without touching the FIFO.
TEST(SettingsFile, AFifoIsLeftAloneAndTheRunStartsWithTheDefaults) {
    SettingsPlace place;
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings_path()).constData(), 0644), 0);
    StartedWindow w;
    EXPECT_TRUE(recent_entries(w).isEmpty());
    const QString word = settings_word(w);
    EXPECT_TRUE(word.startsWith(QStringLiteral("The settings file ..."))) << word.toStdString();
    EXPECT_TRUE(word.endsWith(QStringLiteral(
        "/vesk-vaz-calculator/vesk-vaz-calculator.conf is a FIFO, not a regular file: the "
        "program starts with its defaults and keeps its settings only until it quits.")))
        << word.toStdString();

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("kite.DIR5.txt"));
    w.picker.answer = file;
    w.find<QAction>(QStringLiteral("export"))->trigger();
    EXPECT_EQ(recent_entries(w), QStringList{QStringLiteral("&1 ") + file});
    EXPECT_TRUE(is_fifo(settings_path()));
    EXPECT_EQ(settings_word(w), word);
}

TEST(SettingsFile, OnlyAFileOfAtMostOneMebibyteIsRead) {
    SettingsPlace place;
    // Exactly 1 MiB: read.
    ASSERT_TRUE(write_file(settings_path(),
                           settings_of_size(QStringLiteral("/kites/small.DIR5.txt"), 1 << 20)));
    {
        StartedWindow w;
        EXPECT_EQ(recent_entries(w), QStringList{QStringLiteral("&1 /kites/small.DIR5.txt")});
        EXPECT_EQ(settings_word(w), QString());
    }
    // One byte more: the defaults, a word, and the file as it was.
    const QByteArray big = settings_of_size(QStringLiteral("/kites/big.DIR5.txt"), (1 << 20) + 1);
    ASSERT_TRUE(write_file(settings_path(), big));
    StartedWindow w;
    EXPECT_TRUE(recent_entries(w).isEmpty());
    EXPECT_TRUE(settings_word(w).endsWith(QStringLiteral(
        "/vesk-vaz-calculator.conf is larger than 1 MiB: the program starts with its defaults "
        "and keeps its settings only until it quits.")))
        << settings_word(w).toStdString();
    w.window->setGeometry(QRect(40, 30, 1250, 730));
    QApplication::processEvents();
    w.window->close();
    QFile file(settings_path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == big);
}

TEST(SettingsFile, AFolderInItsPlaceIsNamed) {
    SettingsPlace place;
    ASSERT_TRUE(QDir().mkdir(settings_path()));
    StartedWindow w;
    EXPECT_TRUE(settings_word(w).contains(QStringLiteral(".conf is a folder, not a regular file")))
        << settings_word(w).toStdString();
}

// A link stays a link; the file it points to is read and written.
TEST(SettingsFile, ALinkIsWrittenThrough) {
    SettingsPlace place;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kept.conf"));
    ASSERT_TRUE(write_file(target, "[recent]\ndimension_files=/kites/old.DIR5.txt\n"));
    ASSERT_TRUE(QFile::link(target, settings_path()));
    StartedWindow w;
    EXPECT_EQ(recent_entries(w), QStringList{QStringLiteral("&1 /kites/old.DIR5.txt")});
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("kite.DIR5.txt"));
    w.picker.answer = file;
    w.find<QAction>(QStringLiteral("export"))->trigger();

    EXPECT_EQ(QFileInfo(settings_path()).symLinkTarget(), target);
    QSettings kept(target, QSettings::IniFormat);
    EXPECT_EQ(kept.value(QStringLiteral("recent/dimension_files")).toStringList(),
              QStringList({file, QStringLiteral("/kites/old.DIR5.txt")}));
    EXPECT_EQ(settings_word(w), QString());
}

// Settings that cannot be written (here a file stands where their folder should be, which
// stops even the superuser) are said once; the run keeps its recent files.
TEST(SettingsFile, SettingsThatCannotBeSavedAreSaidOnce) {
    SettingsPlace place;
    const QString folder_path = settings_folder();
    ASSERT_TRUE(QDir(folder_path).removeRecursively());
    ASSERT_TRUE(write_file(folder_path, "not a folder"));
    StartedWindow w;
    QTemporaryDir folder;
    for (const char* name : {"one.DIR5.txt", "two.DIR5.txt"}) {
        w.picker.answer = folder.filePath(QString::fromLatin1(name));
        w.find<QAction>(QStringLiteral("export"))->trigger();
    }
    const QString word = settings_word(w);
    EXPECT_TRUE(word.startsWith(QStringLiteral("The settings cannot be saved in ")));
    EXPECT_TRUE(word.endsWith(QStringLiteral(
        "/vesk-vaz-calculator: this run's settings are kept only until the program quits.")))
        << word.toStdString();
    QFile::remove(folder_path);
    QDir().mkpath(folder_path);
}

} // namespace
} // namespace dir5::testing
