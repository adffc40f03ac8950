#include "CachingStyle.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace {

// Captions of all windows and a good many result values.
constexpr int MostCaptions = 2048;
constexpr int MostShapes = 256;

// A box inside a combo box or a spin box is drawn to suit its owner, which the key of a
// picture does not know.
bool standsAlone(const QWidget* widget) {
    const QWidget* owner = widget ? widget->parentWidget() : nullptr;
    return !owner || !(owner->inherits("QComboBox") || owner->inherits("QAbstractSpinBox"));
}

bool isCachedShape(QStyle::PrimitiveElement element) {
    switch (element) {
    case QStyle::PE_PanelLineEdit:
    case QStyle::PE_FrameLineEdit:
    case QStyle::PE_IndicatorRadioButton:
    case QStyle::PE_IndicatorCheckBox:
        return true;
    default:
        return false;
    }
}

bool drawsOnScreenOrImage(const QPainter* painter) {
    const int type = painter->device()->devType();
    return type == QInternal::Widget || type == QInternal::Pixmap || type == QInternal::Image;
}

} // namespace

CachingStyle::CachingStyle(const QString& baseStyle)
    : QProxyStyle(baseStyle)
    , m_captions(MostCaptions)
    , m_shapes(MostShapes) {}

void CachingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (!option || !isCachedShape(element) || !standsAlone(widget) || option->rect.isEmpty() ||
        !painter->transform().isIdentity() || !drawsOnScreenOrImage(painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    ShapeKey key{
        element, static_cast<int>(option->state) | (option->direction == Qt::RightToLeft) << 30,
        option->rect.size(), option->palette.cacheKey(), static_cast<int>(ratio * 100 + 0.5)};
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
        key.lineWidth = frame->lineWidth;
        key.features = static_cast<int>(frame->features) | frame->midLineWidth << 8;
    }
    QPixmap* shape = m_shapes.object(key);
    if (!shape) {
        shape = new QPixmap(option->rect.size() * ratio);
        shape->setDevicePixelRatio(ratio);
        shape->fill(Qt::transparent);
        QPainter picture(shape);
        // A copy of the option as its own kind, for the style to read all of it, moved to the
        // picture's corner.
        const auto drawMoved = [&](auto copy) {
            copy.rect.moveTopLeft(QPoint(0, 0));
            QProxyStyle::drawPrimitive(element, &copy, &picture, widget);
        };
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            drawMoved(*frame);
        } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            drawMoved(*button);
        } else {
            drawMoved(*option);
        }
        m_shapes.insert(key, shape);
    }
    painter->drawPixmap(option->rect.topLeft(), *shape);
}

void CachingStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                const QPalette& palette, bool enabled, const QString& text,
                                QPalette::ColorRole textRole) const {
    if (text.isEmpty() || rect.isEmpty() || !painter->transform().isIdentity() ||
        !drawsOnScreenOrImage(painter)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QColor colour =
        textRole == QPalette::NoRole ? painter->pen().color() : palette.color(textRole);
    const CaptionKey key{text,        painter->font(), flags,
                         rect.size(), colour.rgba(),   static_cast<int>(ratio * 100 + 0.5),
                         enabled};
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
        const QRect box(QPoint(0, 0), rect.size());
        caption->fits = box.contains(QFontMetrics(painter->font()).boundingRect(box, flags, text));
        if (caption->fits) {
            caption->picture = QPixmap(rect.size() * ratio);
            caption->picture.setDevicePixelRatio(ratio);
            caption->picture.fill(Qt::transparent);
            QPainter picture(&caption->picture);
            picture.setFont(painter->font());
            picture.setPen(painter->pen());
            QProxyStyle::drawItemText(&picture, box, flags, palette, enabled, text, textRole);
        }
    }
    if (caption->fits) {
        painter->drawPixmap(rect.topLeft(), caption->picture);
    } else {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }
}
