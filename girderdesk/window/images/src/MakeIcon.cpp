// Writes images/icon.ico: one 128 x 128 image of 32 bits per pixel, drawn
// here as a girder cross-section over a grillage. Run by hand when the icon
// changes: cmake --build build --target girderdesk_icon && build/girderdesk/girderdesk_icon girderdesk/window/images/icon.ico
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString target = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icon.ico");

    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Rounded tile.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);

    // Grillage lines behind the girder.
    p.setPen(QPen(QColor(0x9d, 0xc3, 0xe6), 3));
    for (int x = 20; x <= 108; x += 22)
        p.drawLine(x, 92, x, 112);
    p.drawLine(14, 102, 114, 102);

    // T girder section: flange, web and bulb.
    QPainterPath girder;
    girder.moveTo(16, 22);
    girder.lineTo(112, 22);
    girder.lineTo(112, 32);
    girder.lineTo(72, 38);
    girder.lineTo(70, 66);
    girder.lineTo(84, 74);
    girder.lineTo(84, 86);
    girder.lineTo(44, 86);
    girder.lineTo(44, 74);
    girder.lineTo(58, 66);
    girder.lineTo(56, 38);
    girder.lineTo(16, 32);
    girder.closeSubpath();
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(QColor(0xf2, 0xf2, 0xf2));
    p.drawPath(girder);
    p.end();

    return image.save(target) ? 0 : 1;
}
