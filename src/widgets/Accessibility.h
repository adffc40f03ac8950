#pragma once

#include <QString>

class QAbstractItemView;
class QLabel;
class QModelIndex;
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

// Tells a screen reader that the focus is on the view's current item. Qt tells of the view
// alone as it takes the focus (from an access key, or back from a cell's editor), and a screen
// reader then reads the table's size and not the item the keys act on, nor a value just typed.
// Call it once the view has the focus.
void focusCurrentItem(QAbstractItemView* view);

// Makes index the view's current one from the program, the focus staying where it is. Qt tells
// a screen reader that the focus went to a list's new current item even when the list has not
// the focus, and the reader then follows keys that act elsewhere: the focus is told again.
void setCurrentIndex(QAbstractItemView* view, const QModelIndex& index);

} // namespace accessibility
