#pragma once

#include "Appearance.h"
#include "ResultList.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <cstdio>

// A control of a window, found by its name; a missing control stops the test run.
template <typename T> T* child(const QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found) {
        qFatal("%s has no %s", qPrintable(parent->objectName()), name);
    }
    return found;
}

// The Roll button of a roll window.
inline QPushButton* rollButton(const QWidget* window) {
    auto* roll = window->findChild<QPushButton*>(QStringLiteral("cmdRoll"));
    return roll ? roll : child<QPushButton>(window, "Command1");
}

// The lines of a result list as the player reads them.
inline QStringList lines(const ResultList* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->lineText(row);
    }
    return texts;
}

// The sum of the lines of a result list, read back from their text.
inline qint64 sumOfLines(const ResultList* list) {
    qint64 sum = 0;
    for (int row = 0; row < list->count(); ++row) {
        sum += list->lineText(row).toLongLong();
    }
    return sum;
}

// Handles the events a press or a close left behind and deletes the windows whose deletion is
// pending, as the event loop would between two actions of the player.
inline void processDeletions() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The top-level windows on screen, by name.
inline QStringList windowsOnScreen() {
    processDeletions();
    QStringList names;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            names << widget->objectName();
        }
    }
    names.sort();
    return names;
}
