/*
 * Applies the program's icon, fonts and frame style to windows. Roll windows get a fixed size and
 * a reduced title bar, while companion windows are marked with a property that the accessibility
 * factory looks for.
 */
#include "WindowChrome.h"

#include "Appearance.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace {

#include "kestrovane.xpm"

const QIcon& windowIcon() {
    // Built on the first call, not at program start, because a QPixmap needs a running GUI
    // application.
    static const QIcon icon{QPixmap(kestrovane)};
    return icon;
}

const char* const FrameProperty = "kestrovaneFrame";

// A top-level QWidget is a "filler" to a screen reader; a main window is a frame.
QAccessibleInterface* companionAccessible(const QString& className, QObject* object) {
    Q_UNUSED(className)
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->property(FrameProperty).toBool()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    // Null leaves the object to Qt's other accessibility factories.
    return nullptr;
}

} // namespace

void applyCompanionChrome(QWidget* window) {
    // The static initialiser runs once, so further companion windows do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(companionAccessible);
        return true;
    }();
    Q_UNUSED(installed)
    window->setProperty(FrameProperty, true);
    window->setWindowIcon(windowIcon());
    appearance::keepDesignFont(window);
}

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
        // A plain widget without a layout is fixed at the minimum size its design gives it.
        window->setFixedSize(window->minimumSize());
    }
}
