#pragma once

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

#include <vector>

class QWidget;

// Paints a client area's ground and its still captions, the labels and lines that change only
// with the language, from one picture of them. A window's repaint then goes only through the
// controls that change (entries, buttons, lists, results): each widget that paints costs a
// repaint about a microsecond before it draws anything, and a window holds dozens of captions.
//
// The captions are left out of painting (their updates are off) while the backdrop shows them.
// The picture is made again when one of them changes: its text, place, size, state, palette or
// font, or the language; the area's size, palette, font, style or scale.
class StillBackdrop : public QObject {
    Q_OBJECT

public:
    // Paints client's own labels and plain frames (lines), all but the live ones, whose content
    // changes as the window is used.
    StillBackdrop(QWidget* client, const std::vector<QWidget*>& live);

    // Hands the captions their own painting back, and goes.
    void handBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a caption shows; the picture holds it as it was when made.
    struct Look {
        QString text;
        QRect geometry;
        bool enabled = true;
        bool shown = true;
        qint64 palette = 0;
        QFont font;

        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Still {
        QPointer<QWidget> widget;
        Look look;
    };

    static Look lookOf(const QWidget& widget);
    bool isCurrent() const;
    void makePicture();
    void paint(const QRegion& region);
    void forget();

    QWidget* m_client;
    std::vector<Still> m_stills;
    QPixmap m_picture;
    bool m_current = false;
};
