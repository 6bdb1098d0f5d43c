// Shows after each solve which lines fit.
#include "ui/fit_presenter.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "model/design.h"
#include "model/fit_report.h"
#include "ui/control_mirror.h"
#include "ui/eliding_label.h"

namespace dir5 {

// Writes the design's fit report into the tooltips of the length fields and a coloured status
// line. The constructor keeps each field's original tooltip, and each refresh builds on that copy,
// so earlier fits do not pile up. While the kite ranges are not yet known, a refresh shows what it
// has and starts a timer, whose timeout asks for the ranges and refreshes again.
FitPresenter::FitPresenter(const Design& design, const ControlMirror& mirror, QWidget* parent)
    : design_(design), mirror_(mirror), status_(new ElidingLabel(parent)),
      kite_ranges_due_(new QTimer(parent)) {
    kite_ranges_due_->setSingleShot(true);
    kite_ranges_due_->setInterval(0);
    QObject::connect(kite_ranges_due_, &QTimer::timeout, status_, [this] {
        design_.state().ranges.kite();
        show();
    });
    status_->setObjectName(QStringLiteral("fit_status"));
    status_->setAccessibleName(QStringLiteral("fit of the lines"));
    for (int k = 0; k < field_count; ++k) {
        // An id for which the mirror gives no field keeps an empty base text.
        if (QLineEdit* field = mirror_.field(static_cast<FieldId>(k))) {
            base_tips_[static_cast<size_t>(k)] = field->toolTip();
        }
    }
}

void FitPresenter::show() {
    const FitReport report = fit_report(design_.state(), design_.solver_input());
    if (!design_.state().ranges.kite_if_known()) {
        // Starting a pending timer restarts it, so several refreshes before the event loop runs
        // lead to one timeout.
        kite_ranges_due_->start();
    }
    auto tip = [&](FieldId id, const std::string& fit) {
        QLineEdit* field = mirror_.field(id);
        const QString& base = base_tips_[static_cast<size_t>(id)];
        QString text = base;
        // An empty fit puts the original tooltip back, removing the fit of an earlier solve.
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
    // The normal colour comes from the window because the label's own palette may still be red
    // from the last refresh.
    p.setColor(QPalette::WindowText, report.all_fit
                                         ? status_->window()->palette().color(QPalette::WindowText)
                                         : QColor(200, 0, 0));
    status_->setPalette(p);
}

} // namespace dir5
