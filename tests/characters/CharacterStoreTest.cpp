/*
 * Checks how a character is written as JSON and read back, how typed names are cleaned, and how
 * the SQLite store copes with restarts, kills, locks, a full disk and foreign or damaged files.
 * The JSON tests take the text written for one fixed sheet and swap small pieces of it, so the
 * sheet's values and the writer's spacing are part of those tests. The store tests save, wait for
 * the saved signal or flush, and several then read the file through a second store. Where a call
 * could block or a program must die, a thread or another process does it.
 */
#include "CharacterStore.h"
#include "CharacterJson.h"
#include "CharacterNames.h"
#include "SyncCounter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// The refusal tests find their place by text such as "dice": 6, "left": 2 or "size": 3, and each
// of these occurs once in the JSON of this sheet. Giving another test 6 dice, for example, would
// make one replacement change two places and could alter the message a row expects.
Character sheet() {
    Character c;
    c.name = QStringLiteral("Kestrel");
    c.reaction = 5;
    c.initiativeDice = 2;
    c.standing = {{QStringLiteral("Moderate wound"), 2, true}};
    c.tests = {
        {QStringLiteral("Pistols"),
         6,
         4,
         {{QStringLiteral("Smartlink"), -2, true}, {QStringLiteral("Partial light"), 1, false}}},
        {QStringLiteral("Dodge"), 4, 4, {}},
        {QStringLiteral("Stealth"), 5, 5, {}}};
    c.pools = {{QStringLiteral("Combat Pool"), 6, 2, true},
               {QStringLiteral("Karma Pool"), 3, 3, false}};
    return c;
}

// Reads the file with a store of its own, so the result comes from the disk and not from what
// another store holds in memory. The signal has to arrive while wait runs the event loop. An empty
// list means either no characters or no answer within 10 seconds, so callers check the size or the
// content.
QList<Character> loadedFrom(const QString& path) {
    CharacterStore store(path);
    QSignalSpy loaded(&store, &CharacterStore::loaded);
    store.load();
    if (!loaded.wait(10000)) {
        return {};
    }
    return loaded.takeFirst().at(0).value<QList<Character>>();
}

// Hashes the whole content, so a single changed byte shows, while a changed time stamp does not.
QByteArray digestOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class CharacterStoreTest : public QObject {
    Q_OBJECT

private slots:
    void aSheetGoesToJsonAndBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kestrel.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(CharacterJson::write(sheet()));
        // Closing writes out what QFile still buffers; without it the read below could meet a
        // shorter file.
        file.close();
        QStringList names{QStringLiteral("Kestrel.json")};
#ifdef Q_OS_UNIX
        // A link to a file is read as the file is (on Windows, QFile::link makes a shortcut).
        QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("link.json"))));
        names << QStringLiteral("link.json");
#endif
        for (const QString& name : names) {
            // Starts with text in it to prove that a successful read clears the problem. The loop
            // over the growing file further down relies on that.
            QString problem = QStringLiteral("stale");
            QStringList changes;
            const auto back = CharacterJson::readFile(dir.filePath(name), problem, &changes);
            QVERIFY2(back, qPrintable(problem));
            QCOMPARE(*back, sheet());
            QCOMPARE(problem, QString());
            QCOMPARE(changes, QStringList());
        }
    }

    // A row with kept false expects a refusal, and its name column is not compared. The line
    // column is matched as a part of the message, so some rows give a few words of it; an empty
    // line on a kept row means that no change may be reported.
    void aNameIsCleanedOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        const auto times = [](int n, const QString& what) {
            QString all;
            for (int i = 0; i < n; ++i) {
                all += what;
            }
            return all;
        };
        // Lengths are counted in UTF-16 units: this emoji takes 2, the rainbow flag 2 + 1 + 1 + 2
        // = 6. The expected cuts below follow from that.
        const QString grin = QStringLiteral("\U0001F600");
        const QString rainbow = QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308");
        const QString family = QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("a plain name") << "Kestrel" << true << "Kestrel"
                                      << "";
        QTest::newRow("spaces at its ends, trimmed without a line")
            << "  Kestrel " << true << "Kestrel"
            << "";
        // The typed e and combining accent are two units and the expected letter is one, so the
        // name is compared in its composed form.
        QTest::newRow("a letter and its accent, composed without a line")
            << "Rene\u0301" << true << "Ren\u00e9"
            << "";
        // Taking the joiners out would break the family into three separate people, so they can't
        // be stripped along with other invisible characters.
        QTest::newRow("zero-width joiners inside an emoji are kept")
            << family << true << family << "";
        QTest::newRow("a line break and a tab")
            << "Kes\ntrel\tthe Quick" << true << "Kes trel the Quick"
            << "The name had line breaks or tabs in it; they were made spaces.";
        // Just the escape character, U+009B and U+007F go. The printable rest of the sequence,
        // "[2J", stays as ordinary text, and no space is put where a control stood.
        QTest::newRow("an escape sequence and a C1 control")
            << "\x1b[2JKes\u009btrel\x7f" << true << "[2JKestrel"
            << "The name had control characters in it; they were taken out.";
        QTest::newRow("a right-to-left override")
            << "Kes\u202etrel" << true << "Kestrel"
            << "The name had marks that turn the direction of text in it; they were taken out.";
        QTest::newRow("isolates and direction marks")
            << "\u2066Kes\u2069trel\u200e\u200f\u061c" << true << "Kestrel"
            << "direction of text";
        // The letter and 99 emoji make 1 + 99 * 2 = 199 units. The hundredth emoji would end at
        // 201, so the name stops one short of the limit instead of keeping half a pair.
        QTest::newRow("a name of 300 emoji after a letter, cut between two")
            << "K" + times(300, grin) << true << "K" + times(99, grin)
            << "The name was longer than 200 characters; it was shortened.";
        // 33 flags take 33 * 6 = 198 units and a 34th would reach 204. A cut at exactly 200 would
        // leave a piece of a flag behind.
        QTest::newRow("a name of 300 flags, cut between two flags")
            << times(300, rainbow) << true << times(33, rainbow) << "shortened";
        // The letter and its accents are one visible character longer than the limit, so there is
        // no earlier boundary to go back to. The cut falls inside it: the first accent is composed
        // into the letter, and 199 more fill the 200 units.
        QTest::newRow("a letter under 300 accents, cut between two of them")
            << "e" + QString(300, QChar(0x0301)) << true
            << QString(QChar(0x00e9)) + QString(199, QChar(0x0301)) << "shortened";
        QTest::newRow("nothing") << "" << false << ""
                                 << "The name has nothing visible in it.";
        QTest::newRow("only spaces") << " \u00a0\u3000 " << false << ""
                                     << "nothing visible";
        // The joiner that is kept inside an emoji doesn't count as something visible by itself.
        QTest::newRow("only zero-width characters") << "\u200b\u200d\u2060\ufeff" << false << ""
                                                    << "nothing visible";
        // Unicode classes these two as a letter and a symbol, not as spaces, so trimming white
        // space would not catch them.
        QTest::newRow("only a Hangul filler and an empty Braille cell")
            << "\u3164\u2800" << false << ""
            << "nothing visible";
        // The marks are taken out before the check for something visible, so the name is refused
        // rather than cleaned to an empty one.
        QTest::newRow("only direction marks") << "\u202e\u200f" << false << ""
                                              << "nothing visible";
        QTest::newRow("half of a surrogate pair")
            << QString(QStringLiteral("Kes") + QChar(0xd800) + QStringLiteral("trel")) << false
            << ""
            << "The name has a broken character in it (half of a UTF-16 pair).";
        QTest::newRow("the other half, at the end")
            << QString(QStringLiteral("Kestrel") + QChar(0xdc00)) << false << ""
            << "broken character";
    }

    void aNameIsCleanedOrRefused() {
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        QFETCH(QString, name);
        QFETCH(QString, line);
        QString problem;
        const auto cleaned = characternames::clean(typed, problem);
        QCOMPARE(bool(cleaned), kept);
        // A refusal leaves no cleaned value to look at, so the row ends here, before the
        // dereferences below.
        if (!kept) {
            QVERIFY2(problem.contains(line), qPrintable(problem));
            return;
        }
        QCOMPARE(problem, QString());
        QCOMPARE(cleaned->name, name);
        // Works both ways: a change must be told with the expected words, and a row without a line
        // fails if any change is told.
        QVERIFY2(line.isEmpty() ? cleaned->change.isEmpty() : cleaned->change.contains(line),
                 qPrintable(cleaned->change));
    }

    void aHostileFileIsRefusedWithWhy_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("why");
        QByteArray good = CharacterJson::write(sheet());
        // Works on a copy, so rows don't affect one another. If the text to replace isn't found,
        // the JSON stays good, read accepts it and the row fails, which shows that the writer's
        // layout has changed.
        const auto with = [&good](const char* from, const char* to) {
            QByteArray changed = good;
            return changed.replace(from, to);
        };
        QTest::newRow("not JSON") << QByteArray("{\"name\": ") << "not valid JSON";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "must be an object";
        QTest::newRow("another format")
            << with("kestrovane-character", "spreadsheet") << "not a Kestrovane character";
        QTest::newRow("a newer version")
            << with("\"version\": 1", "\"version\": 9") << "newer version";
        QTest::newRow("a version with a letter in it")
            << with("\"version\": 1", "\"version\": \"2a\"")
            << "The character: \"version\" must be a whole number.";
        QTest::newRow("a version that is a fraction")
            << with("\"version\": 1", "\"version\": 1.5")
            << "The character: \"version\" must be a whole number.";
        QTest::newRow("a number for a name")
            << with("\"name\": \"Kestrel\"", "\"name\": 7") << "\"name\" must be a text";
        QTest::newRow("a text for dice")
            << with("\"dice\": 6", "\"dice\": \"six\"")
            << "Test 1: \"dice\" must be a whole number from 0 to 32767";
        // 1e300 has no fraction, so a check for whole numbers alone would let it through; it is
        // the range that refuses it.
        QTest::newRow("a huge number")
            << with("\"dice\": 6", "\"dice\": 1e300") << "Test 1: \"dice\" must be a whole number";
        QTest::newRow("a fraction") << with("\"reaction\": 5", "\"reaction\": 5.5")
                                    << "\"reaction\" must be a whole number";
        // The upper bound is the pool's own size, 6 here, not a fixed limit.
        QTest::newRow("more left than the pool")
            << with("\"left\": 2", "\"left\": 99")
            << "Pool 1: \"left\" must be a whole number from 0 to 6";
        QTest::newRow("a key twice at the top")
            << with("\"reaction\": 5", "\"reaction\": 5, \"reaction\": 6")
            << "The character has \"reaction\" twice.";
        QTest::newRow("a key twice in a test's modifier, once escaped")
            << with("\"value\": 1", "\"value\": 1, \"val\\u0075e\": -1")
            << "Test 1, modifier 2 has \"value\" twice.";
        QTest::newRow("a key twice in a pool")
            << with("\"size\": 3", "\"size\": 3, \"size\": 30") << "Pool 2 has \"size\" twice.";
        // The "a" inside "b" belongs to another object and is no repeat; the second "a" beside "b"
        // is. Keys are therefore tracked per object, even below a key that the reader has no use
        // for.
        QTest::newRow("a key twice in an object the program does not know")
            << with("\"reaction\"",
                    "\"x\": [{}, {\"a\": 1, \"b\": {\"a\": 2}, \"a\": 3}], \"reaction\"")
            << "has \"a\" twice.";
        QTest::newRow("two pools of one name")
            << with("\"Karma Pool\"", "\"Combat Pool\"")
            << "Pool 2: the character has a pool named \"Combat Pool\" already.";
        QTest::newRow("two tests of one name")
            << with("\"Stealth\"", "\"Dodge\"")
            << "Test 3: the character has a test named \"Dodge\" already.";
        // Cleaning turns " Dodge" with its trailing mark into "Dodge", so names have to be
        // compared after they are cleaned.
        QTest::newRow("two tests of one name once a mark is taken out")
            << with("\"Stealth\"", "\" Dodge\\u200f\"")
            << "Test 3: the character has a test named \"Dodge\" already.";
        QTest::newRow("a name with nothing visible")
            << with("\"Kestrel\"", "\"\\u200b\\u2060\"")
            << "The character: \"name\" has nothing visible in it.";
        QTest::newRow("a reason with nothing visible")
            << with("\"Smartlink\"", "\"\\u3164\"")
            << "Test 1, modifier 1: \"reason\" has nothing visible in it.";
        // The escape is well-formed JSON, so this gets past the syntax and must be caught when the
        // name is checked.
        QTest::newRow("half of a surrogate pair, escaped")
            << with("\"Dodge\"", "\"Dod\\ud800ge\"")
            << "Test 2: \"name\" has a broken character in it";
        // One modifier is 41 bytes, and 20000 of them with their separators and brackets come to
        // 860000, below the 1024 KiB a file may have. The row thus meets the limit on entries and
        // not the one on size.
        QByteArray many = "{\"reason\": \"x\", \"value\": 1, \"on\": true}";
        QByteArray million = "[" + many;
        million.reserve(million.size() * 1000000);
        for (int i = 1; i < 20000; ++i) {
            million += ", " + many;
        }
        million += "]";
        // The sheet's own modifiers are moved under an unknown key "x", which keeps the brackets
        // balanced and the text valid JSON.
        QTest::newRow("20000 modifiers")
            << with("\"standing\": [", ("\"standing\": " + million + ", \"x\": [").constData())
            << "\"standing\" has more than 50 entries";
        // Spaces alone are not valid JSON either, so getting the message about size shows that the
        // length is checked before the text is parsed.
        QTest::newRow("10^6 modifiers, past the size a file may have")
            << QByteArray(CharacterJson::MaxBytes + 1, ' ') << "larger than";
        QTest::newRow("invalid UTF-8") << with("Kestrel", "Kes\xff\xfetrel") << "not valid JSON";
        QTest::newRow("no name") << with("\"name\": \"Kestrel\"", "\"name\": \"  \"") << "no name";
    }

    void aHostileFileIsRefusedWithWhy() {
        QFETCH(QByteArray, json);
        QFETCH(QString, why);
        QString problem;
        QStringList changes;
        QVERIFY(!CharacterJson::read(json, problem, &changes));
        QVERIFY2(problem.contains(why), qPrintable(problem));
        // Holds even where something was cleaned before the refusal, as in the row where a mark is
        // taken out of the second "Dodge": a refused character brings no list of changes.
        QCOMPARE(changes, QStringList());
    }

    void aNameInAFileIsCleanedWithALine_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("change");
        QByteArray good = CharacterJson::write(sheet());
        const auto with = [&good](const char* from, const QByteArray& to) {
            QByteArray changed = good;
            return changed.replace(from, to);
        };
        QTest::newRow("a control character in the character's name")
            << with("\"Kestrel\"", "\"Kes\\u0007trel\"") << "Kestrel"
            << "The character: \"name\" had control characters in it; they were taken out.";
        // The character's own name is untouched here; the change must name the pool by its place,
        // counted from 1.
        QTest::newRow("a right-to-left override in a pool's name")
            << with("\"Karma Pool\"", "\"\\u202eKarma Pool\"") << "Kestrel"
            << "Pool 2: \"name\" had marks that turn the direction of text in it; they were "
               "taken out.";
        QTest::newRow("a name of 300 emoji after a letter")
            << with("\"Kestrel\"",
                    "\"K" + QString(QStringLiteral("\U0001F600")).repeated(300).toUtf8() + "\"")
            << "K" + QString(QStringLiteral("\U0001F600")).repeated(99)
            << "The character: \"name\" was longer than 200 characters; it was shortened.";
        // At about 100 KB the file is within the size limit, so the long name is shortened and the
        // file isn't refused.
        QTest::newRow("a name of 10^5 characters")
            << with("\"Kestrel\"", "\"" + QByteArray(100000, 'x') + "\"") << QString(200, u'x')
            << "The character: \"name\" was longer than 200 characters; it was shortened.";
    }

    void aNameInAFileIsCleanedWithALine() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, change);
        QString problem;
        QStringList changes;
        const auto read = CharacterJson::read(json, problem, &changes);
        QVERIFY2(read, qPrintable(problem));
        QCOMPARE(read->name, name);
        // Compares the whole list, so a second line, or a line about another name, fails the row.
        QCOMPARE(changes, QStringList{change});
    }

    // The kind tells the test what to make at the path. One that starts with a slash is itself the
    // path to read, and "none" matches no branch, so nothing is made.
    void anOddFileIsRefusedAtOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
#ifdef Q_OS_UNIX
        QTest::newRow("a pipe") << "pipe"
                                << "It is a pipe, not a file.";
        QTest::newRow("a link to a pipe") << "link to a pipe"
                                          << "It is a pipe, not a file.";
        // This device has no end, so a reader that went on to the end of the file would not come
        // back.
        QTest::newRow("a device") << "/dev/zero"
                                  << "It is a device, not a file.";
        QTest::newRow("a socket") << "socket"
                                  << "It is a socket, not a file.";
#endif
        QTest::newRow("a folder") << "folder"
                                  << "It is a folder, not a file.";
        QTest::newRow("no file") << "none"
                                 << "There is no such file.";
        QTest::newRow("a file past the size a file may have")
            << "large"
            << "The file is larger than 1024 KiB.";
        QTest::newRow("a file growing as it is read") << "growing"
                                                      << "The file changed while it was read.";
    }

    void anOddFileIsRefusedAtOnce() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("odd.json"));
        QFile file(path);
        if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QStringLiteral("large")) {
            // One byte past the limit, the smallest size that must be refused.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(CharacterJson::MaxBytes + 1));
        } else if (kind == QStringLiteral("growing")) {
            // Unbuffered, so that each single byte reaches the file at once and its size moves
            // while a read is under way.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            file.write(CharacterJson::write(sheet()));
            // Spaces after the character leave it a good file, whenever it is read.
            std::atomic<bool> stop = false;
            // Stops at half the limit, so that the file can't be refused for its size instead of
            // for its growth.
            std::unique_ptr<QThread> writer(QThread::create([&file, &stop] {
                while (!stop && file.size() < CharacterJson::MaxBytes / 2) {
                    file.write(" ", 1);
                }
            }));
            writer->start();
            QString problem;
            // A read may fall between two writes and succeed, so it is repeated until one is
            // refused or the writer has no more to add.
            do {
                CharacterJson::readFile(path, problem);
            } while (problem.isEmpty() && !writer->isFinished());
            // The writer uses the file and the flag on this stack. A failed QCOMPARE returns from
            // the function, so the thread has to be stopped and joined before the comparison.
            stop = true;
            writer->wait();
            QCOMPARE(problem, why);
            return;
        }
#ifdef Q_OS_UNIX
        const QByteArray name = QFile::encodeName(path);
        if (kind == QStringLiteral("pipe")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QStringLiteral("link to a pipe")) {
            const QString pipe = dir.filePath(QStringLiteral("pipe"));
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            QVERIFY(QFile::link(pipe, path));
        } else if (kind.startsWith(u'/')) {
            path = kind;
        } else if (kind == QStringLiteral("socket")) {
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The address was zeroed and one byte less than its room is copied, so the path stays
            // terminated.
            std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
            // Binding creates the socket's entry in the folder, and closing the descriptor leaves
            // it there for the read.
            QCOMPARE(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ::close(s);
        }
#endif
        // Reading a pipe would wait for a writer: read on a thread of its own, and should it
        // wait, be the writer that lets it go, so that the test fails instead of hanging.
        QString problem;
        std::optional<Character> read;
        std::atomic<bool> done = false;
        std::unique_ptr<QThread> reader(QThread::create([&] {
            read = CharacterJson::readFile(path, problem);
            done = true;
        }));
        reader->start();
        // The time limit is on this wait and not on the join below, so a blocked reader is noticed
        // while it can still be released.
        const bool atOnce = QTest::qWaitFor([&done] { return done.load(); }, 2000);
#ifdef Q_OS_UNIX
        // Opening the write end lets a reader blocked on a pipe go on, and closing it gives that
        // reader the end of the file. With O_NONBLOCK this open doesn't wait in its turn.
        if (!atOnce) {
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
        }
#endif
        // The reader fills two plain variables on this stack; after the join they can be read here
        // without a race.
        reader->wait();
        QVERIFY2(atOnce, "the file was waited on");
        QVERIFY(!read);
        QCOMPARE(problem, why);
    }

    void charactersAndTheirPoolsAreKeptAcrossRuns() {
        QTemporaryDir dir;
        // The folder "data" doesn't exist yet, so the store has to make it before it can save.
        const QString path = dir.filePath(QStringLiteral("data/characters.sqlite"));
        qint64 id = 0;
        {
            CharacterStore store(path);
            QSignalSpy saved(&store, &CharacterStore::saved);
            // The 7 comes back as the first argument of saved, which tells the caller which save
            // was answered; the second argument is the id given to the new character.
            store.save(sheet(), 7);
            QVERIFY(saved.wait());
            QCOMPARE(saved.first().at(0).toULongLong(), 7u);
            id = saved.first().at(1).toLongLong();
            QVERIFY(id > 0);
            // A pool spent, then refreshed by a new turn, is kept as it was left.
            Character spent = sheet();
            // With the id set, the save changes the stored character. Without it a second one
            // would be added, and the size checked below would be 2.
            spent.id = id;
            spent.pools[0].left = 0;
            spent.pools[1].left = 1;
            spent.newTurn();
            store.save(spent);
            QVERIFY(store.flush());
            QVERIFY(store.problem().isEmpty());
        }
        const QList<Character> kept = loadedFrom(path);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].id, id);
        QCOMPARE(kept[0].pools[0].left, 6); // refreshed every turn
        QCOMPARE(kept[0].pools[1].left, 1); // by hand only
        QCOMPARE(kept[0].tests, sheet().tests);
#ifdef Q_OS_UNIX
        // The player's alone (on Windows, by the profile's own access list).
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
#endif
    }

    // Each change is forced to the disk when it is committed: a character's pools and Karma
    // are the other half of a roll the log has kept.
    void eachChangeReachesTheDisk() {
#ifndef KESTROVANE_SYNCS_COUNTED
        QSKIP("Flushes to the disk are counted on Linux");
#else
        QVERIFY(syncs::counted());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        CharacterStore store(path);
        QSignalSpy saved(&store, &CharacterStore::saved);
        store.save(sheet(), 1);
        QVERIFY(saved.wait());
        Character changed = sheet();
        changed.id = saved.first().at(1).toLongLong();
        // A commit may be flushed to the database or to its write-ahead log, so the two counts are
        // added.
        const auto flushes = [&path] {
            return syncs::of(path) + syncs::of(path + QStringLiteral("-wal"));
        };
        // Counted after the first save, so that the flushes for creating the file are left out.
        const int before = flushes();
        constexpr int Changes = 5;
        for (int i = 0; i < Changes; ++i) {
            changed.pools[0].left = i;
            store.save(changed);
            // Flushing inside the loop ends one change before the next is queued; otherwise
            // several could share a commit and the count would fall below 5.
            QVERIFY(store.flush());
        }
        QVERIFY(store.problem().isEmpty());
        QCOMPARE(flushes() - before, Changes);
#endif
    }

    void aFileThatIsNotTheStoresIsLeftAsItWas() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery(QStringLiteral("CREATE TABLE notes (x)"), db);
        }
        // Qt wants no QSqlDatabase object left on a connection when it is removed, hence the inner
        // scope above.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        const QByteArray before = digestOf(path);
        CharacterStore store(path);
        QSignalSpy state(&store, &CharacterStore::stateChanged);
        store.save(sheet());
        // True here although nothing was kept: flush tells that the queued work is done, and
        // problem() tells whether it worked.
        QVERIFY(store.flush());
        QTRY_VERIFY(store.problem().contains(QStringLiteral("left as it was")));
        QCOMPARE(digestOf(path), before);
    }

    // A program killed in the middle of its changes loses none it had committed.
    void aKillLosesNoCommittedChange() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        // The runs share one file, so each one also opens what the previous kill left behind and
        // adds a character of its own.
        for (int run = 0; run < 5; ++run) {
            QProcess writer;
            writer.start(QStringLiteral(CHARACTER_WRITER), {path, QStringLiteral("100000")});
            int kept = 0;
            // Waits for 20, 30, 40, 50 and then 60 changes, so that the kills fall at different
            // points.
            while (kept < 20 + 10 * run && writer.waitForReadyRead(10000)) {
                while (writer.canReadLine()) {
                    // "kept 37" without its first 5 characters is 37.
                    kept = writer.readLine().trimmed().mid(5).toInt();
                }
            }
            QVERIFY(kept > 0);
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));
            // Lines printed just before the kill may still be in the pipe. They tell of committed
            // changes too, so they raise what the file must hold.
            while (writer.canReadLine()) {
                kept = writer.readLine().trimmed().mid(5).toInt();
            }
            // A change may be committed and the writer killed before it says so. After "kept 37"
            // the stored reaction may therefore be 37 or more, but not less.
            const QList<Character> after = loadedFrom(path);
            QVERIFY(!after.isEmpty());
            // The last of this run's character, as far as it got.
            QVERIFY2(
                after.constLast().reaction >= kept % 1001,
                qPrintable(QStringLiteral("%1 < %2").arg(after.constLast().reaction).arg(kept)));
        }
    }

    // A full disk is told and the change tried again with the next; another program's lock
    // is waited out off the caller's thread.
    void aFullDiskAndALockHeldElsewhere() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        CharacterStore store(path);
        QSignalSpy saved(&store, &CharacterStore::saved);
        store.save(sheet(), 1);
        QVERIFY(saved.wait());
        Character c = sheet();
        c.id = saved.first().at(1).toLongLong();
#ifdef Q_OS_UNIX
        // A file size limit makes the disk as good as full.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // By default this signal ends the process when a write goes past the limit. Ignored, it
        // lets the write fail with an error that the store can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = before;
        // The limit applies to each file by itself; with the two sizes added, neither can grow
        // beyond what both take now.
        full.rlim_cur = static_cast<rlim_t>(QFileInfo(path).size() +
                                            QFileInfo(path + QStringLiteral("-wal")).size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
        // The long name, test and 50 reasons add over 10000 characters, so the change needs room
        // that the limit doesn't give.
        c.name = QString(200, u'x');
        c.tests.append(NamedTest{QString(200, u'y'), 1, 4,
                                 QList<Modifier>(50, {QString(200, u'z'), 1, true})});
        store.save(c);
        QVERIFY(store.flush());
        // The limit holds for the whole process, so it is lifted before the checks, and the save
        // further down can succeed.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        QTRY_VERIFY2(
            store.problem().startsWith(QStringLiteral("Characters are not being kept: the disk")),
            qPrintable(store.problem()));
#endif
        QProcess holder;
        holder.start(QStringLiteral(ROLLLOG_WRITER),
                     {path, QStringLiteral("hold"), QStringLiteral("1000")});
        // The holder's first output is awaited, so that the save below doesn't get in before it.
        QVERIFY(holder.waitForReadyRead(10000));
        QElapsedTimer asking;
        asking.start();
        store.save(c);
        // Measures save alone: it may queue the change, but not wait for the lock.
        QVERIFY(asking.elapsed() < 50);
        QVERIFY(holder.waitForFinished(10000));
        QVERIFY(store.flush());
        QTRY_VERIFY(store.problem().isEmpty());
        QCOMPARE(loadedFrom(path).constFirst().name, c.name);
    }

    void aDamagedFileIsSetAside() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("characters.sqlite"));
        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // A database file begins with a fixed SQLite header, which this lacks, so it is taken as
        // damaged and not as another program's database.
        garbage.write(QByteArray(4096, 'x'));
        garbage.close();
        {
            CharacterStore store(path);
            store.save(sheet());
            QVERIFY(store.flush());
            QTRY_VERIFY(store.notice().contains(QStringLiteral("set aside")));
        }
        // The character went into a new file at the same path; the first store is gone by now, so
        // this is read from the disk.
        QCOMPARE(loadedFrom(path).size(), 1);
    }
};

// Gives the tests an event loop for the store's signals without needing a display.
QTEST_GUILESS_MAIN(CharacterStoreTest)
#include "CharacterStoreTest.moc"
