/*
 * Keeps the program's texts in a constant table and paints its pictures from vector shapes at the
 * size asked for. One drawing routine works in a square of 32 units, and its callers scale the
 * painter before they call it, so icons and splash show the same emblem. The icon path renders
 * that emblem into a transparent image once for each size it wants. The splash path paints a
 * background, the emblem and then the title, which it takes from the text table.
 */
#include "GUI/Kit/Resources.h"

#include "GUI/Kit/QtText.h"
#include "General/DebugLog.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <span>
#include <string_view>

namespace ZanLib {
namespace {

struct StringEntry {
    int id;
    std::string_view text;
};

constexpr std::array kStringTable{
    StringEntry{ResourceId::AppTitle, "sc-viewer"},
    StringEntry{ResourceId::IdleMessage, "Ready"},
};

/// A road running into the distance between two buildings, on a ground that rises behind them: what the program shows.
/// Drawn in a square of 32 units.
void DrawEmblem(QPainter& painter) {
    // The painter comes from the caller with its scale set. Pen, brush and clip stay changed
    // afterwards, so a caller that draws on must save and restore the painter.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QLinearGradient sky(0, 0, 0, 20);
    sky.setColorAt(0, QColor(40, 110, 200));
    sky.setColorAt(1, QColor(160, 210, 250));
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(0, 0, 32, 32), 5, 5);
    QPainterPath hills;
    hills.moveTo(0, 20);
    hills.cubicTo(8, 13, 14, 15, 20, 17);
    hills.cubicTo(25, 18, 28, 14, 32, 15);
    hills.lineTo(32, 32);
    hills.lineTo(0, 32);
    hills.closeSubpath();
    // The ground and the road reach the square's lower corners. Clipping to the same rounded frame
    // as the sky keeps those corners transparent.
    painter.setClipPath([] {
        QPainterPath frame;
        frame.addRoundedRect(QRectF(0, 0, 32, 32), 5, 5);
        return frame;
    }());
    painter.setBrush(QColor(70, 150, 70));
    painter.drawPath(hills);
    painter.setBrush(QColor(120, 120, 130));
    painter.drawRect(QRectF(3, 9, 7, 14));
    painter.setBrush(QColor(200, 170, 120));
    painter.drawRect(QRectF(23, 6, 6, 17));
    painter.setBrush(QColor(60, 60, 64));
    painter.drawPolygon(QPolygonF({QPointF(14.5, 17), QPointF(17.5, 17), QPointF(27, 32), QPointF(5, 32)}));
    painter.setPen(QPen(QColor(250, 250, 250), 1.2, Qt::DashLine));
    painter.drawLine(QPointF(16, 18), QPointF(16, 32));
}

} // namespace

QImage EmblemImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the emblem leaves the corners unpainted.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&image);
        // For a size of 64 the factor is 2, so the dashed line of 1.2 units comes out 2.4 pixels
        // wide.
        painter.scale(size / 32.0, size / 32.0);
        DrawEmblem(painter);
    }
    return image;
}

std::string LoadStringResource(int id) {
    for (const StringEntry& entry : kStringTable) {
        if (entry.id == id)
            return std::string(entry.text);
    }
    DebugLogWriteLine("Failed to load string with id: %d", id);
    return {};
}

QIcon LoadIconResource(int id) {
    if (id != ResourceId::ProgramIcon && id != ResourceId::SmallIcon)
        return {};
    QIcon icon;
    // The small icon is the same picture, meant for title bars and lists.
    constexpr std::array kSmallSizes{16, 32};
    constexpr std::array kBigSizes{32, 48, 64, 128};
    for (const int size :
         id == ResourceId::SmallIcon ? std::span<const int>(kSmallSizes) : std::span<const int>(kBigSizes))
        icon.addPixmap(QPixmap::fromImage(EmblemImage(size)));
    return icon;
}

QPixmap SplashPicture(double scale) {
    constexpr int kWidth = 420;
    constexpr int kHeight = 240;
    // A scale of 2 gives 840 by 480 pixels. The device pixel ratio, set before the painter starts,
    // lets the code below go on counting in 420 by 240 units.
    QPixmap picture(static_cast<int>(kWidth * scale), static_cast<int>(kHeight * scale));
    picture.setDevicePixelRatio(scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, kHeight);
    background.setColorAt(0, QColor(20, 50, 100));
    background.setColorAt(1, QColor(10, 20, 40));
    painter.fillRect(QRectF(0, 0, kWidth, kHeight), background);
    // Without the save, the emblem's scale and clip would also apply to the title.
    painter.save();
    painter.translate(30, 60);
    // The factor is 3.75, so the emblem fills 30 to 150 across and 60 to 180 down, in the middle
    // of the height. The title starts at 170, to the right of it.
    painter.scale(120 / 32.0, 120 / 32.0);
    DrawEmblem(painter);
    painter.restore();
    painter.setPen(QColor(240, 240, 240));
    QFont title = painter.font();
    title.setPointSizeF(26);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(170, 70, 240, 50), Qt::AlignLeft | Qt::AlignVCenter,
                     ToQt(LoadStringResource(ResourceId::AppTitle)));
    return picture;
}

} // namespace ZanLib
