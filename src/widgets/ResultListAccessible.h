#pragma once

#include <QAccessibleWidget>
#include <QHash>

class ResultList;

// A result list as a screen reader should meet it: a list whose items are its lines, named by
// their text, in roll order. (As a table, which the list is drawn with, it would read as a
// grid with a header.) The items are made only when a screen reader asks for them.
class ResultListAccessible : public QAccessibleWidget {
public:
    explicit ResultListAccessible(ResultList* list);
    ~ResultListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    ResultList* list() const;
    // The lines were replaced: the items made for the old ones are gone.
    void linesReplaced();

    // Makes every ResultList accessible through this class; once per program.
    static void install();

private:
    mutable QHash<int, QAccessible::Id> m_lines;
};
