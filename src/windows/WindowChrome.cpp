#include "WindowChrome.h"

#include "Appearance.h"

#include <QIcon>
#include <QLayout>
#include <QWidget>

void applyWindowChrome(QWidget* window) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowIcon(QIcon(QStringLiteral(":/kestrovane/kestrovane.xpm")));
    appearance::keepDesignFont(window);
    if (QLayout* layout = window->layout()) {
        // A main window: its fixed client area plus the menu bar.
        layout->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        window->setFixedSize(window->minimumSize());
    }
}
