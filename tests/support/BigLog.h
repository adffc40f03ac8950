#pragma once

// A roll log of many of the largest Normal presses (8 x 32767 dice, 256 KiB of dice each),
// made in moments: one press is recorded through the log, then copied in the file by SQL,
// doubling, in one transaction each time.
#include "NormalRoll.h"
#include "PressFacts.h"
#include "RollLog.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace biglog {

inline constexpr dice::Number MostDice = 32767;
inline constexpr qint64 PressBytes = 8 * (MostDice + 5);

// Copies the log's presses, oldest first, in one transaction a time, until the log that held
// held presses holds presses; its ids run on, and the copies name no press they re-roll.
inline bool copyUntil(const QString& path, qint64 held, qint64 presses) {
    const QString name = QStringLiteral("biglog-") + QUuid::createUuid().toString();
    bool ok = true;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (; ok && held < presses; held *= 2) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "INSERT INTO press (at, window, test, entries, outcome, all_ones, labels, dice) "
                "SELECT at, window, test, entries, outcome, all_ones, labels, dice FROM press "
                "ORDER BY id LIMIT ?"));
            q.addBindValue(std::min(held, presses - held));
            ok = q.exec();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Records the largest press, then copies the log's presses until it holds at least presses.
// False when the log could not be written.
inline bool fill(const QString& path, int presses) {
    {
        RollLog log(path, qint64{1} << 40);
        log.setKeepWait(std::chrono::seconds(60));
        std::vector<dice::Results> lists;
        PressRecord press;
        press.window = QLatin1StringView(presskeys::Normal);
        dice::NormalEntries entries{};
        for (std::size_t kind = 0; kind < dice::NormalKindCount; ++kind) {
            entries[kind] = MostDice;
            dice::Results list(MostDice);
            for (std::size_t i = 0; i < list.size(); ++i) {
                list[i] = static_cast<dice::DieResult>(i * 7 % dice::NormalSides[kind]) + 1;
            }
            lists.push_back(std::move(list));
        }
        press.entries = pressfacts::normalEntries(entries, false);
        for (std::size_t kind = 0; kind < dice::NormalKindCount; ++kind) {
            press.dice.push_back({QStringLiteral("d%1").arg(dice::NormalSides[kind]), lists[kind]});
        }
        if (!log.record(press)) {
            return false;
        }
    }
    return copyUntil(path, 1, presses);
}

} // namespace biglog
