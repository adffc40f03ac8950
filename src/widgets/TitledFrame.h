#pragma once

#include <QGroupBox>

// A group of controls in a plain frame: one line in the window's mid tone, with the title set
// into the top line near its left end.
class TitledFrame : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The title's size, measured again only when the title, its font or its flags change:
    // laying out a text costs more than painting the whole frame.
    QSize titleSize(int flags) const;

    mutable QString m_measuredTitle;
    mutable QFont m_measuredFont;
    mutable int m_measuredFlags = -1;
    mutable QSize m_titleSize;
};
