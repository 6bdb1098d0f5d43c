// The program's icon.
#include "ui/window/kite_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace dir5 {

void paint_kite_icon(QPainter& painter, const QRectF& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 64.0, box.height() / 64.0);
    // In a 64 by 64 frame: the nose at the top, the wing tips out to the sides.
    QPainterPath wings;
    wings.moveTo(26, 8);
    wings.lineTo(4, 30);
    wings.lineTo(26, 40);
    wings.closeSubpath();
    wings.moveTo(38, 8);
    wings.lineTo(60, 30);
    wings.lineTo(38, 40);
    wings.closeSubpath();
    painter.setPen(QPen(QColor(40, 40, 90), 1.5));
    painter.setBrush(QColor(255, 6, 45));
    painter.drawPath(wings);
    painter.setBrush(QColor(244, 255, 0));
    painter.drawRect(QRectF(26, 8, 12, 32));
    painter.setBrush(QColor(40, 40, 90));
    painter.drawRect(QRectF(26, 8, 12, 3));
    // The bridle lines run down to one point below the canopy.
    painter.setPen(QPen(QColor(15, 135, 15), 1.2));
    const QPointF handle(32, 60);
    for (QPointF p : {QPointF(26, 24), QPointF(38, 24), QPointF(12, 30), QPointF(52, 30),
                      QPointF(26, 38), QPointF(38, 38)}) {
        painter.drawLine(p, handle);
    }
    painter.restore();
}

QIcon kite_icon() {
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint_kite_icon(painter, QRectF(0, 0, side, side));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace dir5
