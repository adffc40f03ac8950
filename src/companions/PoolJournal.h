#pragma once

#include <QObject>

class CharacterWindow;
class RollLog;

// The roll log as the journal of the characters' pools. A roll that spends pool dice or Karma
// carries its spend in its facts, committed with the roll, and the character notes the spend
// when it is next kept. When a Character window opens, the log's newest presses are read and
// every spend a character has not noted (the program was ended between the two files) is
// applied. While the log has not kept a roll (another program holds it), the window keeps no
// change, so that no spend is ever kept without its roll.
class PoolJournal : public QObject {
    Q_OBJECT

public:
    // Spends are looked for among this many of the newest presses: far more than are made
    // between two changes the characters' store keeps.
    static constexpr int Presses = 256;

    PoolJournal(RollLog& log, CharacterWindow& window);

signals:
    // The log's newest presses were read and their spends handed to the window.
    void read();

private:
    RollLog& m_log;
    CharacterWindow& m_window;
    qint64 m_newest = -1;
};
