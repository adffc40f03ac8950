#include "WindowChrome.h"

#include "Appearance.h"

#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace {

#include "kestrovane.xpm"

const QIcon& windowIcon() {
    static const QIcon icon{QPixmap(kestrovane)};
    return icon;
}

} // namespace

void applyWindowChrome(QWidget* window) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowIcon(windowIcon());
    appearance::keepDesignFont(window);
    if (QLayout* layout = window->layout()) {
        // A main window: its fixed client area plus the menu bar.
        layout->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        window->setFixedSize(window->minimumSize());
    }
}
