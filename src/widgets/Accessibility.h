#pragma once

#include <QString>

class QLabel;
class QWidget;

// What a screen reader is told beyond what Qt tells it by itself.
namespace accessibility {

// Shows value in a result label and names the label after its heading and the value,
// "Num of Successes: 4", or the heading alone when the label is empty, so that a screen reader
// reads the number with what it is. The heading is the label's accessible name in its design.
void showResult(QLabel* label, const QString& value);

// Announces what a press rolled on the control that has the focus (Roll), through its
// accessible description: a screen reader presents a description change on the focused
// object. The same summary twice in a row is announced twice. On an item view the focused
// object is its current item, which is told too.
void announce(QWidget* focused, const QString& summary);

} // namespace accessibility
