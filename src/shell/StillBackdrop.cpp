#include "StillBackdrop.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// The toolkit blends a picture of this many lines or more through a complex clip on other
// threads, and waits for them.
constexpr qreal MostBlendedLines = 64;

// A caption the backdrop can stand in for: a label or a line, with nothing inside it.
bool isCaption(const QWidget& widget) {
    const bool line = widget.metaObject() == &QFrame::staticMetaObject;
    return (qobject_cast<const QLabel*>(&widget) || line) &&
           widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// Changes to a caption that alter how it looks.
bool changesLook(QEvent::Type type) {
    switch (type) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        return true;
    default:
        return false;
    }
}

} // namespace

StillBackdrop::StillBackdrop(QWidget* client, const std::vector<QWidget*>& live)
    : QObject(client)
    , m_client(client) {
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (isCaption(*child) && std::find(live.begin(), live.end(), child) == live.end()) {
            child->setUpdatesEnabled(false);
            child->installEventFilter(this);
            m_stills.push_back({child, lookOf(*child)});
        }
    }
    client->installEventFilter(this);
    client->update();
}

void StillBackdrop::handBack() {
    m_client->removeEventFilter(this);
    m_client->setAttribute(Qt::WA_OpaquePaintEvent, false);
    for (const Still& still : m_stills) {
        if (still.widget) {
            still.widget->removeEventFilter(this);
            still.widget->setUpdatesEnabled(true);
        }
    }
    m_stills.clear();
    m_client->update();
    deleteLater();
}

StillBackdrop::Look StillBackdrop::lookOf(const QWidget& widget) {
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return {label ? label->text() : QString(),
            widget.geometry(),
            widget.isEnabled(),
            !widget.isHidden(),
            widget.palette().cacheKey(),
            widget.font()};
}

bool StillBackdrop::isCurrent() const {
    const qreal ratio = m_client->devicePixelRatioF();
    if (!m_current || m_picture.devicePixelRatio() != ratio ||
        m_picture.size() != m_client->size() * ratio) {
        return false;
    }
    return std::all_of(m_stills.begin(), m_stills.end(), [](const Still& still) {
        return !still.widget || lookOf(*still.widget) == still.look;
    });
}

void StillBackdrop::makePicture() {
    const qreal ratio = m_client->devicePixelRatioF();
    m_picture = QPixmap(m_client->size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    // The window's own ground, as its top paints it under the client area.
    const QWidget* window = m_client->window();
    const QBrush ground = window->palette().brush(window->backgroundRole());
    const bool opaque = ground.isOpaque();
    if (!opaque) {
        m_picture.fill(Qt::transparent);
    }
    {
        QPainter painter(&m_picture);
        if (opaque) {
            painter.setBrushOrigin(-m_client->mapTo(window, QPoint(0, 0)));
            painter.fillRect(m_client->rect(), ground);
        }
        for (Still& still : m_stills) {
            if (!still.widget) {
                continue;
            }
            still.look = lookOf(*still.widget);
            if (still.look.shown) {
                still.widget->render(&painter, still.widget->pos(), QRegion(),
                                     QWidget::DrawChildren);
            }
        }
    }
    // Over an opaque ground the window need not paint its own under the client area.
    m_client->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    m_current = true;
}

void StillBackdrop::paint(const QRegion& region) {
    if (!isCurrent()) {
        makePicture();
    }
    QPainter painter(m_client);
    const qreal ratio = m_picture.devicePixelRatio();
    // Part by part. Through a clip of several rectangles the toolkit blends a picture pixel by
    // pixel, and hands a part of many lines to other threads; clipped to one rectangle it
    // copies the lines, but setting that clip costs more than blending a short part.
    const bool severalParts = region.rectCount() > 1;
    for (const QRect& part : region) {
        const bool tall = part.height() * ratio >= MostBlendedLines;
        if (severalParts && tall) {
            painter.setClipRect(part);
        }
        painter.drawPixmap(part.topLeft(), m_picture,
                           QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
        if (severalParts && tall) {
            painter.setClipping(false);
        }
    }
}

void StillBackdrop::forget() {
    m_current = false;
    m_client->update();
}

bool StillBackdrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_client) {
        switch (type) {
        case QEvent::Paint:
            paint(static_cast<QPaintEvent*>(event)->region());
            break;
        // A caption whose text changes asks its parent to lay it out again.
        case QEvent::LayoutRequest:
            if (!isCurrent()) {
                forget();
            }
            break;
        case QEvent::Resize:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
        case QEvent::LayoutDirectionChange:
            forget();
            break;
        default:
            break;
        }
    } else if (changesLook(type)) {
        forget();
    }
    return false;
}
