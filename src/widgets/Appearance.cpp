#include "Appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

namespace appearance {

namespace {

// The design face, then its closest metric-compatible stand-ins.
const QStringList DesignFaces = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("Arimo"),         QStringLiteral("Arial"),
                                 QStringLiteral("Nimbus Sans"),   QStringLiteral("DejaVu Sans")};

// The first of the design faces that is installed, found once. Naming an installed family
// spares every font of the windows Qt's search for a family that is missing (a fontconfig
// sort per style), which the main menu's first paint would otherwise wait for.
const QString& designFamily() {
    static const QString family = [] {
        for (const QString& face : DesignFaces) {
            if (QFontDatabase::hasFamily(face)) {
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

} // namespace

void apply(QApplication& app) {
    app.setFont(defaultFont());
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
