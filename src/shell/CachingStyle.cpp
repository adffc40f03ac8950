#include "CachingStyle.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QFrame>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace {

// Captions of all windows and a good many result values.
constexpr int MostCaptions = 2048;
constexpr int MostShapes = 512;
// A control's shapes are keyed apart from the primitives'.
constexpr int ControlShape = 0x10000;

// A box inside a combo box or a spin box is drawn to suit its owner, which the key of a
// picture does not know.
bool standsAlone(const QWidget* widget) {
    const QWidget* owner = widget ? widget->parentWidget() : nullptr;
    return !owner || !(owner->inherits("QComboBox") || owner->inherits("QAbstractSpinBox"));
}

bool isCachedShape(QStyle::PrimitiveElement element) {
    switch (element) {
    case QStyle::PE_Frame:
    case QStyle::PE_PanelLineEdit:
    case QStyle::PE_FrameLineEdit:
    case QStyle::PE_IndicatorRadioButton:
    case QStyle::PE_IndicatorCheckBox:
        return true;
    default:
        return false;
    }
}

// A picture stands in for drawing only where it lands pixel for pixel: straight onto a window,
// a pixmap or an image.
bool takesPictures(const QPainter* painter) {
    const int type = painter->device()->devType();
    return painter->transform().isIdentity() &&
           (type == QInternal::Widget || type == QInternal::Pixmap || type == QInternal::Image);
}

// A picture drawn pixel for pixel, without smoothing: with it, a style that asked for smooth
// pictures would have every picture blended the slow way (on other threads for a tall one),
// though nothing is scaled.
void drawPicture(QPainter* painter, const QPoint& corner, const QPixmap& picture) {
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    painter->drawPixmap(corner, picture);
    if (smooth) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
    }
}

int percentOf(qreal ratio) {
    return static_cast<int>(ratio * 100 + 0.5);
}

// Calls draw with a copy of the option as its own kind, for the style to read all of it, moved
// to the corner of a picture.
template <typename Draw> void drawMoved(const QStyleOption& option, Draw&& draw) {
    const auto moved = [&](auto copy) {
        copy.rect.moveTopLeft(QPoint(0, 0));
        draw(&copy);
    };
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option)) {
        moved(*frame);
    } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option)) {
        moved(*button);
    } else if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(&option)) {
        moved(*item);
    } else {
        moved(option);
    }
}

} // namespace

CachingStyle::CachingStyle(const QString& baseStyle)
    : QProxyStyle(baseStyle)
    , m_captions(MostCaptions)
    , m_shapes(MostShapes) {}

CachingStyle::ShapeKey CachingStyle::shapeKey(int element, const QStyleOption& option,
                                              const QPainter& painter) const {
    ShapeKey key;
    key.element = element;
    key.state =
        static_cast<int>(option.state) | (option.direction == Qt::RightToLeft ? 1 << 30 : 0);
    key.size = option.rect.size();
    key.palette = option.palette.cacheKey();
    key.ratioPercent = percentOf(painter.device()->devicePixelRatioF());
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option)) {
        key.lineWidth = frame->lineWidth;
        key.features = static_cast<int>(frame->features) | frame->midLineWidth << 8;
    }
    return key;
}

template <typename Draw>
void CachingStyle::drawShape(const ShapeKey& key, const QStyleOption& option, QPainter* painter,
                             int ring, Draw&& draw) const {
    Shape* shape = m_shapes.object(key);
    if (!shape) {
        shape = new Shape(pictureOf(option, *painter, draw, ring));
        m_shapes.insert(key, shape);
    }
    const QPoint corner = option.rect.topLeft();
    // The toolkit blends a picture through a clip of many rectangles pixel by pixel; through
    // each of its rectangles alone it copies lines.
    const QRegion clip = painter->hasClipping() ? painter->clipRegion() : QRegion();
    if (clip.rectCount() > 1) {
        for (const QRect& part : clip) {
            painter->save();
            painter->setClipRect(part);
            for (const Piece& piece : *shape) {
                drawPicture(painter, corner + piece.offset, piece.picture);
            }
            painter->restore();
        }
        return;
    }
    for (const Piece& piece : *shape) {
        drawPicture(painter, corner + piece.offset, piece.picture);
    }
}

template <typename Draw>
CachingStyle::Shape CachingStyle::pictureOf(const QStyleOption& option, const QPainter& painter,
                                            Draw&& draw, int ring) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    QPixmap picture(option.rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter onPicture(&picture);
        onPicture.setFont(painter.font());
        drawMoved(option, [&](const QStyleOption* moved) { draw(moved, &onPicture); });
    }
    const int width = option.rect.width();
    const int height = option.rect.height();
    if (ring <= 0 || 2 * ring >= std::min(width, height)) {
        return {{QPoint(0, 0), picture}};
    }
    // Only the ring, in four strips: blending the picture's empty inside costs more than the
    // frame itself.
    Shape strips;
    for (const QRect strip : {QRect(0, 0, width, ring), QRect(0, height - ring, width, ring),
                              QRect(0, ring, ring, height - 2 * ring),
                              QRect(width - ring, ring, ring, height - 2 * ring)}) {
        QPixmap piece = picture.copy(QRect(strip.topLeft() * ratio, strip.size() * ratio));
        piece.setDevicePixelRatio(ratio);
        strips.push_back({strip.topLeft(), piece});
    }
    return strips;
}

void CachingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (!option || !isCachedShape(element) || !standsAlone(widget) || option->rect.isEmpty() ||
        !takesPictures(painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A list's frame is seen only in its ring: the lines area covers the rest. The strips of
    // the ring meet on whole pixels only at a whole scale.
    const auto* area =
        element == PE_Frame ? qobject_cast<const QAbstractScrollArea*>(widget) : nullptr;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const int ring = area && ratio == std::floor(ratio) ? area->frameWidth() : 0;
    drawShape(shapeKey(element, *option, *painter), *option, painter, ring,
              [&](const QStyleOption* moved, QPainter* onPicture) {
                  QProxyStyle::drawPrimitive(element, moved, onPicture, widget);
              });
}

bool CachingStyle::isCachedControl(ControlElement element, const QStyleOption* option) {
    switch (element) {
    case CE_PushButton:
        // Its caption comes through drawItemText, where it is cached on its own.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            return button->text.isEmpty() && button->icon.isNull();
        }
        return false;
    case CE_RadioButton:
    case CE_CheckBox:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            return button->icon.isNull();
        }
        return false;
    case CE_MenuBarItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            return item->icon.isNull();
        }
        return false;
    case CE_MenuBarEmptyArea:
        return true;
    default:
        return false;
    }
}

void CachingStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    // A frame of no shape draws nothing, which the style finds out at some length.
    if (element == CE_ShapedFrame) {
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            frame && frame->frameShape == QFrame::NoFrame) {
            return;
        }
    }
    if (!option || !isCachedControl(element, option) || option->rect.isEmpty() ||
        !takesPictures(painter)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    ShapeKey key = shapeKey(ControlShape + element, *option, *painter);
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        key.features = static_cast<int>(button->features);
        key.text = button->text;
    } else if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        key.text = item->text;
    }
    if (!key.text.isEmpty()) {
        key.font = painter->font();
        key.features |= styleHint(SH_UnderlineShortcut, option, widget) << 16;
    }
    drawShape(key, *option, painter, 0, [&](const QStyleOption* moved, QPainter* onPicture) {
        QProxyStyle::drawControl(element, moved, onPicture, widget);
    });
}

void CachingStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                const QPalette& palette, bool enabled, const QString& text,
                                QPalette::ColorRole textRole) const {
    if (text.isEmpty() || rect.isEmpty() || !takesPictures(painter)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QColor colour =
        textRole == QPalette::NoRole ? painter->pen().color() : palette.color(textRole);
    const CaptionKey key{text,          painter->font(),  flags,  rect.size(),
                         colour.rgba(), percentOf(ratio), enabled};
    Caption* caption = m_captions.object(key);
    if (!caption) {
        // A text seen once, such as a result that changes with every press, is drawn as it
        // is; a picture pays from its second drawing on.
        m_captions.insert(key, new Caption);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    if (!caption->made) {
        caption->made = true;
        // The picture holds the text's box as laid out, widened for ink beyond the letters'
        // advances (overhangs, antialiasing), and cut to the caption's box as drawing clips it.
        const QRect box(QPoint(0, 0), rect.size());
        const QFontMetrics metrics(painter->font());
        const int margin = metrics.height() / 4 + 1;
        QRect ink =
            metrics.boundingRect(box, flags, text).adjusted(-margin, -margin, margin, margin);
        if (!(flags & Qt::TextDontClip)) {
            ink &= box;
        }
        if (ink.isEmpty()) {
            ink = box;
        }
        caption->offset = ink.topLeft();
        caption->picture = QPixmap(ink.size() * ratio);
        caption->picture.setDevicePixelRatio(ratio);
        caption->picture.fill(Qt::transparent);
        QPainter picture(&caption->picture);
        picture.setFont(painter->font());
        picture.setPen(painter->pen());
        QProxyStyle::drawItemText(&picture, box.translated(-ink.topLeft()), flags, palette, enabled,
                                  text, textRole);
    }
    drawPicture(painter, rect.topLeft() + caption->offset, caption->picture);
}
