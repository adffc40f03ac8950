#include "Accessibility.h"

#include <QCoreApplication>
#include <QLabel>

namespace accessibility {

namespace {

const char* const HeadingProperty = "kestrovaneHeading";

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
    // A screen reader may pass over a description equal to the one it saw last.
    if (focused->accessibleDescription() == summary) {
        focused->setAccessibleDescription(QString());
    }
    focused->setAccessibleDescription(summary);
}

} // namespace accessibility
