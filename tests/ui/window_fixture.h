// The real main window, shown offscreen, with recorders for the desktop and the file chooser.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "model/design.h"
#include "model/profile_plot.h"
#include "ui/platform/desktop.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/remembered_places.h"
#include "ui/views/plot_view.h"
#include "ui/window/main_window.h"

// Qt strings read as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace dir5::testing {

class RecordingDesktop : public Desktop {
public:
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return viewer_starts;
    }
    void beep() override { ++beeps; }
    void tell(QWidget*, const QString& text) override { told.push_back(text); }
    void show_message(QWidget*, const QString& text) override { shown.push_back(text); }
    int ask(QWidget*, const QString& text, const QStringList& choices) override {
        asked.push_back(text);
        choices_offered = choices;
        return answer;
    }

    bool viewer_starts = true;
    std::vector<QUrl> opened;
    int beeps = 0;
    std::vector<QString> told;
    std::vector<QString> shown; // the messages the user had to close
    std::vector<QString> asked; // the questions, each answered with `answer`
    QStringList choices_offered;
    int answer = 2;
};

class ScriptedPicker : public FilePicker {
public:
    std::optional<QString> pick(const FileRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::optional<QString> answer;
    std::vector<FileRequest> requests;
};

// The settings the window remembers between runs (its places, the cut list's allowances)
// start empty for each test, as on a first run (the test program keeps them apart from the
// user's, see main.cpp).
struct FreshSettings {
    FreshSettings() { user_settings().clear(); }
};

// The window as a run of the program starts it, from the settings file as the test left it
// (ShownWindow's tests start from fresh settings).
struct StartedWindow {
    StartedWindow() : window(std::make_unique<MainWindow>('.', desktop)) {
        window->file_dialog().set_picker(picker);
        window->load(QCoreApplication::applicationDirPath());
        window->show();
        [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(window.get());
    }
    template <class W> W* find(const QString& name) const {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    RecordingDesktop desktop;
    ScriptedPicker picker;
    std::unique_ptr<MainWindow> window;
};

// Writes `bytes` to the file `path`, its folder made first; false when it could not.
inline bool write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The window after its start-up, shown and active, as the user first sees it.
struct ShownWindow {
    explicit ShownWindow(char locale_separator = '.',
                         QString folder = QCoreApplication::applicationDirPath())
        : window(std::make_unique<MainWindow>(locale_separator, desktop)) {
        window->file_dialog().set_picker(picker);
        window->load(folder);
        window->show();
        window->activateWindow();
        [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(window.get());
        [[maybe_unused]] bool active = QTest::qWaitForWindowActive(window.get());
        QApplication::processEvents();
        separator = window->design().separator();
    }

    template <class W> W* find(const QString& name) const {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(QString::fromLatin1(name)); }
    std::string text(const char* name) const { return field(name)->text().toStdString(); }
    // A text written with "." as the window shows it under its separator.
    std::string local(std::string dotted) const {
        for (char& c : dotted) {
            if (c == '.') {
                c = separator;
            }
        }
        return dotted;
    }

    // Puts the focus into a field and selects its whole text from the keyboard.
    void select_all(QLineEdit* f) const {
        f->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f, Qt::Key_Home);
        QTest::keyClick(f, Qt::Key_End, Qt::ShiftModifier);
    }
    void type_over(const char* name, const char* keys) const {
        QLineEdit* f = field(name);
        select_all(f);
        QTest::keyClicks(f, QString::fromLatin1(keys));
    }
    // The colour the field's text is drawn in: a disabled field draws with the palette's
    // disabled group.
    QColor text_colour(const char* name) const {
        QLineEdit* f = field(name);
        return f->palette().color(f->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                  QPalette::Text);
    }

    QImage plot_image() const { return window->plot()->grab().toImage(); }

    FreshSettings settings;
    RecordingDesktop desktop;
    ScriptedPicker picker;
    std::unique_ptr<MainWindow> window;
    char separator = '.';
};

// The key pressed where the keyboard is.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// How many pixels of `image` are within a small distance of `colour`: the plot's lines are
// antialiased, so the core of each line has the exact colour and its edges blend.
// Only the left half counts: the legend labels, in the profile colours, stand at the right.
inline int pixels_near(const QImage& image, QColor colour, int tolerance = 24) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width() / 2; ++x) {
            QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                tolerance) {
                ++n;
            }
        }
    }
    return n;
}

// Where the plot puts a point of the profile plane, in pixels of its image.
inline QPoint pixel_of(const PlotView& plot, float x, float y, const QImage& image) {
    const QPointF u = plot.unit(x, y);
    return QPoint(static_cast<int>(u.x() * image.width()),
                  static_cast<int>(u.y() * image.height()));
}

// Whether a pixel is of `colour`, or near it as an antialiased dashed line's core is.
inline bool near(QColor c, QColor colour) {
    return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
               std::abs(c.blue() - colour.blue()) <=
           60;
}

// Samples `image` of the plot at 19 points along each segment of the A profile of `solution`:
// `total` of them, `on` drawn in `colour`.
inline void count_along_A_profile(const PlotView& plot, const QImage& image,
                                  const ProfileSolution& solution, QColor colour, int& on,
                                  int& total) {
    on = 0;
    total = 0;
    for (const ProfileSegment& s : profile_segments(solution)) {
        if (s.row != Legend::A_profile) {
            continue;
        }
        for (int t = 1; t < 20; ++t) {
            const float f = static_cast<float>(t) / 20;
            const QPoint p =
                pixel_of(plot, s.x1 + (s.x2 - s.x1) * f, s.y1 + (s.y2 - s.y1) * f, image);
            ++total;
            on += near(image.pixelColor(p), colour) ? 1 : 0;
        }
    }
}

} // namespace dir5::testing
