// Where a window of the program opens: inside the screen's free area, beside the main window.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace dir5 {

// The frame of a window of `size` (its frame `frame` larger) placed within `room` beside
// `beside` (a frame too): to its right where the window fits there, else to its left, else
// over it, at the height of its top, shifted and cut down to stay within `room`.
QRect place_beside(QSize size, QSize frame, QRect room, QRect beside);

// Resizes `window` to `size`, or to what the free area of `beside`'s screen holds, and moves
// it next to `beside` as `place_beside` says. The frames of both are taken to be alike, as
// the desktop draws them.
void open_beside(QWidget* window, const QWidget* beside, QSize size);

} // namespace dir5
