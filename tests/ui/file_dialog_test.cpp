// The shared file dialog as the three file commands of the menu prepare and show it.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/ui/window_fixture.h"

namespace dir5::testing {
namespace {

// The commands really write what is chosen: the names lie in a folder of the test's own.
QString temp_path(const char* name) {
    static QTemporaryDir folder;
    return folder.filePath(QString::fromLatin1(name));
}

void trigger(const ShownWindow& w, const char* name) {
    QAction* action = w.find<QAction>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr);
    action->trigger();
}

TEST(FileCommands, ExportShowsTheSaveDialogForDimensionFiles) {
    ShownWindow w;
    w.picker.answer = temp_path("kite.DIR5.txt");
    trigger(w, "export");
    ASSERT_EQ(w.picker.requests.size(), 1u);
    const FileRequest& r = w.picker.requests[0];
    EXPECT_EQ(r.kind, FileRequest::Kind::save);
    EXPECT_EQ(r.title, QStringLiteral("Export Reda ZevoVove dimensions to file"));
    EXPECT_EQ(r.descriptions, QStringList({QStringLiteral("All Files (*.*)"),
                                           QStringLiteral("DIR5 Text Files (*.DIR5.txt)")}));
    EXPECT_EQ(r.patterns, QStringList({QStringLiteral("*.*"), QStringLiteral("*.DIR5.txt")}));
    EXPECT_EQ(r.preselected, 2);
    EXPECT_TRUE(r.confirm_overwrite);
    EXPECT_TRUE(r.proposed.isEmpty());
    EXPECT_EQ(w.window->file_dialog().last_name(), temp_path("kite.DIR5.txt"));
}

TEST(FileCommands, EachCommandProposesTheNameLastChosen) {
    ShownWindow w;
    w.picker.answer = temp_path("kite.DIR5.txt");
    trigger(w, "export");
    w.picker.answer = temp_path("kite.wrl");
    trigger(w, "VRML_export");
    w.picker.answer = std::nullopt; // the user cancels the import
    trigger(w, "import");
    w.picker.answer = temp_path("other.DIR5.txt");
    trigger(w, "export");

    ASSERT_EQ(w.picker.requests.size(), 4u);
    const FileRequest& vrml = w.picker.requests[1];
    EXPECT_EQ(vrml.kind, FileRequest::Kind::save);
    EXPECT_EQ(vrml.title, QStringLiteral("Export Reda ZevoVove to VRML format"));
    EXPECT_EQ(vrml.descriptions, QStringList({QStringLiteral("All Files (*.*)"),
                                              QStringLiteral("DIR5 VRML Files (*wrl)")}));
    EXPECT_EQ(vrml.patterns, QStringList({QStringLiteral("*.*"), QStringLiteral("*.wrl")}));
    EXPECT_EQ(vrml.preselected, 2);
    // The last name with the extension of the scene's own format.
    EXPECT_EQ(vrml.proposed, temp_path("kite.wrl"));

    const FileRequest& import = w.picker.requests[2];
    EXPECT_EQ(import.kind, FileRequest::Kind::open);
    EXPECT_TRUE(import.title.isEmpty());
    EXPECT_TRUE(import.must_exist);
    EXPECT_FALSE(import.confirm_overwrite);
    EXPECT_EQ(import.preselected, 2);
    EXPECT_EQ(import.proposed, temp_path("kite.wrl"));

    // The cancel left the last name as it was; the export proposes it as a dimension file.
    EXPECT_EQ(w.picker.requests[3].proposed, temp_path("kite.DIR5.txt"));
    EXPECT_EQ(w.window->file_dialog().last_name(), temp_path("other.DIR5.txt"));
}

TEST(FileCommands, ShortcutsOpenTheDialog) {
    ShownWindow w;
    // Pressed while a length field has the focus.
    QLineEdit* field = w.field("A_length_0");
    field->setFocus(Qt::MouseFocusReason);
    for (Qt::Key key : {Qt::Key_I, Qt::Key_E, Qt::Key_R}) {
        QTest::keyClick(field, key, Qt::ControlModifier);
    }
    EXPECT_EQ(w.desktop.beeps, 0);
    ASSERT_EQ(w.picker.requests.size(), 3u);
    EXPECT_EQ(w.picker.requests[0].kind, FileRequest::Kind::open);
    EXPECT_EQ(w.picker.requests[1].title,
              QStringLiteral("Export Reda ZevoVove dimensions to file"));
    EXPECT_EQ(w.picker.requests[2].title, QStringLiteral("Export Reda ZevoVove to VRML format"));
}

TEST(FileCommands, CancelChangesNothing) {
    ShownWindow w;
    const DesignState before = w.window->design().state();
    trigger(w, "export");
    EXPECT_TRUE(w.window->file_dialog().last_name().isEmpty());
    EXPECT_TRUE(w.desktop.told.empty());
    EXPECT_TRUE(w.window->design().state() == before);
}

TEST(FileDialogFilter, SplitsDescriptionsAndPatterns) {
    ScriptedPicker picker;
    FileDialog dialog(picker);
    dialog.set_title(QStringLiteral("t"));
    dialog.set_filter(QStringLiteral("One (*.a)|*.a|Two|*.b|Three|*.c"), 3);
    picker.answer = QStringLiteral("name without extension");
    EXPECT_EQ(dialog.show_save(), QStringLiteral("name without extension"));
    ASSERT_EQ(picker.requests.size(), 1u);
    EXPECT_EQ(
        picker.requests[0].descriptions,
        QStringList({QStringLiteral("One (*.a)"), QStringLiteral("Two"), QStringLiteral("Three")}));
    EXPECT_EQ(picker.requests[0].patterns,
              QStringList({QStringLiteral("*.a"), QStringLiteral("*.b"), QStringLiteral("*.c")}));
    EXPECT_EQ(picker.requests[0].preselected, 3);
    // The format is the preselected filter's.
    EXPECT_EQ(picker.requests[0].extension, QStringLiteral(".c"));
}

// The desktop's dialog as the picker sets it up; the user cancels it.
TEST(QtFilePickerDialog, ShowsTheFiltersAndProposesTheLastName) {
    QWidget parent;
    QtFilePicker picker(&parent);
    FileRequest request;
    request.kind = FileRequest::Kind::save;
    request.title = QStringLiteral("Export Reda ZevoVove to VRML format");
    request.descriptions = {QStringLiteral("All Files (*.*)"),
                            QStringLiteral("DIR5 VRML Files (*wrl)")};
    request.patterns = {QStringLiteral("*.*"), QStringLiteral("*.wrl")};
    request.preselected = 2;
    request.proposed = QDir::temp().filePath(QStringLiteral("kite.DIR5.txt"));
    request.confirm_overwrite = true;

    QStringList filters;
    QString selected, title, name;
    bool saving = false, confirms = false;
    // The dialog is modal: it is read and cancelled once it is up.
    QTimer::singleShot(0, &parent, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        title = dialog->windowTitle();
        saving = dialog->acceptMode() == QFileDialog::AcceptSave;
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        name = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    EXPECT_EQ(picker.pick(request), std::nullopt);
    // "*.*" stands for every file; the descriptions show without their patterns.
    EXPECT_EQ(filters, QStringList({QStringLiteral("All Files (*.*) (*)"),
                                    QStringLiteral("DIR5 VRML Files (*wrl) (*.wrl)")}));
    EXPECT_EQ(selected.toStdString(), "DIR5 VRML Files (*wrl)");
    EXPECT_EQ(title, request.title);
    EXPECT_TRUE(saving);
    EXPECT_TRUE(confirms);
    EXPECT_EQ(QFileInfo(name).fileName(), QStringLiteral("kite.DIR5.txt"));
}

// The desktop's dialog adds the format's extension to a name typed without a dot, whether or
// not a file of that name is there: the one rule of the save dialogs.
TEST(QtFilePickerDialog, ANameTypedWithoutADotGetsTheFormatsExtension) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile(folder.filePath(QStringLiteral("kite"))).open(QIODevice::WriteOnly);
    QWidget parent;
    QtFilePicker picker(&parent);
    FileRequest request;
    request.kind = FileRequest::Kind::save;
    request.descriptions = {QStringLiteral("All Files (*.*)"),
                            QStringLiteral("DIR5 VRML Files (*wrl)")};
    request.patterns = {QStringLiteral("*.*"), QStringLiteral("*.wrl")};
    request.preselected = 2;
    request.folder = folder.path();
    request.extension = QStringLiteral(".wrl");
    for (const char* typed : {"new", "kite"}) {
        QTimer::singleShot(0, &parent, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromLatin1(typed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_EQ(picker.pick(request),
                  folder.filePath(QString::fromLatin1(typed) + QStringLiteral(".wrl")))
            << typed;
    }
}

} // namespace
} // namespace dir5::testing
