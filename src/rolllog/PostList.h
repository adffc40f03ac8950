#pragma once

#include <QString>
#include <QStringList>

// The table's destinations as a press's row keeps them, " a b ": each id between spaces, so
// that one is found whole by looking for " id ".
namespace postlist {

inline QString text(const QStringList& ids) {
    return u' ' + ids.join(u' ') + u' ';
}

inline int count(const QString& text) {
    return int(text.split(u' ', Qt::SkipEmptyParts).size());
}

} // namespace postlist
