// How fast the real window answers: one key typed into A (beside the same key typed into the
// least Qt Widgets field), the start-up to the first paint, and the 3-D view following a
// change.
#include <chrono>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include "ui/platform/desktop.h"
#include "ui/views/kite_view.h"
#include "ui/window/main_window.h"
#include "ui/views/plot_view.h"

#include "tests/ui/key_counts.h"

namespace {

// The desktop stays silent in the benchmark: nothing is beeped or opened.
class QuietDesktop : public dir5::Desktop {
public:
    bool open(const QUrl&) override { return true; }
    void beep() override {}
    void tell(QWidget*, const QString&) override {}
    void show_message(QWidget*, const QString&) override {}
    int ask(QWidget*, const QString&, const QStringList&) override { return 1; }
};

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Types one key into `field` and lets Qt paint what it changed, as the event loop does
// between two keys of a user: the key's own handling, then every update it asked for.
// Kept out of line so that a profiler can take it alone (callgrind --toggle-collect).
[[gnu::noinline]] void type_and_paint(QWidget* field, Qt::Key key) {
    QTest::keyClick(field, key);
    QCoreApplication::processEvents();
}

// The keys alternate between a digit at the end and Backspace, so that every key changes the
// text and the next key undoes it.
Qt::Key next_key(bool& digit) {
    digit = !digit;
    return digit ? Qt::Key_5 : Qt::Key_Backspace;
}

// One key into A, until every field shows its new text and the plot has painted the new
// drawing. A digit at the end turns 150.00 into 150.005, shown as 150.01, and Backspace
// 150.01 into 150.0, shown as 150.00 again, so every key changes the whole design. Beside the
// time, what each key cost the design and the window, as the window was told it: runs of the
// solver, drawings and paints of the plot, calls of the scene listener and notices of changed
// fields (the counters, per key).
void BM_key_into_A(benchmark::State& state) {
    QuietDesktop desktop;
    dir5::MainWindow window('.', desktop);
    window.load(QCoreApplication::applicationDirPath());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    QLineEdit* a = window.findChild<QLineEdit*>(QStringLiteral("A"));
    QLineEdit* b = window.findChild<QLineEdit*>(QStringLiteral("B"));
    a->setFocus();
    a->end(false);
    QApplication::processEvents();
    // What is measured must be what the user sees: one key paints the plot and the fields.
    PaintCounter plot_paints;
    PaintCounter field_paints;
    window.plot()->installEventFilter(&plot_paints);
    b->installEventFilter(&field_paints);
    bool digit = false;
    type_and_paint(a, next_key(digit));
    if (plot_paints.paints == 0 || field_paints.paints == 0) {
        state.SkipWithError("a key into A did not paint the plot and the fields");
        return;
    }
    dir5::testing::KeyCounts counts(window);
    for (auto _ : state) {
        type_and_paint(a, next_key(digit));
    }
    benchmark::DoNotOptimize(a->text());
    const auto per_key = benchmark::Counter::kAvgIterations;
    state.counters["solves"] = benchmark::Counter(counts.solves, per_key);
    state.counters["plot_drawings"] = benchmark::Counter(counts.drawings(), per_key);
    state.counters["plot_paints"] = benchmark::Counter(counts.plot_paints, per_key);
    state.counters["scene_calls"] = benchmark::Counter(counts.scene_calls, per_key);
    state.counters["field_notices"] = benchmark::Counter(counts.field_notices, per_key);
}
BENCHMARK(BM_key_into_A)->Unit(benchmark::kMicrosecond);

// The same key into the one field of the least Qt Widgets window: what a key costs Qt itself.
void BM_key_into_least_field(benchmark::State& state) {
    QWidget window;
    QLineEdit* field = new QLineEdit(QStringLiteral("150.00"), &window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    field->setFocus();
    field->end(false);
    QApplication::processEvents();
    PaintCounter paints;
    field->installEventFilter(&paints);
    bool digit = false;
    type_and_paint(field, next_key(digit));
    if (paints.paints == 0) {
        state.SkipWithError("a key did not paint the field");
        return;
    }
    for (auto _ : state) {
        type_and_paint(field, next_key(digit));
    }
    benchmark::DoNotOptimize(field->text());
}
BENCHMARK(BM_key_into_least_field)->Unit(benchmark::kMicrosecond);

// What Qt itself asks for a key that changes as many fields as a key into A does: 28 plain
// line edits in Qt's own style, each taking a new text, until all of them have painted. The
// floor under the program's key, with none of the design's work in it.
void BM_texts_of_28_plain_fields(benchmark::State& state) {
    constexpr int count = 28;
    QWidget window;
    auto* grid = new QGridLayout(&window);
    std::vector<QLineEdit*> fields;
    for (int k = 0; k < count; ++k) {
        fields.push_back(new QLineEdit(QStringLiteral("150.00"), &window));
        grid->addWidget(fields.back(), k % 14, k / 14);
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    QApplication::processEvents();
    PaintCounter paints;
    fields.back()->installEventFilter(&paints);
    // Two sets of texts in turn, so that every round changes every field.
    const QString texts[2] = {QStringLiteral("150.01"), QStringLiteral("150.00")};
    int round = 0;
    auto change_all = [&] {
        const QString& text = texts[round++ % 2];
        for (QLineEdit* field : fields) {
            field->setText(text);
        }
        QCoreApplication::processEvents();
    };
    change_all();
    if (paints.paints == 0) {
        state.SkipWithError("the fields did not paint their new texts");
        return;
    }
    for (auto _ : state) {
        change_all();
    }
    benchmark::DoNotOptimize(fields.back()->text());
}
BENCHMARK(BM_texts_of_28_plain_fields)->Unit(benchmark::kMicrosecond);

// From creating the window to its first painted plot: the widgets, the start-up of the design
// with its recomputes, showing the window and the first paint. The application object exists
// already; its own creation is measured once in main and reported with the results.
void BM_start_to_first_paint(benchmark::State& state) {
    QuietDesktop desktop;
    for (auto _ : state) {
        PaintCounter counter;
        auto window = std::make_unique<dir5::MainWindow>('.', desktop);
        window->plot()->installEventFilter(&counter);
        window->load(QCoreApplication::applicationDirPath());
        window->show();
        while (counter.paints == 0) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_start_to_first_paint)->Unit(benchmark::kMillisecond);

// The window with its 3-D view open and rendering. Qt 3D renders on a display with OpenGL,
// not offscreen: run these as
//     QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/ui_bench --benchmark_filter=View
struct ViewSession {
    ViewSession() : window('.', desktop) {
        window.load(QCoreApplication::applicationDirPath());
        window.show();
        window.show_3d_view();
        view = window.findChild<dir5::KiteView*>();
        rendering = QGuiApplication::platformName() != QStringLiteral("offscreen") &&
                    view != nullptr && QTest::qWaitForWindowExposed(view) && view->next_frame(5000);
    }
    QuietDesktop desktop;
    dir5::MainWindow window;
    dir5::KiteView* view = nullptr;
    bool rendering = false;
};

// One key into A as above, until the view has rendered its next frame: the recompute, the
// scene built again once the edit is handled, its buffers filled and the frame drawn.
void BM_View_key_into_A_to_next_frame(benchmark::State& state) {
    ViewSession s;
    if (!s.rendering) {
        state.SkipWithError("the 3-D view does not render here (run under xvfb-run, xcb)");
        return;
    }
    QLineEdit* a = s.window.findChild<QLineEdit*>(QStringLiteral("A"));
    a->setFocus();
    a->end(false);
    bool digit = true;
    for (auto _ : state) {
        QTest::keyClick(a, digit ? Qt::Key_5 : Qt::Key_Backspace);
        digit = !digit;
        QApplication::processEvents();
        if (!s.view->next_frame(5000)) {
            state.SkipWithError("no frame");
            break;
        }
    }
}
BENCHMARK(BM_View_key_into_A_to_next_frame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The wait for the next frame without a change: Qt 3D's frame pacing, the drawing and the
// capture by themselves, the baseline of the figure above.
void BM_View_next_frame_unchanged(benchmark::State& state) {
    ViewSession s;
    if (!s.rendering) {
        state.SkipWithError("the 3-D view does not render here (run under xvfb-run, xcb)");
        return;
    }
    for (auto _ : state) {
        if (!s.view->next_frame(5000)) {
            state.SkipWithError("no frame");
            break;
        }
    }
}
BENCHMARK(BM_View_next_frame_unchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

// The view's own part of a change on the window's thread: the scene built and the buffers
// handed to Qt 3D.
void BM_View_rebuild(benchmark::State& state) {
    ViewSession s;
    if (s.view == nullptr) {
        state.SkipWithError("no 3-D view");
        return;
    }
    for (auto _ : state) {
        s.view->rebuild();
    }
}
BENCHMARK(BM_View_rebuild)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QElapsedTimer app_timer;
    app_timer.start();
    QApplication app(argc, argv);
    benchmark::AddCustomContext("application_start_ms",
                                std::to_string(app_timer.nsecsElapsed() / 1e6));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
