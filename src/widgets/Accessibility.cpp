#include "Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#ifdef KESTROVANE_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif
#include <QLabel>

namespace accessibility {

namespace {

const char* const HeadingProperty = "kestrovaneHeading";

// Qt 6.4's bridge to the desktop's accessibility bus (AT-SPI) sends a description change with
// the object's path in place of the new text, and Orca, which speaks the text the event
// carries, then says nothing; from Qt 6.5 on the bridge sends the text itself. For Qt 6.4
// alone, the same change, carrying its text, goes out on the bridge's own D-Bus connection,
// named "a11y", from the object's own path: both names are the bridge's private ones, which is
// why this is confined to the one version whose bridge needs it. A screen reader that already
// has the text passes over it. An item of a view has no description of its own to change (its
// model gives it), so this is how its announcements reach the bus.
void sendDescriptionToBus([[maybe_unused]] QAccessibleInterface* accessible,
                          [[maybe_unused]] const QString& description) {
#if defined(KESTROVANE_ATSPI) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    if (!QAccessible::isActive()) {
        return;
    }
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected() || !accessible) {
        return;
    }
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible));
    QDBusMessage change = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(description)) << QVariantMap();
    bus.send(change);
#endif
}

QAccessibleInterface* accessibleOf(QWidget* widget) {
    return QAccessible::isActive() ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// The current item of a view, as a screen reader has it: a view's focus is on that item. A
// table's is its current cell; a view told as a list (a result list) names its own.
QAccessibleInterface* currentItem(QWidget* widget) {
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    QAccessibleInterface* accessible = current.isValid() ? accessibleOf(view) : nullptr;
    if (!accessible) {
        return nullptr;
    }
    if (QAccessibleTableInterface* table = accessible->tableInterface()) {
        return table->cellAt(current.row(), current.column());
    }
    return view->hasFocus() ? accessible->focusChild() : nullptr;
}

} // namespace

void showResult(QLabel* label, const QString& value) {
    QVariant heading = label->property(HeadingProperty);
    if (!heading.isValid()) {
        heading = label->accessibleName();
        label->setProperty(HeadingProperty, heading);
    }
    label->setText(value);
    const QString name = heading.toString();
    label->setAccessibleName(
        value.isEmpty() ? name
                        : QCoreApplication::translate("accessibility", "%1: %2").arg(name, value));
}

void announce(QWidget* focused, const QString& summary) {
    QAccessibleInterface* item = currentItem(focused);
    // A screen reader may pass over a description equal to the one it saw last.
    if (focused->accessibleDescription() == summary) {
        focused->setAccessibleDescription(QString());
        sendDescriptionToBus(accessibleOf(focused), QString());
        sendDescriptionToBus(item, QString());
    }
    focused->setAccessibleDescription(summary);
    sendDescriptionToBus(accessibleOf(focused), summary);
    sendDescriptionToBus(item, summary);
}

void focusCurrentItem(QAbstractItemView* view) {
    QAccessibleInterface* item = currentItem(view);
    if (!item || !view->hasFocus()) {
        return;
    }
    QAccessibleEvent event(view, QAccessible::Focus);
    event.setChild(accessibleOf(view)->indexOfChild(item));
    QAccessible::updateAccessibility(&event);
}

void setCurrentIndex(QAbstractItemView* view, const QModelIndex& index) {
    view->setCurrentIndex(index);
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused == view || !QAccessible::isActive()) {
        return;
    }
    if (auto* other = qobject_cast<QAbstractItemView*>(focused); other && currentItem(other)) {
        focusCurrentItem(other);
        return;
    }
    QAccessibleEvent event(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace accessibility
