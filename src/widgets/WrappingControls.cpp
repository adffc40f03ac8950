/*
 * Lets the style draw each control without its caption, then draws the caption over it with word
 * wrap, in the area the style sets aside for contents. Both paint methods share the flags made by
 * wrappedCaptionFlags.
 */
#include "WrappingControls.h"

#include <QStyleOptionButton>
#include <QStylePainter>

int wrappedCaptionFlags(const QWidget* control, const QStyleOption& option, Qt::Alignment align) {
    int flags = static_cast<int>(align) | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!control->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, control)) {
        // Hiding the mnemonic drops only the underline: "&Roll" reads "Roll" either way, never
        // with its ampersand.
        flags |= Qt::TextHideMnemonic;
    }
    return flags;
}

void WrapButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The text is kept aside and cleared first, or the style would draw it too, beneath the
    // wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, wrappedCaptionFlags(this, option, Qt::AlignCenter), option.palette,
                         isEnabled(), caption, QPalette::ButtonText);
}

void WrapCheckBox::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    const QRect area = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    painter.drawItemText(area, wrappedCaptionFlags(this, option, Qt::AlignLeft | Qt::AlignVCenter),
                         option.palette, isEnabled(), caption, QPalette::WindowText);
}

bool WrapCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}
