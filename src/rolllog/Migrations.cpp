/*
 * Creates a log's press table or rewrites an older one step by step until it has the current
 * shape. run does this inside a single transaction: it reads the file's version, applies the steps
 * that version still lacks, then stamps the new version and commits. Rows of version 1 go through
 * readBack, which turns window titles and test names into keys and reads numbers out of the entry
 * texts, while the outcome is worked out afresh from the stored dice. A row that does not fit is
 * kept with its old texts in shown_entries and shown_result. The steps build on each other, so
 * their order matters.
 */
#include "Migrations.h"

#include "DiceBlob.h"
#include "LogFile.h"
#include "PressFacts.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace migrations {

namespace {

// The table as a new file gets it, at version 0. Older files reach the same columns through the
// ALTER statements below, so a column added here needs a step there too. shown_entries and
// shown_result may be NULL, and are so in a row whose facts could be read back.
const char* const PressTable = "CREATE TABLE press ("
                               " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                               " at TEXT NOT NULL,"
                               " window TEXT NOT NULL,"
                               " test TEXT NOT NULL,"
                               " entries TEXT NOT NULL,"
                               " outcome TEXT NOT NULL,"
                               " all_ones INTEGER NOT NULL,"
                               " reroll_of INTEGER,"
                               " reroll INTEGER NOT NULL DEFAULT 0,"
                               " labels TEXT NOT NULL,"
                               " dice BLOB NOT NULL,"
                               " shown_entries TEXT,"
                               " shown_result TEXT,"
                               " post_txn TEXT,"
                               " post_to TEXT,"
                               " posted_to TEXT)";

// Each press to be posted to the table's destinations carries its posts in its own row, so
// that they are written in its transaction at no cost of a page beside it: post_to holds the
// destinations still waiting and posted_to those delivered, each " a b " (ids between spaces),
// and post_txn names the press's posts to the receiving services, so that a post sent again is
// known there as the same one.
const char* const PostColumns[] = {"ALTER TABLE press ADD COLUMN post_txn TEXT",
                                   "ALTER TABLE press ADD COLUMN post_to TEXT",
                                   "ALTER TABLE press ADD COLUMN posted_to TEXT"};

// The first version's window titles and test names in each language it spoke.
const QStringList BasicTitles{QStringLiteral("Basic Shadowrun Rolls"),
                              QStringLiteral("Einfache Shadowrun-Würfe"),
                              QStringLiteral("Jets basiques Shadowrun")};
const QStringList NormalTitles{QStringLiteral("Normal Dice Rolls"), QStringLiteral("Normale Würfe"),
                               QStringLiteral("Jets normaux")};
const QStringList SpecialTitles{QStringLiteral("Special Shadowrun Rolls"),
                                QStringLiteral("Spezielle Shadowrun-Würfe"),
                                QStringLiteral("Jets spéciaux Shadowrun")};
// Each key with the spellings it was shown under. The match is exact, so a spelling that differs
// by a single character counts as unknown and its row is kept as shown.
const std::vector<std::pair<QStringList, const char*>> TestNames{
    {{QStringLiteral("Opposed Test"), QStringLiteral("Vergl. Probe"),
      QStringLiteral("Test opposé")},
     presskeys::Opposed},
    {{QStringLiteral("Success Contest"), QStringLiteral("Wettstreit"),
      QStringLiteral("Duel de succès")},
     presskeys::Contest},
    {{QStringLiteral("Open Test"), QStringLiteral("Offene Probe"), QStringLiteral("Test ouvert")},
     presskeys::Open},
    {{QStringLiteral("Success Test"), QStringLiteral("Erfolgsprobe"),
      QStringLiteral("Test de réussite")},
     presskeys::Success},
    {{QStringLiteral("Initiative")}, presskeys::Initiative},
};

// Gives a null string for a title in none of the lists; readBack takes that as a sign to keep the
// row as it was shown.
QString windowKey(const QString& title) {
    if (BasicTitles.contains(title)) {
        return QLatin1StringView(presskeys::Basic);
    }
    if (NormalTitles.contains(title)) {
        return QLatin1StringView(presskeys::Normal);
    }
    if (SpecialTitles.contains(title)) {
        return QLatin1StringView(presskeys::Special);
    }
    return {};
}

// A null string is an ordinary answer here: a basic or normal press can be read back without a
// test, and only a special one needs its key.
QString testKey(const QString& name) {
    for (const auto& [names, key] : TestNames) {
        if (names.contains(name)) {
            return QLatin1StringView(key);
        }
    }
    return {};
}

// The entries' numbers, in order: those after a colon ("Attribute 1: 4"), or every whole
// number where there is no colon ("Dice 4, target 5").
std::vector<qint64> numbersIn(const QString& text) {
    // Takes the number after the colon and so passes over the one in the label: "Attribute 1: 4"
    // gives 4, not 1 and 4.
    static const QRegularExpression afterColon(QStringLiteral(":\\s*([-+]?\\d+)"));
    static const QRegularExpression number(QStringLiteral("([-+]?\\d+)"));
    std::vector<qint64> numbers;
    // One colon anywhere chooses the first pattern for the whole text. "Dice 4, target 5" has
    // none, so both of its numbers are taken, as 4 and 5.
    for (const auto& match : (text.contains(u':') ? afterColon : number).globalMatch(text)) {
        bool ok = false;
        const qint64 n = match.captured(1).toLongLong(&ok);
        // One past a qint64 is no entry: kept out of range, so that the row is kept as shown.
        numbers.push_back(ok ? n : std::numeric_limits<qint64>::max());
    }
    return numbers;
}

QString json(const QJsonObject& facts) {
    return QString::fromUtf8(QJsonDocument(facts).toJson(QJsonDocument::Compact));
}

// The facts of a row whose window and test are known; false when its texts do not fit them.
bool readFacts(const QString& window, const QString& test, const OldRow& row,
               const std::vector<LoggedDice>& groups, ReadBack& back) {
    // Everything below works the outcome out from the dice, and groups[0] is read without another
    // check, so a row without a dice list ends here.
    if (groups.empty()) {
        return false;
    }
    if (window == QLatin1StringView(presskeys::Normal)) {
        // A normal roll's entries read like "d6: 3, d10: 2". Each match becomes a fact, "d6": 3
        // and "d10": 2, under the names pressfacts::normalLabel makes.
        static const QRegularExpression kind(QStringLiteral("d(\\d+): *([-+]?\\d+)"));
        QJsonObject entries;
        QString rest = row.entries;
        for (const auto& match : kind.globalMatch(row.entries)) {
            entries.insert(u'd' + match.captured(1), match.captured(2).toInt());
        }
        // With the kinds taken out, "d6: 3, d10: 2" leaves a comma and a space, which the next
        // step removes, so rerollMaximum is false. Any word that remains makes it true, in
        // whatever language it was written.
        rest.remove(kind);
        // Anything but the separators left is the note that maximums were rolled again.
        rest.remove(QRegularExpression(QStringLiteral("[,;\\s]")));
        entries.insert(QStringLiteral("rerollMaximum"), !rest.isEmpty());
        QJsonObject outcome;
        dice::DieResult highest = 0;
        std::int64_t total = 0;
        for (const LoggedDice& group : groups) {
            // Each dice list must belong to a kind named in the entries; a list without one means
            // that texts and dice do not agree, and the whole row is kept as shown.
            if (!entries.contains(group.label)) {
                return false;
            }
            // Only the total and the highest die are used here, so the target of 0 has no bearing
            // on the facts. Lists of 2, 5 for d6 and 7 for d10 give d6.total 7, d6.highest 5,
            // total 14 and highest 7.
            const dice::Tally tally = dice::BatchTally(group.dice, 0);
            outcome.insert(group.label + QStringLiteral(".total"),
                           static_cast<double>(tally.total));
            outcome.insert(group.label + QStringLiteral(".highest"),
                           static_cast<double>(tally.highest));
            highest = std::max(highest, tally.highest);
            total += tally.total;
        }
        outcome.insert(QStringLiteral("total"), static_cast<double>(total));
        outcome.insert(QStringLiteral("highest"), static_cast<double>(highest));
        back.entries = json(entries);
        back.outcome = json(outcome);
        return true;
    }
    const std::vector<qint64> numbers = numbersIn(row.entries);
    const auto fits = [](qint64 n) { return n >= -32768 && n <= 32767; };
    if (!std::all_of(numbers.begin(), numbers.end(), fits)) {
        return false;
    }
    if (window == QLatin1StringView(presskeys::Basic)) {
        // The count of dice and then the target, in the order they were shown. With more or fewer
        // numbers there is no telling which is which.
        if (numbers.size() != 2) {
            return false;
        }
        const auto target = static_cast<dice::Number>(numbers[1]);
        back.entries =
            json(pressfacts::basicEntries(static_cast<dice::Number>(numbers[0]), target));
        back.outcome =
            json(pressfacts::successOutcome(dice::BatchTally(groups[0].dice, target).successes));
        return true;
    }
    // Only special presses come this far. The number of entries must be the test's own, which also
    // keeps the copy below within the values that the test uses.
    const auto kind = pressfacts::testOfKey(test);
    if (!kind || numbers.size() != dice::TestEntryCount(*kind)) {
        return false;
    }
    dice::TestEntries entries{.test = *kind};
    std::transform(numbers.begin(), numbers.end(), entries.values.begin(),
                   [](qint64 n) { return static_cast<dice::Number>(n); });
    // These two tests need exactly two dice lists, one for each character, and groups[1] is read
    // only for them. A single list for an opposed test, or two for an open one, fails the row.
    const bool twoSided = *kind == dice::TestKind::Opposed || *kind == dice::TestKind::Contest;
    if (twoSided != (groups.size() == 2)) {
        return false;
    }
    // The findings come from the dice and not from the shown result, whose wording depends on the
    // language.
    const dice::TestFindings found =
        dice::FindingsOf(entries, groups[0].dice,
                         twoSided ? std::span<const dice::DieResult>(groups[1].dice)
                                  : std::span<const dice::DieResult>());
    back.entries = json(pressfacts::testEntries(entries));
    back.outcome = json(pressfacts::testOutcome(*kind, found));
    if (twoSided) {
        // The old labels were words of a language as well; these are the names that stand for the
        // two characters in any language.
        back.labels = pressfacts::characterLabel(1) + u'\n' + pressfacts::characterLabel(2);
    }
    return true;
}

// Adds the columns that version 1 lacked and then rewrites each row through readBack. It neither
// commits nor rolls back: on failure it sets error and leaves the transaction to run.
bool fromVersion1(QSqlDatabase& db, QSqlError& error) {
    QSqlQuery q(db);
    for (const char* statement : {"ALTER TABLE press RENAME COLUMN result TO outcome",
                                  "ALTER TABLE press ADD COLUMN shown_entries TEXT",
                                  "ALTER TABLE press ADD COLUMN shown_result TEXT"}) {
        if (!q.exec(QLatin1StringView(statement))) {
            error = q.lastError();
            return false;
        }
    }
    // Reading and writing use separate queries, as the SELECT stays open while the rows are
    // updated. Each update touches only the row just read and never its id, so the walk in id
    // order is not disturbed.
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral(
            "SELECT id, window, test, entries, outcome, labels, dice FROM press ORDER BY id"))) {
        error = rows.lastError();
        return false;
    }
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE press SET window = ?, test = ?, entries = ?,"
                                  " outcome = ?, labels = ?, shown_entries = ?, shown_result = ?"
                                  " WHERE id = ?"));
    while (rows.next()) {
        // After the rename the outcome column still holds the result text that was shown, which is
        // why it fills OldRow's result. An empty labels text splits into one empty label, not into
        // none.
        const OldRow row{rows.value(1).toString(),
                         rows.value(2).toString(),
                         rows.value(3).toString(),
                         rows.value(4).toString(),
                         rows.value(5).toString().split(u'\n'),
                         rows.value(6).toByteArray()};
        const ReadBack back = readBack(row);
        // Qt binds a null QString as NULL, which a NOT NULL column refuses. The test of a basic
        // press is such a null string, so it is stored as an empty text instead.
        const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
        // In the order of the statement's placeholders, with the id last; the loop binds them by
        // position. A change to one needs the same change in the other.
        const QVariant values[] = {text(back.window),
                                   text(back.test),
                                   back.entries,
                                   back.outcome,
                                   text(back.labels),
                                   back.shownEntries.isEmpty() ? QVariant() : back.shownEntries,
                                   back.shownResult.isEmpty() ? QVariant() : back.shownResult,
                                   rows.value(0)};
        for (int i = 0; i < int(std::size(values)); ++i) {
            update.bindValue(i, values[i]);
        }
        if (!update.exec()) {
            error = update.lastError();
            return false;
        }
    }
    return true;
}

// A re-roll says it is one, whether or not its press is in the log; each label ends with a line
// break, so that no lists and one unnamed list differ. Earlier versions named the last press
// written, whatever its window: a name of another window's or test's press is dropped, as a
// re-roll of a press not known. A re-roll that named none is known by its outcome.
const char* const RerollSteps[] = {
    "ALTER TABLE press ADD COLUMN reroll INTEGER NOT NULL DEFAULT 0",
    "UPDATE press SET reroll = 1 WHERE reroll_of IS NOT NULL"
    " OR instr(outcome, '\"successesBefore\":') > 0",
    "UPDATE press SET reroll_of = NULL WHERE reroll_of IS NOT NULL AND NOT EXISTS"
    " (SELECT 1 FROM press AS original WHERE original.id = press.reroll_of"
    " AND original.window = press.window AND original.test = press.test)",
    "UPDATE press SET labels = labels || char(10)"
    " WHERE labels != '' OR length(dice) > 0"};

} // namespace

// Tries the facts first and falls back to the texts. readFacts fills in its part of back only once
// all its checks have passed, so a failed try leaves no half-read facts behind.
ReadBack readBack(const OldRow& row) {
    ReadBack back;
    back.window = windowKey(row.window);
    back.test = testKey(row.test);
    back.labels = row.labels.join(u'\n');
    const auto groups = diceblob::decode(row.dice, row.labels);
    const bool known =
        !back.window.isEmpty() &&
        (back.window != QLatin1StringView(presskeys::Special) || !back.test.isEmpty());
    if (known && groups && readFacts(back.window, back.test, row, *groups, back)) {
        return back;
    }
    // Kept as it was shown.
    if (back.window.isEmpty()) {
        // Only an unknown title or name is put back as text. A known one keeps its key even when
        // the rest of the row could not be read.
        back.window = row.window;
    }
    if (back.test.isEmpty()) {
        back.test = row.test;
    }
    // Empty objects, so that both columns hold valid JSON in these rows too.
    back.entries = QStringLiteral("{}");
    back.outcome = QStringLiteral("{}");
    // A space stands for an empty text: fromVersion1 writes an empty one as NULL, and the row
    // would then look as if its facts had been read.
    back.shownEntries = row.entries.isEmpty() ? QStringLiteral(" ") : row.entries;
    back.shownResult = row.result.isEmpty() ? QStringLiteral(" ") : row.result;
    return back;
}

// Returns Ready when the file is at the current version, Newer when it is past it, and Failed with
// error set. Newer and Failed leave the file as it was found.
Outcome run(QSqlDatabase& db, QSqlError& error) {
    QSqlQuery q(db);
    // If this fails no transaction was begun, so there is nothing to roll back.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        error = q.lastError();
        return Outcome::Failed;
    }
    // The error is copied before the rollback, because the failed query is usually q itself and
    // its next statement replaces its last error.
    const auto abandon = [&](const QSqlQuery& failed) {
        error = failed.lastError();
        q.exec(QStringLiteral("ROLLBACK"));
        return Outcome::Failed;
    };
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        return abandon(q);
    }
    const int version = q.value(0).toInt();
    q.finish();
    if (version > LogFile::SchemaVersion) {
        q.exec(QStringLiteral("ROLLBACK"));
        return Outcome::Newer;
    }
    // SQLite gives 0 for a file whose user_version was never set, so 0 means a new log. Its table
    // has every column at once and needs none of the steps below.
    if (version == 0 && !q.exec(QLatin1StringView(PressTable))) {
        return abandon(q);
    }
    // error is already set by the failed query inside; abandon would overwrite it with that of q,
    // which did not fail.
    if (version == 1 && !fromVersion1(db, error)) {
        q.exec(QStringLiteral("ROLLBACK"));
        return Outcome::Failed;
    }
    // The steps add up: a file of version 1 takes all three, one of version 2 starts here, and one
    // of version 3 takes only the next.
    if (version == 1 || version == 2) {
        for (const char* statement : PostColumns) {
            if (!q.exec(QLatin1StringView(statement))) {
                return abandon(q);
            }
        }
    }
    // Must come after fromVersion1, which splits the labels at line breaks before one is appended
    // here, and which puts keys in place of the titles and names compared here. A second run would
    // append a second break; the version written in the same transaction prevents that.
    if (version >= 1 && version <= 3) {
        for (const char* statement : RerollSteps) {
            if (!q.exec(QLatin1StringView(statement))) {
                return abandon(q);
            }
        }
    }
    // Written last, so that the version changes only together with the tables. A file already
    // current is not written to.
    if (version < LogFile::SchemaVersion &&
        (!q.exec(QStringLiteral("PRAGMA application_id=%1").arg(LogFile::ApplicationId)) ||
         !q.exec(QStringLiteral("PRAGMA user_version=%1").arg(LogFile::SchemaVersion)))) {
        return abandon(q);
    }
    // A commit that fails can leave the transaction open, so it is rolled back like any other
    // failure.
    if (!q.exec(QStringLiteral("COMMIT"))) {
        return abandon(q);
    }
    return Outcome::Ready;
}

} // namespace migrations
