/*
 * Sets the shared heading font as the label is built, so forms need not set it.
 */
#include "HeadingLabel.h"

#include "Appearance.h"

HeadingLabel::HeadingLabel(QWidget* parent)
    : QLabel(parent) {
    setFont(appearance::headingFont());
}
