// A player rolling a character's test with a die from the Combat Pool and a Karma re-roll,
// again and again, until it is ended: `character_roller FOLDER` rolls the first character of
// FOLDER/characters.sqlite, logging to FOLDER/rolls.sqlite, and says "rolled" after each roll
// and its re-roll.
#include "CharacterStore.h"
#include "PoolJournal.h"
#include "RandomSource.h"
#include "RollLog.h"
#include "character/CharacterWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    RollLog log(folder + QStringLiteral("/rolls.sqlite"));
    CharacterStore store(folder + QStringLiteral("/characters.sqlite"));
    dice::RandomSource source;
    CharacterWindow window(store, source);
    auto* journal = new PoolJournal(log, window);
    QSignalSpy read(journal, &PoolJournal::read);
    if (!read.wait(10000) ||
        !QTest::qWaitFor([&window] { return !window.characters().isEmpty(); }, 10000)) {
        return 1;
    }
    auto* poolDice = window.findChild<QSpinBox*>(QStringLiteral("spnPoolDice"));
    auto* roll = window.findChild<QPushButton*>(QStringLiteral("cmdRollTest"));
    auto* karma = window.findChild<QPushButton*>(QStringLiteral("cmdKarmaReroll"));
    for (;;) {
        poolDice->setValue(1);
        roll->click();
        if (karma->isEnabled()) {
            karma->click();
        }
        std::puts("rolled");
        std::fflush(stdout);
        QCoreApplication::processEvents();
    }
}
