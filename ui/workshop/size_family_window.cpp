// The size family window.
#include "ui/workshop/size_family_window.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/design.h"
#include "model/drawing_surface.h"
#include "ui/workshop/page_painter.h"
#include "ui/workshop/pattern_window.h"

namespace dir5 {

// Writes the design at a series of sizes on a worker thread while the window stays usable. The
// constructor builds the form with one box per exporter; write checks the fields, gathers a plan,
// copies the design's state and starts worker_. The worker reaches the widgets only through calls
// queued to the window's thread: progress, the page jobs of on_window_thread, and at last
// finished, which joins the thread. A joinable worker_ is what counts as running, so a second run
// cannot start before finished has joined the first. stop_ is the one flag both sides share.
SizeFamilyWindow::SizeFamilyWindow(Design& design, QWidget* parent)
    : QDialog(parent), design_(design), write_options_([] {
          // Called at each press of Write, so a paper changed in the settings since the window
          // opened is the one used.
          return WriteOptions{.paper = load_pattern_paper(), .pages = paint_page};
      }) {
    setObjectName(QStringLiteral("size_family"));
    setWindowTitle(QStringLiteral("Size family"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    sizes_ = new QLineEdit(this);
    sizes_->setObjectName(QStringLiteral("sizes"));
    sizes_->setPlaceholderText(QStringLiteral("150,200,250  or  100:300:25"));
    form->addRow(QStringLiteral("&Sizes (list, or from:to:step):"), sizes_);
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("folder"));
    form->addRow(QStringLiteral("&Folder:"), folder_);
    layout->addLayout(form);
    for (const Exporter& exporter : exporters()) {
        auto* box = new QCheckBox(QString::fromUtf8(exporter.name), this);
        box->setObjectName(QString::fromLatin1(exporter.menu_name));
        // Only the dimension file and the cut list are ticked at first; the other outputs have to
        // be asked for.
        box->setChecked(exporter.id == ExporterId::dimension_file ||
                        exporter.id == ExporterId::cut_list);
        // Keyed by the exporter's id: write looks up a box for each row of the same table with
        // at(), which throws for a row without one.
        outputs_[exporter.id] = box;
        layout->addWidget(box);
    }
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setValue(0);
    layout->addWidget(progress_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The lines that do not fit can be many (a dozen a size): they scroll, and can be copied.
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* messages = new QScrollArea(this);
    messages->setObjectName(QStringLiteral("messages"));
    messages->setAccessibleName(QStringLiteral("what the family says"));
    messages->setWidget(message_);
    messages->setWidgetResizable(true);
    messages->setFrameShape(QFrame::NoFrame);
    messages->setMaximumHeight(12 * fontMetrics().lineSpacing());
    layout->addWidget(messages);
    auto* buttons = new QHBoxLayout;
    write_ = new QPushButton(QStringLiteral("&Write"), this);
    write_->setObjectName(QStringLiteral("write"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    buttons->addStretch();
    buttons->addWidget(write_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(write_, &QPushButton::clicked, this, &SizeFamilyWindow::write);
    connect(cancel_, &QPushButton::clicked, this, &SizeFamilyWindow::cancel);
}

SizeFamilyWindow::~SizeFamilyWindow() {
    // The flag goes up before the join. Otherwise the join would last the whole run, and a page
    // job waiting for this blocked thread would never be begun.
    stop_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

void SizeFamilyWindow::cancel() {
    if (running()) {
        // Only asks for the stop: the window stays open, and finished still joins the thread and
        // reports what was written.
        stop_ = true;
        message_->setText(QStringLiteral("Stopping after the sizes begun\u2026"));
    } else {
        reject();
    }
}

void SizeFamilyWindow::write() {
    if (running()) {
        return;
    }
    auto sizes = parse_family_sizes(sizes_->text().trimmed().toStdString());
    // The parser answers with either the sizes or a refusal in words; a refusal is shown and
    // nothing is started.
    if (const std::string* refusal = std::get_if<std::string>(&sizes)) {
        message_->setText(QString::fromStdString(*refusal));
        return;
    }
    if (folder_->text().trimmed().isEmpty()) {
        message_->setText(QStringLiteral("A folder is needed for the sizes' folders."));
        return;
    }
    plan_ = FamilyPlan{};
    plan_.sizes = std::get<std::vector<Decimal>>(sizes);
    plan_.folder = folder_->text().trimmed().toStdString();
    for (const Exporter& exporter : exporters()) {
        if (outputs_.at(exporter.id)->isChecked()) {
            // The plan keeps the address of the exporter row, not a copy, so the table must
            // outlive the run.
            plan_.files.push_back({&exporter, exporter.family_name});
        }
    }
    plan_.write = write_options_();
    message_->clear();
    // One step a size: for 150,200,250 the bar runs from 0 to 3.
    progress_->setRange(0, static_cast<int>(plan_.sizes.size()));
    progress_->setValue(0);
    write_->setEnabled(false);
    // A cancelled run leaves the flag up; it has to come down before the new thread can look at
    // it.
    stop_ = false;
    // Each size starts from this copy, never from the design the window goes on changing.
    const DesignState snapshot = design_.state();
    const char separator = design_.separator();
    FamilyOptions options;
    options.workers = family_workers();
    options.cancel = &stop_;
    options.progress = [this](std::size_t done, std::size_t) {
        // This is called away from the window's thread, where widgets must not be touched, so the
        // new value is queued to it.
        QMetaObject::invokeMethod(
            this, [this, done] { progress_->setValue(static_cast<int>(done)); },
            Qt::QueuedConnection);
    };
    options.page_thread = [this](const std::function<void()>& job) {
        return on_window_thread(job);
    };
    // The thread owns copies of the snapshot, the options and the plan; the inner function refers
    // to the thread's snapshot, not to the local one that ends with write.
    worker_ = std::thread([this, snapshot, separator, options, plan = plan_] {
        FamilyOutcome outcome = write_family(
            plan,
            [&snapshot, separator](const Decimal& size) {
                // Each call builds a design of its own on a surface of its own, so no two sizes
                // share a state.
                NullSurface surface;
                Design design(surface, separator);
                design.restore(snapshot);
                SizedDesign sized;
                // A refused size leaves its state empty and carries the reason as a message, with
                // a general one when the design gives none.
                if (design.set_size(size)) {
                    sized.state = design.state();
                } else {
                    sized.messages.push_back(design.refusal().empty()
                                                 ? "the design cannot be computed at this size"
                                                 : design.refusal());
                }
                return sized;
            },
            options);
        // The thread's last act, so the join in finished has next to nothing to wait for.
        QMetaObject::invokeMethod(
            this, [this, outcome = std::move(outcome)]() mutable { finished(std::move(outcome)); },
            Qt::QueuedConnection);
    });
}

// The printed pages want the toolkit's own thread: the job is handed to the window's thread
// and waited for there. Once the family is stopped (Cancel, or the window closing) a job not
// yet begun is dropped, and the family stops too; one begun is finished first.
bool SizeFamilyWindow::on_window_thread(const std::function<void()>& job) {
    struct Handover {
        std::mutex lock;
        std::condition_variable ran;
        bool dropped = false;
        bool done = false;
    };
    // Shared by both sides: after a drop the waiter returns at once, while the queued call may
    // still come later and look at dropped.
    auto handover = std::make_shared<Handover>();
    QMetaObject::invokeMethod(
        this,
        [handover, &job] {
            // The lock is held for the whole job. The waiter cannot wake and give up meanwhile, so
            // the job it passed by reference lives until the job has run.
            std::lock_guard<std::mutex> hold(handover->lock);
            if (!handover->dropped) {
                job();
                handover->done = true;
                handover->ran.notify_all();
            }
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> hold(handover->lock);
    while (!handover->done) {
        if (stop_) {
            handover->dropped = true;
            return false;
        }
        // Raising stop_ notifies nobody, so the wait ends at least every 50 ms to look at it.
        handover->ran.wait_for(hold, std::chrono::milliseconds(50));
    }
    return true;
}

void SizeFamilyWindow::finished(FamilyOutcome outcome) {
    // From here running() is false, and Write can start another run.
    worker_.join();
    write_->setEnabled(true);
    int written = 0;
    // A cancelled or failed size has no done mark, so three members with two done read "2 of 3
    // sizes written".
    for (const FamilyMember& member : outcome.members) {
        written += member.done ? 1 : 0;
    }
    QString text = QStringLiteral("%1 of %2 sizes written%3.")
                       .arg(written)
                       .arg(outcome.members.size())
                       .arg(outcome.cancelled ? QStringLiteral(", then cancelled") : QString());
    // The messages and the lines that do not fit, size by size, as the batch mode tells them.
    for (const std::string& line : family_report(outcome)) {
        text += QLatin1Char('\n') + QString::fromStdString(line);
    }
    message_->setText(text);
}

} // namespace dir5
