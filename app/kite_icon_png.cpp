// Draws the program's icon into a PNG file of a given size, for the icon theme's fixed sizes:
// kite_icon_png SIDE FILE.
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <iostream>

#include "ui/window/kite_icon.h"

int main(int argc, char* argv[]) {
    const int side = argc == 3 ? std::atoi(argv[1]) : 0;
    if (side <= 0) {
        std::cerr << "Usage: kite_icon_png SIDE FILE\n";
        return 2;
    }
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    dir5::paint_kite_icon(painter, QRectF(0, 0, side, side));
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::cerr << "kite_icon_png: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
