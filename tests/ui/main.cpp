// Runs the window tests in an application of their own, offscreen unless told otherwise.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs this binary at build time without ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The window remembers files, places and the cut list's allowances in the user's
    // settings: the tests keep theirs apart from the user's, and each run of this program
    // (ctest runs many at once) in a folder of its own.
    // The window finds its settings file in the user's configuration folder, as the desktop
    // names it ($XDG_CONFIG_HOME).
    QTemporaryDir settings;
    if (!settings.isValid()) {
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
