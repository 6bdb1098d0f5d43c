// Shows after each solve which lines fit.
#include "ui/window/fit_presenter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "model/design.h"
#include "model/fit_report.h"
#include "ui/window/control_mirror.h"
#include "ui/window/eliding_label.h"

namespace dir5 {

namespace {

const QEvent::Type after_paint_event = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

AfterPaint::AfterPaint(std::function<void()> work, QObject* parent)
    : QObject(parent), work_(std::move(work)) {}

void AfterPaint::ask() {
    if (std::exchange(asked_, true)) {
        return;
    }
    // A widget's repaint is asked for by an event posted at the low priority; an event posted
    // after it at the same priority is handled after it, once the window has painted and
    // handed its pixels to the screen. A timer of no interval could run first.
    QCoreApplication::postEvent(this, new QEvent(after_paint_event), Qt::LowEventPriority);
}

bool AfterPaint::event(QEvent* event) {
    if (event->type() != after_paint_event) {
        return QObject::event(event);
    }
    asked_ = false;
    work_();
    return true;
}

FitPresenter::FitPresenter(const Design& design, const ControlMirror& mirror, QWidget* parent)
    : design_(design), mirror_(mirror), status_(new ElidingLabel(parent)),
      kite_ranges_due_(new AfterPaint(
          [this] {
              const RunRanges& ranges = design_.state().ranges;
              if (kite_work_) {
                  ranges.adopt_kite(kite_work_->input(), kite_work_->result(), kite_work_->take());
                  kite_work_.reset();
              }
              // Ranges of a later run than the work's are worked out here.
              ranges.kite();
              show();
          },
          parent)) {
    status_->setObjectName(QStringLiteral("fit_status"));
    status_->setAccessibleName(QStringLiteral("fit of the lines"));
    for (int k = 0; k < field_count; ++k) {
        if (QLineEdit* field = mirror_.field(static_cast<FieldId>(k))) {
            base_tips_[static_cast<size_t>(k)] = field->toolTip();
        }
    }
}

void FitPresenter::show() {
    const FitReport report = fit_report(design_.state(), design_.solver_input());
    if (auto due = design_.state().ranges.kite_due()) {
        if (!kite_work_ || kite_work_->input() != due->first ||
            kite_work_->result() != due->second) {
            kite_work_ =
                std::make_unique<KiteRangeWork>(std::move(due->first), std::move(due->second));
        }
        kite_ranges_due_->ask();
    }
    auto tip = [&](FieldId id, const std::string& fit) {
        QLineEdit* field = mirror_.field(id);
        const QString& base = base_tips_[static_cast<size_t>(id)];
        QString text = base;
        if (!fit.empty()) {
            text +=
                (base.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(fit);
        }
        field->setToolTip(text);
    };
    for (int k = 0; k < 12; ++k) {
        tip(A_length_id(k), report.A[static_cast<size_t>(k)]);
    }
    for (int k = 0; k < 6; ++k) {
        tip(B_length_id(k), report.B[static_cast<size_t>(k)]);
    }
    tip(FieldId::A_pri, report.A_primary);
    tip(FieldId::B_pri, report.B_primary);
    status_->set_message(QString::fromStdString(report.status));
    // The window's own text colour while every line fits, red while any does not.
    QPalette p = status_->palette();
    p.setColor(QPalette::WindowText, report.all_fit
                                         ? status_->window()->palette().color(QPalette::WindowText)
                                         : QColor(200, 0, 0));
    status_->setPalette(p);
}

} // namespace dir5
