// The program's icon, a DIR5 seen from below, drawn as vector art.
#pragma once

#include <QIcon>

class QPainter;
class QRectF;

namespace dir5 {

// Paints the icon into `box`: the centre panel between its two wings, the band at the nose
// and the bridle lines meeting below. The same picture as the installed SVG icon.
void paint_kite_icon(QPainter& painter, const QRectF& box);

QIcon kite_icon();

} // namespace dir5
