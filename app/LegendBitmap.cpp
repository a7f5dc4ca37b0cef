#include "LegendBitmap.h"

#include <QPainter>

namespace {

struct LegendEntry
{
    QColor color;
    int y;  // row of the line
    const char* firstLine;
    const char* secondLine;
};

}  // namespace

QImage LegendBitmap()
{
    QImage bitmap(118, 138, QImage::Format_RGB32);
    bitmap.fill(QColor(192, 192, 192));
    QPainter painter(&bitmap);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    painter.setFont(font);
    const LegendEntry entries[] = {
        {QColor(255, 0, 0), 11, "średnia energia", "paczki falowej"},
        {QColor(0, 255, 0), 56, "aktualny", "potencjał"},
        {QColor(0, 0, 255), 105, "zerowa energia", "potencjalna"},
    };
    for (const LegendEntry& entry : entries) {
        painter.fillRect(7, entry.y, 13, 1, entry.color);  // x 7 ... 19
        painter.setPen(Qt::black);
        painter.drawText(QRect(26, entry.y - 7, 92, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(entry.firstLine));
        painter.drawText(QRect(26, entry.y + 6, 92, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(entry.secondLine));
    }
    return bitmap;
}
