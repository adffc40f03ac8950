/*
 * Draws caption text from cached pictures: drawItemText looks a picture up, lets the base style
 * render it on a miss, then copies it to the painter's device. Empty text, empty boxes,
 * transformed painters and other kinds of device go straight to the base style.
 */
#include "CachedTextStyle.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace {

// Captions of all windows and a good many result values.
constexpr int MostCaptions = 2048;

bool drawsOnScreenOrImage(const QPainter* painter) {
    const int type = painter->device()->devType();
    return type == QInternal::Widget || type == QInternal::Pixmap || type == QInternal::Image;
}

} // namespace

CachedTextStyle::CachedTextStyle(const QString& baseStyle)
    : QProxyStyle(baseStyle)
    , m_captions(MostCaptions) {}

void CachedTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                   const QPalette& palette, bool enabled, const QString& text,
                                   QPalette::ColorRole textRole) const {
    // A picture is copied pixel for pixel, so even a plain translation takes the direct route.
    if (text.isEmpty() || rect.isEmpty() || !painter->transform().isIdentity() ||
        !drawsOnScreenOrImage(painter)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    // Without a role the style draws in the pen's colour, so that colour has to tell entries
    // apart.
    const QColor colour =
        textRole == QPalette::NoRole ? painter->pen().color() : palette.color(textRole);
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6|%7|%8")
                            .arg(text, painter->font().key())
                            .arg(flags)
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(colour.rgba())
                            .arg(ratio)
                            .arg(enabled);
    Caption* caption = m_captions.object(key);
    if (!caption) {
        caption = new Caption;
        const QRect box(QPoint(0, 0), rect.size());
        // Overflowing text would be cut at the picture's edge. The negative answer is cached too,
        // which saves measuring again.
        caption->fits = box.contains(QFontMetrics(painter->font()).boundingRect(box, flags, text));
        if (caption->fits) {
            // At ratio 1.5 an 80 by 20 box gets 120 by 30 pixels, while drawing still uses 80 by
            // 20 coordinates.
            caption->picture = QPixmap(rect.size() * ratio);
            caption->picture.setDevicePixelRatio(ratio);
            caption->picture.fill(Qt::transparent);
            QPainter picture(&caption->picture);
            picture.setFont(painter->font());
            picture.setPen(painter->pen());
            QProxyStyle::drawItemText(&picture, box, flags, palette, enabled, text, textRole);
        }
        // The cache now owns the entry and may delete older ones to make room.
        m_captions.insert(key, caption);
    }
    if (caption->fits) {
        painter->drawPixmap(rect.topLeft(), caption->picture);
    } else {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }
}
