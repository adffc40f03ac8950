#include "Appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace appearance {

namespace {

// The design face, then its closest metric-compatible stand-ins.
const QStringList DesignFaces = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("Arimo"),         QStringLiteral("Arial"),
                                 QStringLiteral("Nimbus Sans"),   QStringLiteral("DejaVu Sans")};

// The first of the design faces that is installed, found once. Naming an installed family
// spares every font of the windows Qt's search for a family that is missing (a fontconfig
// sort per style), which the main menu's first paint would otherwise wait for. The installed
// families are read once; asking for each face by name would have fontconfig resolve every
// missing one as an alias first.
const QString& designFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& face : DesignFaces) {
            if (installed.contains(face, Qt::CaseInsensitive)) {
                return face;
            }
        }
        return DesignFaces.front();
    }();
    return family;
}

// The font of every control that sets none.
QFont defaultFont() {
    return designFont(8.25);
}

bool has(FontStyle style, FontStyle flag) {
    return (static_cast<int>(style) & static_cast<int>(flag)) != 0;
}

// The desktop's style, but for the menu bar's extension button: every menu bar asks for its
// icon as it is made, and the style reads it from a file of unnamed format, for which the
// toolkit loads every image plugin it has to ask which can read it (some 1.2 ms and 0.5 MiB
// of the main menu's start). The chevron is drawn instead; the menus never need it.
class MenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton) {
            return QProxyStyle::standardIcon(icon, option, widget);
        }
        QPixmap chevron(16, 16);
        chevron.fill(Qt::transparent);
        QPainter painter(&chevron);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(
            QPen(widget ? widget->palette().windowText().color() : QColor(Qt::black), 1.5));
        for (const qreal x : {4.0, 8.5}) {
            painter.drawPolyline(QPolygonF{{x, 4}, {x + 3.5, 8}, {x, 12}});
        }
        return QIcon(chevron);
    }
};

} // namespace

void apply(QApplication& app) {
    app.setFont(defaultFont());
    // A style of the same name, wrapped; the application's own is the toolkit's to delete.
    if (QStyle* desktop = QStyleFactory::create(QApplication::style()->name())) {
        app.setStyle(new MenuBarStyle(desktop));
    }
}

QFont designFont(double pointSize, FontStyle style) {
    QFont font(designFamily());
    font.setPointSizeF(pointSize);
    font.setBold(has(style, FontStyle::Bold));
    font.setItalic(has(style, FontStyle::Italic));
    font.setUnderline(has(style, FontStyle::Underline));
    // The stand-in faces run a little wider than the design face; closing up their letters
    // keeps every caption inside the box that was drawn for it.
    font.setLetterSpacing(QFont::PercentageSpacing, 96);
    return font;
}

void keepDesignFont(QWidget* window) {
    QFont font = defaultFont();
    // Every property the window's own, none left to follow the application's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    window->setFont(font);
}

QFont headingFont() {
    return designFont(8.25, FontStyle::Bold | FontStyle::Underline);
}

} // namespace appearance
