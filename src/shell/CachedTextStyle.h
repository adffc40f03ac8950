#pragma once

#include <QCache>
#include <QFont>
#include <QHashFunctions>
#include <QPixmap>
#include <QProxyStyle>

// The toolkit's style, drawing each caption from a picture made the first time it is drawn.
// A caption is otherwise laid out and shaped again on every paint, and a window's captions
// cost more than a press's dice: with them cached, a window repaints in about two thirds of
// the time. The picture is the style's own drawing of the caption (it differs from drawing it
// straight onto the window by at most one level in a few edge pixels); a caption that does not
// fit its box is drawn as usual.
class CachedTextStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps the style of that name (QStyleFactory's keys).
    explicit CachedTextStyle(const QString& baseStyle);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // The frames of entry boxes and the marks of option buttons and check boxes, which the
    // style draws as antialiased rounded shapes on every paint, come from pictures too.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // What makes one drawing of a caption differ from another.
    struct CaptionKey {
        QString text;
        QFont font;
        int flags = 0;
        QSize size;
        QRgb colour = 0;
        int ratioPercent = 100;
        bool enabled = true;

        friend bool operator==(const CaptionKey&, const CaptionKey&) = default;
        friend size_t qHash(const CaptionKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.font, key.flags, key.size.width(),
                              key.size.height(), key.colour, key.ratioPercent, key.enabled);
        }
    };

    struct ShapeKey {
        PrimitiveElement element = PE_Frame;
        int state = 0;
        QSize size;
        qint64 palette = 0;
        int ratioPercent = 100;
        int lineWidth = 0;
        int features = 0;

        friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
        friend size_t qHash(const ShapeKey& key, size_t seed = 0) {
            return qHashMulti(seed, int(key.element), key.state, key.size.width(),
                              key.size.height(), key.palette, key.ratioPercent, key.lineWidth,
                              key.features);
        }
    };

private:
    struct Caption {
        QPixmap picture;
        bool made = false;
        bool fits = false;
    };

    mutable QCache<CaptionKey, Caption> m_captions;
    mutable QCache<ShapeKey, QPixmap> m_shapes;
};
