#pragma once

#include <QCache>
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

private:
    struct Caption {
        QPixmap picture;
        bool fits = false;
    };

    mutable QCache<QString, Caption> m_captions;
};
