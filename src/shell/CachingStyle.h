#pragma once

#include <QCache>
#include <QFont>
#include <QHashFunctions>
#include <QPixmap>
#include <QPoint>
#include <QProxyStyle>

#include <vector>

// The toolkit's style, drawing captions, frames, buttons, the menu bar and option and check
// marks from pictures of its own drawing. They are otherwise laid out, shaped, stroked and
// rasterised again on every paint, which costs a window more than a press's dice: with the
// pictures, a whole window repaints in a fraction of the time. A caption's picture is made the
// second time it is drawn, so a text seen only once (a result that changes with every press)
// is drawn as usual. A picture differs from drawing straight onto the window by at most one
// level in a few edge pixels.
class CachingStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps the style of that name (QStyleFactory's keys).
    explicit CachingStyle(const QString& baseStyle);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // The frames of entry boxes and lists and the marks of option buttons and check boxes,
    // which the style strokes as antialiased shapes on every paint.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // Push buttons drawn without their captions (the captions come through drawItemText),
    // option buttons and check boxes, and the menu bar with its items.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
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

    // What makes one drawing of a shape (a frame, a mark, a button, a menu bar item) differ
    // from another. A control's element is set apart from the primitives' by ControlShape.
    struct ShapeKey {
        int element = 0;
        int state = 0;
        QSize size;
        qint64 palette = 0;
        int ratioPercent = 100;
        int lineWidth = 0;
        int features = 0;
        QString text;
        QFont font;

        friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
        friend size_t qHash(const ShapeKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.element, key.state, key.size.width(), key.size.height(),
                              key.palette, key.ratioPercent, key.lineWidth, key.features, key.text,
                              key.font);
        }
    };

    struct Caption {
        QPixmap picture;
        // Where the picture's corner lies from the caption's box: it holds the text's ink only.
        QPoint offset;
        bool made = false;
    };

    // A shape's picture, whole or in pieces, each placed from the shape's corner.
    struct Piece {
        QPoint offset;
        QPixmap picture;
    };
    using Shape = std::vector<Piece>;

    static bool isCachedControl(ControlElement element, const QStyleOption* option);
    ShapeKey shapeKey(int element, const QStyleOption& option, const QPainter& painter) const;
    // The shape drawn from its picture, made the first time by draw(option moved to the corner,
    // the picture's painter). A ring wider than 0 keeps only the outer ring of that width, of
    // a frame whose inside other widgets cover.
    template <typename Draw>
    void drawShape(const ShapeKey& key, const QStyleOption& option, QPainter* painter, int ring,
                   Draw&& draw) const;
    template <typename Draw>
    static Shape pictureOf(const QStyleOption& option, const QPainter& painter, Draw&& draw,
                           int ring);

    mutable QCache<CaptionKey, Caption> m_captions;
    mutable QCache<ShapeKey, Shape> m_shapes;
};
