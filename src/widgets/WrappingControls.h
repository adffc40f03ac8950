#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QStyleOption>

// Buttons and check boxes whose caption wraps onto a second line when it does not fit on one,
// as the windows' designs expect of every caption.

class WrapButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class WrapCheckBox : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole box, caption included, toggles it, whichever line the pointer is on.
    bool hitButton(const QPoint& pos) const override;
};

// Flags for a caption drawn with word wrap and its access key underlined as the style wants.
int wrappedCaptionFlags(const QWidget* control, const QStyleOption& option, Qt::Alignment align);
