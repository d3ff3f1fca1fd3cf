/*
 * Draws the pictures of the settings tree as coloured rounded boxes with a white mark.
 * SettingsImage wraps an image number in an icon engine; when Qt needs the picture, the engine
 * looks up the colour and mark for that number and paints them at the size asked for. The pixmap
 * route goes through the same paint method, so both give the same picture.
 */
#include "GUI/Settings/SettingsImages.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace ZanLib {
namespace {

struct Look {
    QColor color;
    const char* mark;
};

/// One look for each image number of the sections, the viewports and the materials.
Look LookOf(int index) {
    // The position in the table is the image number. Row 0 only fills the place, since 0 is turned
    // away both below and in SettingsImage.
    static const std::array<Look, 19> looks = {{
        {{}, ""},
        {{0xF2, 0xB7, 0x05}, "L"},  // lighting
        {{0x2E, 0x7D, 0x32}, "C"},  // control
        {{0x15, 0x65, 0xC0}, "R"},  // rendering
        {{0x6D, 0x4C, 0x41}, "D"},  // dashboard
        {{0x00, 0x83, 0x8F}, "P"},  // paths
        {{0x5E, 0x35, 0xB1}, "O"},  // optimization
        {{0x54, 0x6E, 0x7A}, "G"},  // general
        {{0x28, 0x35, 0x93}, "V"},  // viewport
        {{0xAD, 0x14, 0x57}, "A"},  // language
        {{0x75, 0x75, 0x75}, ""},   //
        {{0x75, 0x75, 0x75}, ""},   //
        {{0x75, 0x75, 0x75}, ""},   //
        {{0xC6, 0x28, 0x28}, "M"},  // material
        {{0x75, 0x75, 0x75}, ""},   //
        {{0x75, 0x75, 0x75}, ""},   //
        {{0x03, 0x9B, 0xE5}, "W"},  // weather
        {{0xEF, 0x6C, 0x00}, "Ph"}, // physics
        {{0x55, 0x8B, 0x2F}, "T"},  // traffic
    }};
    // 18 gives the last row; 19 or -1 gives plain grey.
    return index > 0 && index < static_cast<int>(looks.size()) ? looks[index] : Look{{0x75, 0x75, 0x75}, ""};
}

class ImageEngine final : public QIconEngine {
public:
    explicit ImageEngine(int index) : m_index(index) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const Look look = LookOf(m_index);
        // The painter belongs to the caller, so the pen, brush, font and render hint changed here
        // are put back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // All measures are fractions of the rectangle. At 24 pixels the margin is 1.92 on each
        // side, the box 20.16 wide and the outline 1 wide, so the half of the outline that lies
        // outside the box still fits.
        const QRectF box = QRectF(rect).adjusted(rect.width() * 0.08, rect.height() * 0.08, -rect.width() * 0.08,
                                                 -rect.height() * 0.08);
        QColor fill = look.color;
        // Set before the pen is made, so the outline of a disabled picture is a darker grey too.
        if (mode == QIcon::Disabled)
            fill = QColor(0xB0, 0xB0, 0xB0);
        painter->setPen(QPen(fill.darker(140), rect.width() / 24.0));
        painter->setBrush(fill);
        painter->drawRoundedRect(box, box.width() * 0.2, box.height() * 0.2);
        QFont font = painter->font();
        font.setBold(true);
        font.setPixelSize(std::max(1, static_cast<int>(box.height() * (look.mark[1] ? 0.45 : 0.6))));
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(box, Qt::AlignCenter, QString::fromLatin1(look.mark));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        // A new pixmap has undefined contents, which would show around the rounded corners.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return picture;
    }

    // Qt owns the copy; the number is all the state there is to carry over.
    QIconEngine* clone() const override { return new ImageEngine(m_index); }

private:
    int m_index;
};

} // namespace

QIcon SettingsImage(int index) {
    // The icon takes ownership of the engine.
    return index > 0 ? QIcon(new ImageEngine(index)) : QIcon();
}

} // namespace ZanLib
