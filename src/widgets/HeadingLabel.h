#pragma once

#include <QLabel>

// A heading over a group of controls or a list, in the design's bold underlined face. The
// forms name their headings by this class.
class HeadingLabel : public QLabel {
    Q_OBJECT

public:
    explicit HeadingLabel(QWidget* parent = nullptr);
};
