// Where a window of the program opens.
#include "ui/platform/window_place.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

namespace dir5 {

QRect place_beside(QSize size, QSize frame, QRect room, QRect beside) {
    const QSize outer = (size + frame).boundedTo(room.size());
    // A gap of 8 pixels keeps the two frames apart.
    constexpr int gap = 8;
    int x;
    if (beside.right() + gap + outer.width() <= room.right()) {
        x = beside.right() + 1 + gap;
    } else if (beside.left() - gap - outer.width() >= room.left()) {
        x = beside.left() - gap - outer.width();
    } else {
        x = std::clamp(beside.left(), room.left(), room.right() + 1 - outer.width());
    }
    const int y = std::clamp(beside.top(), room.top(), room.bottom() + 1 - outer.height());
    return QRect(QPoint(x, y), outer);
}

void open_beside(QWidget* window, const QWidget* beside, QSize size) {
    const QScreen* screen = beside->screen();
    if (screen == nullptr) {
        window->resize(size);
        return;
    }
    // The desktop draws the same frame round every window of the program; before it is shown
    // a window has none to measure, so the main window's stands for it.
    const QSize frame = beside->frameGeometry().size() - beside->size();
    const QRect place =
        place_beside(size, frame, screen->availableGeometry(), beside->frameGeometry());
    window->resize(place.size() - frame);
    window->move(place.topLeft());
}

} // namespace dir5
