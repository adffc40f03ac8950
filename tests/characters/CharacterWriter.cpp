// A program that changes a character again and again: `character_writer FILE COUNT` keeps
// one character and then COUNT changes of its reaction, saying "kept N" once change N is
// committed. Killed in the middle, it shows what a killed program may lose.
#include "CharacterStore.h"
#include "EndProcess.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <cstdio>

namespace {

int run(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    CharacterStore store(QString::fromLocal8Bit(argv[1]));
    Character c;
    c.name = QStringLiteral("Writer");
    QSignalSpy saved(&store, &CharacterStore::saved);
    store.save(c, 1);
    if (!saved.wait(10000)) {
        return 1;
    }
    c.id = saved.first().at(1).toLongLong();
    const int count = QString::fromLatin1(argv[2]).toInt();
    for (int i = 1; i <= count; ++i) {
        c.reaction = i % (characterlimits::Reaction + 1);
        store.save(c);
        if (!store.flush()) {
            return 1;
        }
        std::printf("kept %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    endProcess(run(argc, argv));
}
