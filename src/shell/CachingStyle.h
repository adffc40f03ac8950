#pragma once

#include <QCache>
#include <QFont>
#include <QHashFunctions>
#include <QPixmap>
#include <QProxyStyle>

// The toolkit's style, drawing captions, entry-box frames and option and check marks from
// pictures of its own drawing, made the second time each is drawn. They are otherwise laid
// out, shaped and rasterised again on every paint, which costs a window more than a press's
// dice: with the pictures, the Basic window repaints in less than half the time. A picture
// differs from drawing straight onto the window by at most one level in a few edge pixels; a
// caption that does not fit its box, and a text seen only once (a result that changes with
// every press), are drawn as usual.
class CachingStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps the style of that name (QStyleFactory's keys).
    explicit CachingStyle(const QString& baseStyle);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // The frames of entry boxes and the marks of option buttons and check boxes, which the
    // style draws as antialiased rounded shapes on every paint, come from pictures too.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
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

    // What makes one drawing of a frame or a mark differ from another.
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

    struct Caption {
        QPixmap picture;
        bool made = false;
        bool fits = false;
    };

    mutable QCache<CaptionKey, Caption> m_captions;
    mutable QCache<ShapeKey, QPixmap> m_shapes;
};
