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
    // The lines were refilled. The items of lines still there stay the same objects, so that
    // a screen reader on one keeps it and hears what is announced on it, and tell their new
    // names; the items of lines that are gone go too.
    void linesRefilled();

    // Makes every ResultList accessible through this class; once per program.
    static void install();

private:
    struct Line {
        QAccessible::Id id;
        // The name the screen reader was last given: a reader keeps names until told.
        QString told;
    };
    mutable QHash<int, Line> m_lines;
};
