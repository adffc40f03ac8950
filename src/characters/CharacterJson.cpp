/*
 * Writes a character as indented JSON and builds one again from such JSON, given as bytes or as a
 * path. A path is first read whole from a regular file of bounded size; the bytes are then parsed,
 * searched for repeated keys, checked for format and version, and at last read field by field
 * against characterlimits. These steps share one problem text, cleared at the start: the first
 * failure fills it, and no character is returned. Cleaned names are gathered apart and reach the
 * caller only when the whole sheet was accepted.
 */
#include "CharacterJson.h"

#include "CharacterNames.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString Format = QStringLiteral("kestrovane-character");
constexpr int Version = 1;

// A pool's kind in the file; a pool of a file without it is known by its old English name.
const QString CombatKind = QStringLiteral("combat");
const QString KarmaKind = QStringLiteral("karma");

QString kindJson(Pool::Kind kind) {
    switch (kind) {
    case Pool::Kind::Combat:
        return CombatKind;
    case Pool::Kind::Karma:
        return KarmaKind;
    // Leaves the switch for the return below it, so a value outside the enumeration would be
    // written as "other" too.
    case Pool::Kind::Other:
        break;
    }
    return QStringLiteral("other");
}

QJsonArray modifiersJson(const QList<Modifier>& modifiers) {
    QJsonArray array;
    for (const Modifier& m : modifiers) {
        array.append(QJsonObject{{"reason", m.reason}, {"value", m.value}, {"on", m.on}});
    }
    return array;
}

// Counts from 1 for the player: index 0 is shown as "Test 1". The reader and repeatedKey both name
// places through these helpers, so one place has the same name in either's lines.
QString testAt(qsizetype i) {
    return CharacterJson::tr("Test %1").arg(i + 1);
}
QString poolAt(qsizetype i) {
    return CharacterJson::tr("Pool %1").arg(i + 1);
}
// Puts the modifier behind the place that holds it: index 1 under testAt(2) gives "Test 3,
// modifier 2".
QString modifierAt(const QString& where, qsizetype i) {
    return CharacterJson::tr("%1, modifier %2").arg(where).arg(i + 1);
}

// Reads one field after another, and keeps the first thing wrong.
class Reader {
public:
    // The problem is held by reference, so it must outlive the reader, and it must be empty at the
    // start: failed() looks at nothing but that text. With changes null, cleaned names are
    // accepted without being told.
    Reader(QString& problem, QStringList* changes)
        : m_problem(problem)
        , m_changes(changes) {}

    bool failed() const { return !m_problem.isEmpty(); }

    // Cleaned as a typed name is; what was changed is told.
    QString name(const QJsonObject& object, const char* key, const QString& where) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isString()) {
            fail(
                CharacterJson::tr("%1: \"%2\" must be a text.").arg(where, QLatin1StringView(key)));
            return {};
        }
        QString why;
        const auto cleaned = characternames::clean(
            value.toString(), why,
            CharacterJson::tr("%1: \"%2\"").arg(where, QLatin1StringView(key)));
        if (!cleaned) {
            fail(why);
            return {};
        }
        if (m_changes && !cleaned->change.isEmpty()) {
            m_changes->append(cleaned->change);
        }
        return cleaned->name;
    }

    int number(const QJsonObject& object, const char* key, int low, int high,
               const QString& where) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        const double n = value.toDouble();
        if (!value.isDouble() || std::floor(n) != n || n < low || n > high) {
            fail(CharacterJson::tr("%1: \"%2\" must be a whole number from %3 to %4.")
                     .arg(where, QLatin1StringView(key))
                     .arg(low)
                     .arg(high));
            // A value within the range, so the caller can go on to its next look at failed(). A
            // pool whose size was refused gets size 0 this way, which is then the upper bound for
            // its "left".
            return low;
        }
        return static_cast<int>(n);
    }

    bool flag(const QJsonObject& object, const char* key, const QString& where) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isBool()) {
            fail(CharacterJson::tr("%1: \"%2\" must be true or false.")
                     .arg(where, QLatin1StringView(key)));
        }
        return value.toBool();
    }

    // A list that is too long is refused whole, not cut. The empty array returned on failure gives
    // the callers' loops nothing to do, so the failure is found at their next check.
    QJsonArray list(const QJsonObject& object, const char* key, int most, const QString& where) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isArray()) {
            fail(
                CharacterJson::tr("%1: \"%2\" must be a list.").arg(where, QLatin1StringView(key)));
            return {};
        }
        const QJsonArray array = value.toArray();
        if (array.size() > most) {
            fail(CharacterJson::tr("%1: \"%2\" has more than %3 entries.")
                     .arg(where, QLatin1StringView(key))
                     .arg(most));
            return {};
        }
        return array;
    }

    QJsonObject object(const QJsonValue& value, const QString& where) {
        if (!value.isObject()) {
            fail(CharacterJson::tr("%1 must be an object.").arg(where));
        }
        // For anything but an object this is an empty one. The fields read from it then fail as
        // well, but fail() has already kept the line about the object itself.
        return value.toObject();
    }

    QList<Modifier> modifiers(const QJsonObject& object, const char* key, const QString& where) {
        QList<Modifier> modifiers;
        const QJsonArray array = list(object, key, characterlimits::Modifiers, where);
        for (qsizetype i = 0; i < array.size() && !failed(); ++i) {
            const QString at = modifierAt(where, i);
            const QJsonObject m = this->object(array[i], at);
            // The braces fix the order of evaluation from left to right: reason, then value, then
            // on. When several are wrong, the first in that order is the one told. The entry is
            // appended even then, but the loop stops and read() discards the character.
            modifiers.append({name(m, "reason", at),
                              number(m, "value", -characterlimits::ModifierValue,
                                     characterlimits::ModifierValue, at),
                              flag(m, "on", at)});
        }
        return modifiers;
    }

private:
    // Later problems may only follow from the first, as missing keys follow from an entry that is
    // no object, so they are dropped.
    void fail(const QString& problem) {
        if (m_problem.isEmpty()) {
            m_problem = problem;
        }
    }

    QString& m_problem;
    QStringList* m_changes;
};

// A key as a line may show it: whatever a file holds, short and without control characters.
QString shownKey(const QString& key) {
    QString shown;
    // Cut at 40 UTF-16 units, then turned into code points, so that a surrogate pair within the
    // cut is judged and shown as one character.
    const QList<uint> points = key.left(40).toUcs4();
    for (const char32_t c : points) {
        if (QChar::isPrint(c) && !QChar::isSpace(c)) {
            shown += QString::fromUcs4(&c, 1);
        } else {
            shown += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0'));
        }
    }
    return key.size() > 40 ? shown + u'\u2026' : shown;
}

// A JSON string's text, escapes read; p and end bound what is between its quotes.
QString unescaped(const char* p, const char* end) {
    QString text;
    // Start of the run not yet copied. For a\tb the run "a" is copied at the backslash, the tab is
    // added, plain moves to "b", and the return adds that last run.
    const char* plain = p;
    while (p < end) {
        if (*p != '\\') {
            ++p;
            continue;
        }
        text += QString::fromUtf8(plain, p - plain);
        // In JSON that has parsed, a backslash is followed by its escape character, so this still
        // lies before end.
        const char e = p[1];
        p += 2;
        if (e == 'u' && end - p >= 4) {
            text += QChar(QByteArray(p, 4).toUShort(nullptr, 16));
            p += 4;
        } else {
            // A quote, a backslash and a slash stand for themselves and fall through to e.
            text += QLatin1Char(e == 'b'   ? '\b'
                                : e == 'f' ? '\f'
                                : e == 'n' ? '\n'
                                : e == 'r' ? '\r'
                                : e == 't' ? '\t'
                                           : e);
        }
        plain = p;
    }
    return text + QString::fromUtf8(plain, end - plain);
}

// QJsonDocument keeps the last of two equal keys of an object and drops the other without a
// word; which of them the file meant cannot be known, so such a file is refused. Run on text
// QJsonDocument has read whole, so it need not check the text again: one pass, and the keys of
// each object still open.
QString repeatedKey(const QByteArray& json) {
    struct Open {
        // True for an object, false for an array; the bracket that opened the level decides it.
        bool object;
        // Offset of the opening bracket in the text, counted from 0.
        qsizetype start;
        // An object's keys, the last of them the one its current value is under.
        QSet<QString> keys;
        QString key;
        // True from the opening brace or a comma until the key is read. Strings met while it is
        // false are values and are not compared.
        bool keyNext = true;
        // An array's values before the current one.
        qsizetype index = 0;
    };
    QList<Open> open;
    // The object where the key is twice, in the words of the reader's lines.
    const auto where = [&open] {
        // Whether level i is an object whose current value, under that key, is the array at level
        // i + 1. That level must be open, so the callers compare the depth first.
        const auto under = [&open](qsizetype i, QLatin1StringView key) {
            return open[i].object && open[i].key == key && !open[i + 1].object;
        };
        const qsizetype depth = open.size();
        if (depth == 1) {
            return CharacterJson::tr("The character");
        }
        // Three levels are the character, its list and the entry. In
        // {"tests":[{"dice":1},{"dice":2,"dice":3}]} the comma between the entries has raised
        // open[1].index to 1, so the line says "Test 2".
        if (depth == 3 && under(0, QLatin1StringView("tests"))) {
            return testAt(open[1].index);
        }
        if (depth == 3 && under(0, QLatin1StringView("pools"))) {
            return poolAt(open[1].index);
        }
        if (depth == 3 && under(0, QLatin1StringView("standing"))) {
            return modifierAt(CharacterJson::tr("The character"), open[1].index);
        }
        // Two levels more: open[2] is the test, open[3] its list of modifiers and open[4] the
        // modifier with the repeated key.
        if (depth == 5 && under(0, QLatin1StringView("tests")) &&
            under(2, QLatin1StringView("modifiers"))) {
            return modifierAt(testAt(open[1].index), open[3].index);
        }
        // Objects under keys the reader does not know are searched as well; they have no name to
        // show, so the offset of their opening brace tells them apart.
        return CharacterJson::tr("The object at byte %1").arg(open.constLast().start);
    };
    const char* const begin = json.constData();
    const char* const end = begin + json.size();
    for (const char* p = begin; p < end; ++p) {
        switch (*p) {
        case '{':
        case '[':
            open.append({*p == '{', p - begin, {}, {}});
            break;
        case '}':
        case ']':
            // Brackets balance in text that has parsed, so there is a level to remove. The
            // enclosing level continues with its own keys and index as they were.
            open.removeLast();
            break;
        case ',':
            // A comma outside a string stands inside an object or an array, so open is not empty
            // here. In an object a key comes next; in an array the next value begins.
            if (open.constLast().object) {
                open.last().keyNext = true;
            } else {
                ++open.last().index;
            }
            break;
        case '"': {
            // Finds the closing quote. An escape is stepped over as two bytes, so the quote in \"
            // does not end the string.
            const char* close = p + 1;
            while (close < end && *close != '"') {
                close += *close == '\\' ? 2 : 1;
            }
            // A document may be a bare string with no level open, which is why open is tested
            // first.
            if (!open.isEmpty() && open.constLast().object && open.constLast().keyNext) {
                Open& object = open.last();
                object.key = unescaped(p + 1, std::min(close, end));
                object.keyNext = false;
                if (object.keys.contains(object.key)) {
                    return CharacterJson::tr("%1 has \"%2\" twice.")
                        .arg(where(), shownKey(object.key));
                }
                object.keys.insert(object.key);
            }
            // Jumps over the whole string, so brackets and commas inside it do not reach the cases
            // above; the loop's own step then passes the closing quote.
            p = close;
            break;
        }
        default:
            break;
        }
    }
    return {};
}

#ifdef Q_OS_UNIX
QString notAFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return CharacterJson::tr("It is a folder, not a file.");
    }
    if (S_ISFIFO(mode)) {
        return CharacterJson::tr("It is a pipe, not a file.");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return CharacterJson::tr("It is a device, not a file.");
    }
    if (S_ISSOCK(mode)) {
        return CharacterJson::tr("It is a socket, not a file.");
    }
    return CharacterJson::tr("It is not a regular file.");
}

QString cannotRead(int error) {
    switch (error) {
    case ENOENT:
    // Something before the last part of the path is not a folder, so the path leads to no file
    // either.
    case ENOTDIR:
        return CharacterJson::tr("There is no such file.");
    case EACCES:
    case EPERM:
        return CharacterJson::tr("You may not read it.");
    default:
        return CharacterJson::tr("It could not be read: %1.").arg(qt_error_string(error));
    }
}
#endif

QString larger() {
    return CharacterJson::tr("The file is larger than %1 KiB.").arg(CharacterJson::MaxBytes / 1024);
}

QString changed() {
    return CharacterJson::tr("The file changed while it was read.");
}

// The whole of a regular file, read once.
bool readRegular(const QString& path, QByteArray& bytes, QString& problem) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a pipe waits for a writer, and a device may act.
    struct stat seen {};
    // stat follows links, so a link to a regular file is accepted and a link to a folder is
    // refused as a folder.
    if (::stat(name.constData(), &seen) != 0) {
        problem = cannotRead(errno);
        return false;
    }
    if (!S_ISREG(seen.st_mode)) {
        problem = notAFile(seen.st_mode);
        return false;
    }
    // Without waiting, and looked at again once open, in case it was swapped for a pipe since.
    int fd = -1;
    // A signal may interrupt open before it is done; that is no failure of the file, so it is
    // tried again.
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        problem = cannotRead(errno);
        return false;
    }
    // Set only once fd is valid; from here every return closes it.
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        problem = cannotRead(errno);
        return false;
    }
    if (!S_ISREG(opened.st_mode)) {
        problem = notAFile(opened.st_mode);
        return false;
    }
    // The size is taken from the open descriptor, not from the earlier look by path, and is
    // checked before memory is reserved for it.
    if (opened.st_size > CharacterJson::MaxBytes) {
        problem = larger();
        return false;
    }
    // One byte more than it has, to see it grow.
    bytes.resize(static_cast<qsizetype>(opened.st_size) + 1);
    qsizetype got = 0;
    // read may give less than was asked, so it is repeated until the buffer is full or the file
    // ends. A file of 100 bytes gets a buffer of 101: unchanged, it yields 100 and then 0; a full
    // buffer means it has grown.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            problem = cannotRead(errno);
            return false;
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    bytes.truncate(got);
    struct stat after {};
    // The count shows a file that grew or shrank during the read. The second fstat also catches a
    // rewrite of equal length, by its modification time, so that a mixture of old and new bytes is
    // not parsed.
    if (got != opened.st_size || ::fstat(fd, &after) != 0 || after.st_size != opened.st_size ||
        after.st_mtim.tv_sec != opened.st_mtim.tv_sec ||
        after.st_mtim.tv_nsec != opened.st_mtim.tv_nsec) {
        problem = changed();
        return false;
    }
    return true;
#else
    const QFileInfo info(path);
    if (info.isDir()) {
        problem = CharacterJson::tr("It is a folder, not a file.");
        return false;
    }
    if (!info.exists()) {
        problem = CharacterJson::tr("There is no such file.");
        return false;
    }
    if (!info.isFile()) {
        problem = CharacterJson::tr("It is not a regular file.");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = CharacterJson::tr("It could not be read: %1.").arg(file.errorString());
        return false;
    }
    const qint64 size = file.size();
    if (size > CharacterJson::MaxBytes) {
        problem = larger();
        return false;
    }
    // Asks for one byte past the size, as above: more or fewer bytes than the size mean that the
    // file changed or could not be read whole.
    bytes = file.read(size + 1);
    if (bytes.size() != size) {
        problem = changed();
        return false;
    }
    return true;
#endif
}

} // namespace

QByteArray CharacterJson::write(const Character& c) {
    QJsonArray tests;
    for (const NamedTest& t : c.tests) {
        tests.append(QJsonObject{{"name", t.name},
                                 {"dice", t.dice},
                                 {"baseTarget", t.baseTarget},
                                 {"modifiers", modifiersJson(t.modifiers)}});
    }
    QJsonArray pools;
    for (const Pool& p : c.pools) {
        pools.append(QJsonObject{{"name", p.name},
                                 {"size", p.size},
                                 {"left", p.left},
                                 {"perTurn", p.perTurn},
                                 {"kind", kindJson(p.kind)}});
    }
    // The id is left out, so a character read back has id 0, as one not yet kept. QJsonObject
    // sorts its keys, so the order here is not the order in the file.
    const QJsonObject sheet{{"format", Format},
                            {"version", Version},
                            {"name", c.name},
                            {"reaction", c.reaction},
                            {"initiativeDice", c.initiativeDice},
                            {"standing", modifiersJson(c.standing)},
                            {"tests", tests},
                            {"pools", pools}};
    QJsonObject kept = sheet;
    // The key is written only when there are ids; read() accepts a sheet without it.
    if (!c.spent.isEmpty()) {
        kept.insert(QStringLiteral("spent"), QJsonArray::fromStringList(c.spent));
    }
    return QJsonDocument(kept).toJson(QJsonDocument::Indented);
}

std::optional<Character> CharacterJson::read(const QByteArray& json, QString& problem,
                                             QStringList* changes) {
    problem.clear();
    // Checked here as well as in readRegular, because the bytes may come from a caller that did
    // not go through readFile.
    if (json.size() > MaxBytes) {
        problem = larger();
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        problem = tr("The file is not valid JSON at byte %1: %2.")
                      .arg(error.offset)
                      .arg(error.errorString());
        return std::nullopt;
    }
    // Needs the parse above to have succeeded, since repeatedKey relies on balanced brackets and
    // closed strings. Without a repeat it returns an empty text, which leaves problem as the
    // reader needs it.
    if (problem = repeatedKey(json); !problem.isEmpty()) {
        return std::nullopt;
    }
    QStringList cleaned;
    Reader read(problem, &cleaned);
    const QString sheetName = tr("The character");
    // An array at the top is passed on as a null value, so object() refuses it; document.object()
    // alone would give an empty object and hide the mistake.
    const QJsonObject sheet =
        read.object(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), sheetName);
    if (read.failed()) {
        return std::nullopt;
    }
    // Asked before the version, so that JSON of another kind is told as such and not as a damaged
    // or newer character.
    if (sheet.value(QStringLiteral("format")).toString() != Format) {
        problem = tr("The file is not a Kestrovane character.");
        return std::nullopt;
    }
    // Only a whole number past ours is a newer program's; anything else is a damaged file.
    const QJsonValue version = sheet.value(QStringLiteral("version"));
    if (!version.isDouble() || std::floor(version.toDouble()) != version.toDouble()) {
        problem = tr("%1: \"version\" must be a whole number.").arg(sheetName);
        return std::nullopt;
    }
    if (version.toDouble() > Version) {
        problem = tr("The file was written by a newer version of this program.");
        return std::nullopt;
    }
    // Whole numbers up to Version are all that get this far, so what can still fail is one below
    // 1, such as 0.
    if (read.number(sheet, "version", 1, Version, sheetName); read.failed()) {
        return std::nullopt;
    }
    // A blank name gets a line of its own. A name that is missing or not a text passes by here and
    // is refused by read.name below.
    if (const QJsonValue name = sheet.value(QStringLiteral("name"));
        name.isString() && name.toString().trimmed().isEmpty()) {
        problem = tr("The character has no name.");
        return std::nullopt;
    }
    Character c;
    c.name = read.name(sheet, "name", sheetName);
    c.reaction = read.number(sheet, "reaction", 0, characterlimits::Reaction, sheetName);
    c.initiativeDice =
        read.number(sheet, "initiativeDice", 0, characterlimits::InitiativeDice, sheetName);
    c.standing = read.modifiers(sheet, "standing", sheetName);
    const QJsonArray tests = read.list(sheet, "tests", characterlimits::Tests, sheetName);
    for (qsizetype i = 0; i < tests.size() && !read.failed(); ++i) {
        const QString at = testAt(i);
        const QJsonObject t = read.object(tests[i], at);
        NamedTest test;
        test.name = read.name(t, "name", at);
        test.dice = read.number(t, "dice", 0, characterlimits::Dice, at);
        test.baseTarget = read.number(t, "baseTarget", 2, characterlimits::Target, at);
        test.modifiers = read.modifiers(t, "modifiers", at);
        // Must come before the comparison: that branch assigns problem directly and would replace
        // the first thing wrong.
        if (read.failed()) {
            break;
        }
        // Tests are told apart by name alone, on the sheet and in the log.
        if (std::any_of(c.tests.cbegin(), c.tests.cend(),
                        [&test](const NamedTest& t) { return t.name == test.name; })) {
            problem = tr("%1: the character has a test named \"%2\" already.").arg(at, test.name);
            return std::nullopt;
        }
        c.tests.append(test);
    }
    const QJsonArray pools = read.list(sheet, "pools", characterlimits::Pools, sheetName);
    for (qsizetype i = 0; i < pools.size() && !read.failed(); ++i) {
        const QString at = poolAt(i);
        const QJsonObject p = read.object(pools[i], at);
        Pool pool;
        pool.name = read.name(p, "name", at);
        pool.size = read.number(p, "size", 0, characterlimits::PoolSize, at);
        // The size just read is the upper bound, so size must be read first: a pool of size 6 with
        // 7 left is refused.
        pool.left = read.number(p, "left", 0, pool.size, at);
        pool.perTurn = read.flag(p, "perTurn", at);
        if (read.failed()) {
            break;
        }
        // A pool is found by its name (Character::pool).
        if (c.pool(pool.name)) {
            problem = tr("%1: the character has a pool named \"%2\" already.").arg(at, pool.name);
            return std::nullopt;
        }
        const QJsonValue kind = p.value(QStringLiteral("kind"));
        if (kind.isUndefined()) {
            pool.kind = pool.name == QStringLiteral("Karma Pool")    ? Pool::Kind::Karma
                        : pool.name == QStringLiteral("Combat Pool") ? Pool::Kind::Combat
                                                                     : Pool::Kind::Other;
        } else if (kind == KarmaKind || kind == CombatKind || kind == QStringLiteral("other")) {
            pool.kind = kind == KarmaKind    ? Pool::Kind::Karma
                        : kind == CombatKind ? Pool::Kind::Combat
                                             : Pool::Kind::Other;
        } else {
            problem = tr("%1: \"kind\" must be \"combat\", \"karma\" or \"other\".").arg(at);
            return std::nullopt;
        }
        // The pool is not yet in the list, so it cannot find itself. At most one Combat and one
        // Karma pool are accepted, because Character::pool(kind) returns the first it meets; pools
        // of kind Other may be many.
        if (pool.kind != Pool::Kind::Other && c.pool(pool.kind)) {
            problem = tr("%1: the character has a pool of this kind already.").arg(at);
            return std::nullopt;
        }
        c.pools.append(pool);
    }
    if (read.failed()) {
        return std::nullopt;
    }
    // The spends taken from the pools, by their ids; a sheet without them has taken none.
    if (sheet.contains(QStringLiteral("spent"))) {
        const QJsonArray spent = read.list(sheet, "spent", characterlimits::SpendsKept, sheetName);
        for (const QJsonValue& id : spent) {
            if (!id.isString() || id.toString().size() > 64) {
                problem = tr("%1: \"spent\" must be a list of ids.").arg(sheetName);
                return std::nullopt;
            }
            c.spent.append(id.toString());
        }
        // A list that was refused comes back empty, so the loop above did nothing and the refusal
        // is seen here.
        if (read.failed()) {
            return std::nullopt;
        }
    }
    if (changes) {
        // Added behind whatever lines the caller's list already holds.
        changes->append(cleaned);
    }
    return c;
}

std::optional<Character> CharacterJson::readFile(const QString& path, QString& problem,
                                                 QStringList* changes) {
    // Cleared before the file is touched, since readRegular writes to it only on failure.
    problem.clear();
    QByteArray bytes;
    if (!readRegular(path, bytes, problem)) {
        return std::nullopt;
    }
    return read(bytes, problem, changes);
}
