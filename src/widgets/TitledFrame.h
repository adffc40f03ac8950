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
};
