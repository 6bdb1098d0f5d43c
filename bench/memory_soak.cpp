// The window's memory over long use: random use of the main window and of every window it
// opens, for a number of minutes, with the resident size and the heap in use printed after
// each minute. scripts/memory-soak builds and runs it.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "ui/platform/desktop.h"
#include "ui/platform/file_dialog.h"
#include "ui/window/about_box.h"
#include "ui/window/main_window.h"

namespace {

// The desktop answers for the user: nothing is opened, each question gets a random answer.
class SoakDesktop : public dir5::Desktop {
public:
    explicit SoakDesktop(std::mt19937& random) : random_(random) {}
    bool open(const QUrl&) override { return true; }
    void beep() override {}
    void tell(QWidget*, const QString&) override {}
    void show_message(QWidget*, const QString&) override {}
    int ask(QWidget*, const QString&, const QStringList& choices) override {
        return std::uniform_int_distribution<int>(0, std::max(0, int(choices.size()) - 1))(random_);
    }

private:
    std::mt19937& random_;
};

// The file chooser answers with a file of the soak's folder: a save goes to one file per
// extension, written over and over; an open takes the file last saved with an extension the
// request accepts, the start-up design, a damaged file, or a file that is not there.
class SoakPicker : public dir5::FilePicker {
public:
    SoakPicker(std::mt19937& random, const QString& folder, const QString& startup)
        : random_(random), folder_(folder), startup_(startup) {}

    std::optional<QString> pick(const dir5::FileRequest& request) override {
        const int p = std::uniform_int_distribution<int>(0, 99)(random_);
        if (p < 5) {
            return std::nullopt;
        }
        if (request.kind == dir5::FileRequest::Kind::save) {
            const QString extension =
                request.extension.isEmpty() ? QStringLiteral(".out") : request.extension;
            return folder_ + QStringLiteral("/soak") + extension;
        }
        if (p < 15) {
            return folder_ + QStringLiteral("/missing.DIR5.txt");
        }
        if (p < 25) {
            const QString damaged = folder_ + QStringLiteral("/damaged.DIR5.txt");
            std::ofstream(damaged.toStdString()) << "Reda ZevoVove DIR5 dimension file\r\n\r\n";
            return damaged;
        }
        for (const QString& pattern : request.patterns) {
            const QString suffix = pattern.mid(pattern.indexOf(QLatin1Char('.')));
            const QString saved = folder_ + QStringLiteral("/soak") + suffix;
            if (!suffix.contains(QLatin1Char('*')) && QFileInfo::exists(saved) && p < 70) {
                return saved;
            }
        }
        return startup_;
    }

private:
    std::mt19937& random_;
    QString folder_;
    QString startup_;
};

// What the hand does next: a key or a paste into a field of some window, a click on a box or
// a button, a choice in a list, one of the menu's commands, or a window closed.
class SoakHand {
public:
    SoakHand(dir5::MainWindow& window, std::mt19937& random, const QString& folder)
        : window_(window), random_(random), folder_(folder) {
        for (QAction* action : window_.findChildren<QAction*>()) {
            const QString name = action->objectName();
            // Printing goes through the desktop's own print dialog, which waits for a person;
            // Quit ends the session.
            if (!name.isEmpty() && name != QLatin1String("print") &&
                name != QLatin1String("quit") && !action->menu()) {
                commands_.push_back(action);
            }
        }
    }

    void act() {
        const int p = below(100);
        if (p < 12) {
            trigger_command();
        } else if (p < 16) {
            close_a_window();
        } else if (p < 22) {
            press_undo_or_redo();
        } else {
            QWidget* top = a_window();
            use_widget(top);
        }
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T> T* one_of(const QList<T*>& list) {
        return list.isEmpty() ? nullptr : list[below(static_cast<int>(list.size()))];
    }

    void trigger_command() {
        QAction* action = commands_[static_cast<size_t>(below(static_cast<int>(commands_.size())))];
        if (action->isEnabled()) {
            action->trigger();
        }
        if (dir5::AboutBox* about = window_.about_box(); about != nullptr && below(2) == 0) {
            about->accept();
        }
    }

    void press_undo_or_redo() {
        QAction* action = window_.findChild<QAction*>(below(3) == 0 ? QStringLiteral("redo")
                                                                    : QStringLiteral("undo"));
        if (action != nullptr && action->isEnabled()) {
            action->trigger();
        }
    }

    // The open windows of the program, the main window twice as likely as another.
    std::vector<QWidget*> open_windows() const {
        std::vector<QWidget*> open;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isWindow() && !w->inherits("QMenu")) {
                open.push_back(w);
            }
        }
        return open;
    }

    QWidget* a_window() {
        std::vector<QWidget*> open = open_windows();
        if (open.empty() || below(3) == 0) {
            return &window_;
        }
        return open[static_cast<size_t>(below(static_cast<int>(open.size())))];
    }

    void close_a_window() {
        std::vector<QWidget*> open;
        for (QWidget* w : open_windows()) {
            if (w != &window_) {
                open.push_back(w);
            }
        }
        if (!open.empty()) {
            open[static_cast<size_t>(below(static_cast<int>(open.size())))]->close();
        }
    }

    template <class W> QList<W*> usable(QWidget* top) const {
        QList<W*> found;
        for (W* w : top->findChildren<W*>()) {
            if (w->isVisible() && w->isEnabled()) {
                found.push_back(w);
            }
        }
        return found;
    }

    void use_widget(QWidget* top) {
        const int p = below(100);
        if (p < 55) {
            if (QLineEdit* f = one_of(usable<QLineEdit>(top)); f != nullptr) {
                type_into(f);
                return;
            }
        }
        if (p < 80) {
            if (QAbstractButton* b = one_of(usable<QAbstractButton>(top)); b != nullptr) {
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
                return;
            }
        }
        if (p < 88) {
            if (QComboBox* c = one_of(usable<QComboBox>(top)); c != nullptr && c->count() > 0) {
                c->setCurrentIndex(below(c->count()));
                return;
            }
        }
        if (QTableWidget* t = one_of(usable<QTableWidget>(top));
            t != nullptr && t->rowCount() > 0) {
            t->selectRow(below(t->rowCount()));
            return;
        }
        if (QListWidget* l = one_of(usable<QListWidget>(top)); l != nullptr && l->count() > 0) {
            l->setCurrentRow(below(l->count()));
        }
    }

    void type_into(QLineEdit* f) {
        // The size family writes its files into the folder typed: it stays the soak's own.
        if (f->objectName() == QLatin1String("folder")) {
            f->setText(folder_);
            return;
        }
        f->setFocus(Qt::MouseFocusReason);
        const int p = below(100);
        if (p < 20) {
            QTest::keyClick(f, Qt::Key_End);
            QTest::keyClick(f, Qt::Key_Home, Qt::ShiftModifier);
        }
        if (p < 35) {
            // A size or a length from 0.01 to 99999, typed whole.
            const double exponent = std::uniform_real_distribution<double>(-2, 5)(random_);
            const long hundredths = std::lround(std::pow(10.0, exponent) * 100);
            QTest::keyClicks(f, QStringLiteral("%1.%2")
                                    .arg(hundredths / 100)
                                    .arg(hundredths % 100, 2, 10, QLatin1Char('0')));
        } else if (p < 45) {
            static const char alphabet[] = "0123456789.,-e +x";
            std::string text;
            for (int k = below(8); k > 0; --k) {
                text += alphabet[below(static_cast<int>(sizeof alphabet) - 1)];
            }
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
            QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            static const Qt::Key keys[] = {Qt::Key_0,     Qt::Key_1,         Qt::Key_5,
                                           Qt::Key_9,     Qt::Key_Period,    Qt::Key_Comma,
                                           Qt::Key_Minus, Qt::Key_Backspace, Qt::Key_Delete,
                                           Qt::Key_Left,  Qt::Key_Space};
            QTest::keyClick(f, keys[below(static_cast<int>(std::size(keys)))]);
        }
        if (below(3) == 0) {
            QTest::keyClick(f, below(2) == 0 ? Qt::Key_Return : Qt::Key_Tab);
        }
    }

    dir5::MainWindow& window_;
    std::mt19937& random_;
    QString folder_;
    std::vector<QAction*> commands_;
};

// The resident size of the process and the bytes malloc has handed out and not had back,
// in KiB.
struct Memory {
    long rss_kib = 0;
    long heap_kib = 0;
};

Memory memory_now() {
    Memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            m.rss_kib = std::atol(line.c_str() + 6);
        }
    }
    const struct mallinfo2 info = mallinfo2();
    m.heap_kib = static_cast<long>((info.uordblks + info.hblkhd) / 1024);
    return m;
}

} // namespace

// memory_soak [MINUTES [SEED]]: prints one line per minute and, at the end, the growth from
// the end of the second minute (the windows made on first use and the caches filled by then)
// to the last; exits 1 when the resident size grew by more than a tenth.
int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 30;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1u;
    if (minutes < 1) {
        std::fprintf(stderr, "memory_soak: MINUTES must be a whole number from 1\n");
        return 2;
    }
    // The window remembers files and places in the user's settings: the soak keeps its own
    // apart, in the configuration folder the desktop names ($XDG_CONFIG_HOME).
    QTemporaryDir settings;
    QTemporaryDir folder;
    if (!settings.isValid() || !folder.isValid()) {
        std::fprintf(stderr, "memory_soak: no temporary folder\n");
        return 2;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    std::mt19937 random(seed);
    SoakDesktop desktop(random);
    // The design is read from a copy in the soak's own folder: the trim sessions the hand saves
    // go beside it, never beside the project's own file.
    const QString design = folder.filePath(QStringLiteral("startup.DIR5.txt"));
    if (!QFile::copy(QStringLiteral(DIR5_STARTUP_FILE), design)) {
        std::fprintf(stderr, "memory_soak: the start-up design could not be copied\n");
        return 2;
    }
    SoakPicker picker(random, folder.path(), design);
    dir5::MainWindow window('.', desktop);
    window.file_dialog().set_picker(picker);
    window.load(QApplication::applicationDirPath());
    window.show();
    QApplication::processEvents();
    SoakHand hand(window, random, folder.path());

    // At each minute's end the hand stops and the session is brought back to where it began:
    // every other window closed, the start-up design read again. What is held then is what
    // the minutes of use left behind; what is held as the hand left it is printed beside it,
    // and swings with the size of the design and the windows open.
    const bool trim = qgetenv("DIR5_SOAK_TRIM") == "1";
    auto settle = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &window && w->isVisible()) {
                w->close();
            }
        }
        window.import_file(design);
        for (int k = 0; k < 3; ++k) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        // DIR5_SOAK_TRIM=1 hands the free pages inside malloc's heap back to the system
        // before each measurement: the resident size then follows the bytes in use, and what
        // grows without it is what malloc keeps for later, not what the program holds.
        if (trim) {
            malloc_trim(0);
        }
        return memory_now();
    };
    std::vector<Memory> settled;
    const Memory start = settle();
    std::printf("minute  rss_MiB  heap_MiB  as_left_rss_MiB  actions\n");
    auto print = [](int minute, const Memory& m, const Memory& left, long actions) {
        std::printf("%6d  %7.1f  %8.1f  %15.1f  %7ld\n", minute, m.rss_kib / 1024.0,
                    m.heap_kib / 1024.0, left.rss_kib / 1024.0, actions);
        std::fflush(stdout);
    };
    print(0, start, start, 0);
    using clock = std::chrono::steady_clock;
    const auto begin = clock::now();
    long actions = 0;
    for (int minute = 1; minute <= minutes; ++minute) {
        const auto end = begin + std::chrono::minutes(minute);
        while (clock::now() < end) {
            hand.act();
            QApplication::processEvents();
            ++actions;
        }
        const Memory left = memory_now();
        settled.push_back(settle());
        print(minute, settled.back(), left, actions);
    }
    const Memory base = settled[std::min<size_t>(1, settled.size() - 1)];
    const Memory last = settled.back();
    const double growth = 100.0 * (last.rss_kib - base.rss_kib) / base.rss_kib;
    const double heap_growth = 100.0 * (last.heap_kib - base.heap_kib) / base.heap_kib;
    std::printf("growth from minute %d: rss %+.1f %%, heap %+.1f %%\n", settled.size() > 1 ? 2 : 1,
                growth, heap_growth);
    window.close();
    return growth > 10.0 ? 1 : 0;
}
