#include "Appearance.h"

#include <QApplication>
#include <QWidget>

namespace appearance {

namespace {

const QString DesignFace = QStringLiteral("MS Sans Serif");

// The font of every control that sets none.
QFont defaultFont() {
    return designFont(8.25);
}

bool has(FontStyle style, FontStyle flag) {
    return (static_cast<int>(style) & static_cast<int>(flag)) != 0;
}

} // namespace

void apply(QApplication& app) {
    QFont::insertSubstitutions(DesignFace,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("DejaVu Sans")});
    app.setFont(defaultFont());
}

QFont designFont(double pointSize, FontStyle style) {
    QFont font(DesignFace);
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
