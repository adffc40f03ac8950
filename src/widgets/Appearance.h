#pragma once

#include <QFont>

class QApplication;
class QWidget;

// The program's look: its fonts and the application-wide settings every window relies on.
namespace appearance {

// The design face, "MS Sans Serif", with close metric-compatible faces standing in for it where
// it is not installed; also the default font of every control that sets none.
void apply(QApplication& app);

enum class FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };
constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<int>(a) | static_cast<int>(b));
}

// The design face in the given size and style.
QFont designFont(double pointSize, FontStyle style = FontStyle::Regular);

// The bold underlined headings over groups of controls.
QFont headingFont();

// Gives a window the design's default font as its own, whole, so that the window and every
// control in it keep it when the desktop's platform theme (qt6ct, say) replaces the
// application's font once the program runs.
void keepDesignFont(QWidget* window);

} // namespace appearance
