/*
 * Turns a logged press into the JSON bytes posted to a destination, with bodyFor choosing between
 * a webhook's embed, a Matrix room message and a plain record for an endpoint. The three share the
 * same helpers: speaker and heading settle whose roll it is and what it is called, said builds the
 * sentence, and sidesOf and openEnded tell how a die is to be read. Webhook and Matrix bodies are
 * held to size limits and may leave dice out, while the endpoint's carries every die. No state is
 * kept between calls.
 */
#include "TableMessage.h"

#include "PressChain.h"
#include "PressFacts.h"
#include "PressText.h"
#include "Story.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace {

bool isCharacter(const LoggedPress& press) {
    return press.window == QLatin1StringView(presskeys::Character);
}

// Trimmed, so that a name of blanks alone counts as no name wherever this is asked.
QString characterOf(const LoggedPress& press) {
    return press.entries.value(QStringLiteral("character")).toString().trimmed();
}

// A character's test by the name the player gave it, or initiative.
QString characterTest(const LoggedPress& press) {
    // An entry that is missing or no string falls back to the press's own test.
    return pressfacts::rollsInitiative(press.window, press.test, press.entries)
               ? PressText::test(QLatin1StringView(presskeys::Initiative))
               : press.entries.value(QStringLiteral("test")).toString(press.test);
}

// Whether the press is a character's rolled by someone of another name.
bool rolledForAnother(const LoggedPress& press, const QString& speaker) {
    // Case is ignored: the player "kestrel" rolling for "Kestrel" is one and the same. With no
    // player name set, speaker gives the character's own name, so the press is never for another.
    return isCharacter(press) && !characterOf(press).isEmpty() &&
           characterOf(press).compare(speaker, Qt::CaseInsensitive) != 0;
}

QJsonObject embedField(const QString& name, const QString& value) {
    return {{QStringLiteral("name"), name},
            {QStringLiteral("value"), value},
            {QStringLiteral("inline"), true}};
}

} // namespace

// Reads the number after the "d": "d20" gives 20. A label without the "d", with no whole number
// after it, or with fewer than two sides, such as "d1", gives 6.
int TableMessage::sidesOf(const QString& label) {
    bool ok = false;
    const int sides = label.startsWith(u'd') ? label.mid(1).toInt(&ok) : 0;
    return ok && sides >= 2 ? sides : 6;
}

// Decides whether a die above its sides is spelled out as the rolls behind it. The Normal window
// leaves it to the player's entry; elsewhere it holds for everything but initiative.
bool TableMessage::openEnded(const LoggedPress& press) {
    if (press.window == QLatin1StringView(presskeys::Normal)) {
        return press.entries.value(QStringLiteral("rerollMaximum")).toBool();
    }
    return !pressfacts::rollsInitiative(press.window, press.test, press.entries);
}

// Counts UTF-16 units, the ellipsis included: "Pistols" cut to 5 becomes "Pist…". A text that just
// fits is left as it is.
QString TableMessage::cut(const QString& text, int chars) {
    if (text.size() <= chars) {
        return text;
    }
    qsizetype kept = std::max(chars - 1, 0);
    // A character of two halves is kept whole or not at all.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate()) {
        --kept;
    }
    return text.left(kept) + u'…';
}

// The first name found wins: the player's, then the character's, then a fixed one, so the result
// is never empty.
QString TableMessage::speaker(const LoggedPress& press, const QString& player) {
    if (const QString name = player.trimmed(); !name.isEmpty()) {
        return name;
    }
    if (isCharacter(press) && !characterOf(press).isEmpty()) {
        return characterOf(press);
    }
    return QStringLiteral("Kestrovane");
}

// A character's press under its own name, or with no character name, needs only the test. Rolled
// for another, or from another window, it is headed by window and test together.
QString TableMessage::heading(const LoggedPress& press, const QString& player) {
    if (isCharacter(press) && !rolledForAnother(press, speaker(press, player))) {
        return characterTest(press);
    }
    return PressText::windowAndTest(press);
}

// Names nobody, since the webhook message it goes into already carries the speaker as its
// username.
QString TableMessage::outcomeLine(const LoggedPress& press) {
    return tr("%1 → %2").arg(PressText::entries(press), PressText::result(press));
}

QString TableMessage::line(const LoggedPress& press, const QString& player) {
    return said(press, player, false);
}

// Builds the sentence for both forms of a Matrix message, so the plain body and the formatted one
// cannot drift apart in wording. Each arg call here fills its places in one pass: a "%1" typed
// into a name stays text and is not taken for a place to fill.
QString TableMessage::said(const LoggedPress& press, const QString& player, bool html) {
    // In HTML every text is escaped, the translator's too, and the player and the result
    // stand out.
    const auto text = [html](const QString& plain) { return html ? plain.toHtmlEscaped() : plain; };
    const auto strong = [&](const QString& plain) {
        return html ? QStringLiteral("<strong>%1</strong>").arg(plain.toHtmlEscaped()) : plain;
    };
    const QString who = speaker(press, player);
    // This part is escaped already when html is set, so it goes into the sentences below as it is;
    // escaping it again would show the entities themselves.
    const QString done =
        text(tr("%1 → %2")).arg(text(PressText::entries(press)), strong(PressText::result(press)));
    if (rolledForAnother(press, who)) {
        //: "Alice as Kestrel: Pistols — 6 dice, target 4 → 3 successes".
        return text(tr("%1 as %2: %3 — %4"))
            .arg(strong(who), text(characterOf(press)), text(characterTest(press)), done);
    }
    //: "Kestrel: Basic Shadowrun Rolls — 6 dice, target 4 → 3 successes".
    return text(tr("%1: %2 — %3")).arg(strong(who), text(heading(press, player)), done);
}

// Lists dice from the first on until ShownDice or the length stops it, then counts the rest. With
// ten one-digit dice, 20 characters and the English text, the note needs 14: two dice take 4 + 14
// = 18, a third would make 7 + 14 = 21, so the result is "5, 5 … and 8 more". An empty group gives
// an empty text.
QString TableMessage::diceOf(const LoggedDice& group, bool open, int chars) {
    const QLocale locale;
    const int sides = sidesOf(group.label);
    const int count = int(group.dice.size());
    // Measured with the whole count, which has at least as many digits as any remainder, and
    // through tr, as a translation may be longer.
    const QString separator = tr(", ");
    // Room for the count of the dice not shown, at its longest.
    const int reserve = int(tr("%1 … and %Ln more", nullptr, count).arg(QString()).size());
    QString listed;
    int shown = 0;
    for (; shown < std::min(count, ShownDice); ++shown) {
        const dice::DieResult die = group.dice[std::size_t(shown)];
        QString text = locale.toString(die);
        // Only a die above its sides has more than one roll to show: on six sides a 6 stays bare,
        // while a 9 is followed by its rolls in brackets.
        if (open && die > sides) {
            QStringList rolls;
            for (const dice::DieResult roll : dice::OpenEndedRolls(die, sides)) {
                rolls << locale.toString(roll);
            }
            text = tr("%1 (%2)").arg(text, rolls.join(u'+'));
        }
        // The last die needs no room for the note, since nothing would be left to count.
        const qsizetype grown = listed.size() + (shown > 0 ? separator.size() : 0) + text.size();
        if (grown + (shown + 1 < count ? reserve : 0) > chars) {
            break;
        }
        listed += (shown > 0 ? separator : QString()) + text;
    }
    if (shown < count) {
        // Trimming drops the leading space when not even the first die fitted.
        listed = tr("%1 … and %Ln more", nullptr, count - shown).arg(listed).trimmed();
    }
    return cut(listed, chars);
}

// Gives a line for each group. The limit holds for each line, label included, not for the text as
// a whole, so a caller with several groups must allow for their sum.
QString TableMessage::diceText(const std::vector<LoggedDice>& dice, const LoggedPress& press,
                               int chars) {
    const bool open = openEnded(press);
    QStringList lines;
    for (const LoggedDice& group : dice) {
        const QString label = PressText::diceLabel(group.label);
        const int room = std::max(chars - int(tr("%1: %2").arg(label, QString()).size()), 0);
        lines << tr("%1: %2").arg(label, diceOf(group, open, room));
    }
    return lines.join(u'\n');
}

QByteArray TableMessage::webhookBody(const LogReader::Full& press, const QString& player) {
    const LoggedPress& p = press.press;
    const QString title = cut(heading(p, player), TitleChars);
    const QString footer = tr("Press %1").arg(p.id);
    QJsonObject embed{
        {QStringLiteral("title"), title},
        {QStringLiteral("footer"), QJsonObject{{QStringLiteral("text"), footer}}},
    };
    // A single list goes into the description under its own limit; with no dice at all the
    // description is empty. From two lists on, each gets a field.
    if (press.dice.size() <= 1) {
        embed.insert(QStringLiteral("description"), diceText(press.dice, p, DescriptionChars));
    } else {
        // Each list beside the others, together within the embed's limit.
        const int lists = int(press.dice.size());
        const bool open = openEnded(p);
        // Title and footer count towards the embed's limit too, so they come off first. With a
        // title of 20 and a footer of 8, three lists get a third of EmbedChars - 28 each, for name
        // and value together.
        const int share = (EmbedChars - int(title.size()) - int(footer.size())) / lists;
        QJsonArray fields;
        for (const LoggedDice& group : press.dice) {
            const QString name = cut(PressText::diceLabel(group.label), FieldNameChars);
            const QString value =
                diceOf(group, open, std::min<int>(FieldValueChars, share - int(name.size())));
            // A field is never empty.
            fields.append(embedField(name, value.isEmpty() ? tr("no dice") : value));
        }
        embed.insert(QStringLiteral("fields"), fields);
    }
    if (p.at.isValid()) {
        embed.insert(QStringLiteral("timestamp"), p.at.toUTC().toString(Qt::ISODateWithMs));
    }
    const QJsonObject body{
        {QStringLiteral("username"), cut(speaker(p, player), UsernameChars)},
        {QStringLiteral("content"), cut(outcomeLine(p), ContentChars)},
        {QStringLiteral("embeds"), QJsonArray{embed}},
        // The names are the player's words: no mention in them may call anyone.
        {QStringLiteral("allowed_mentions"), QJsonObject{{QStringLiteral("parse"), QJsonArray{}}}},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Takes for each list how many results to write; a list that shown does not reach gets none. The
// count always tells the full number of dice, so a reader can see when results were left out.
QJsonObject TableMessage::matrixFacts(const LogReader::Full& press,
                                      const std::vector<std::size_t>& shown) {
    const LoggedPress& p = press.press;
    QJsonArray lists;
    for (std::size_t list = 0; list < press.dice.size(); ++list) {
        const LoggedDice& group = press.dice[list];
        QJsonArray results;
        const std::size_t kept = list < shown.size() ? std::min(shown[list], group.dice.size()) : 0;
        for (std::size_t i = 0; i < kept; ++i) {
            results.append(static_cast<qint64>(group.dice[i]));
        }
        lists.append(QJsonObject{{QStringLiteral("label"), group.label},
                                 {QStringLiteral("sides"), sidesOf(group.label)},
                                 {QStringLiteral("count"), qint64(group.dice.size())},
                                 {QStringLiteral("results"), results}});
    }
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("window"), p.window},
            {QStringLiteral("test"), p.test},
            {QStringLiteral("entries"), p.entries},
            {QStringLiteral("outcome"), p.outcome},
            {QStringLiteral("everyOneAOne"), p.everyOneAOne},
            {QStringLiteral("rerollOf"), p.rerollOf ? QJsonValue(*p.rerollOf) : QJsonValue()},
            {QStringLiteral("openEnded"), openEnded(p)},
            {QStringLiteral("dice"), lists}};
}

// Works in two passes: the body is first measured with no results in its facts, then the bytes
// left are shared among the lists and the facts are built again with as many results as fit. Text
// and formatting must be final before the measuring, or the room is wrong.
QByteArray TableMessage::matrixBody(const LogReader::Full& press, const QString& player,
                                    const std::optional<QString>& previousLink) {
    const LoggedPress& p = press.press;
    const QString dice = diceText(press.dice, p, MatrixDiceChars);
    QStringList html;
    for (const QString& line : dice.split(u'\n')) {
        html << line.toHtmlEscaped();
    }
    QJsonObject body{
        {QStringLiteral("msgtype"), QStringLiteral("m.text")},
        {QStringLiteral("body"), line(p, player) + u'\n' + dice},
        {QStringLiteral("format"), QStringLiteral("org.matrix.custom.html")},
        {QStringLiteral("formatted_body"),
         said(p, player, true) + QStringLiteral("<br>") + html.join(QStringLiteral("<br>"))},
    };
    const QLatin1StringView key(MatrixFactsKey);
    // The dice the facts can carry: of each list as many as its share of the event's room.
    QJsonObject sized = matrixFacts(press, {});
    if (previousLink) {
        // Holds the link's place while measuring; the real link can only be made once the results
        // are chosen.
        sized.insert(QStringLiteral("chain"), QString(64, u'0'));
    }
    body.insert(key, sized);
    const qsizetype room =
        MatrixContentBytes - QJsonDocument(body).toJson(QJsonDocument::Compact).size();
    std::vector<std::size_t> shown;
    for (const LoggedDice& group : press.dice) {
        // A body already over the limit leaves a room below zero, taken as none: the facts then go
        // without results. What one list does not use is not passed on to the next.
        const qsizetype share = std::max<qsizetype>(room, 0) / qsizetype(press.dice.size());
        qsizetype used = 0;
        std::size_t fits = 0;
        for (; fits < group.dice.size(); ++fits) {
            // The digits and a comma, in bytes: with a share of 10, the dice 15, 3, 4 and 12 use 3
            // + 2 + 2 + 3 and all fit, and a fifth does not.
            used += QByteArray::number(group.dice[fits]).size() + 1;
            if (used > share) {
                break;
            }
        }
        shown.push_back(fits);
    }
    QJsonObject facts = matrixFacts(press, shown);
    if (previousLink) {
        // The link is made over the facts before it is added to them, so it does not cover itself.
        // Facts changed after this would no longer agree with their link.
        facts.insert(QStringLiteral("chain"), presschain::link(*previousLink, facts));
    }
    body.insert(key, facts);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Reads the link back from the finished bytes, so the sender notes exactly what it posts; a body
// without one gives an empty string.
QString TableMessage::matrixLink(const QByteArray& body) {
    return QJsonDocument::fromJson(body)[QLatin1StringView(MatrixFactsKey)][QStringLiteral("chain")]
        .toString();
}

// Has no length limit: all results are written, however many. The player is given as set, perhaps
// empty, while the text falls back on the names speaker finds.
QByteArray TableMessage::endpointBody(const LogReader::Full& press, const QString& player,
                                      const QString& txn) {
    const LoggedPress& p = press.press;
    const bool open = openEnded(p);
    QJsonArray lists;
    for (const LoggedDice& group : press.dice) {
        const int sides = sidesOf(group.label);
        QJsonArray results;
        QJsonArray stories;
        for (std::size_t i = 0; i < group.dice.size(); ++i) {
            const dice::DieResult die = group.dice[i];
            results.append(static_cast<qint64>(die));
            if (open && die > sides) {
                QJsonArray rolls;
                for (const dice::DieResult roll : dice::OpenEndedRolls(die, sides)) {
                    rolls.append(static_cast<qint64>(roll));
                }
                // Ties the rolls to their die by its place in results, counted from 0; dice of a
                // single roll get no story.
                stories.append(QJsonObject{{QStringLiteral("die"), qint64(i)},
                                           {QStringLiteral("rolls"), rolls}});
            }
        }
        lists.append(QJsonObject{{QStringLiteral("label"), group.label},
                                 {QStringLiteral("sides"), sides},
                                 {QStringLiteral("openEnded"), open},
                                 {QStringLiteral("results"), results},
                                 {QStringLiteral("stories"), stories}});
    }
    const QJsonObject body{
        {QStringLiteral("press"), p.id},
        {QStringLiteral("txn"), txn},
        {QStringLiteral("time"), p.at.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("player"), player.trimmed()},
        {QStringLiteral("window"), p.window},
        {QStringLiteral("test"), p.test},
        {QStringLiteral("entries"), p.entries},
        {QStringLiteral("outcome"), p.outcome},
        {QStringLiteral("everyOneAOne"), p.everyOneAOne},
        {QStringLiteral("rerollOf"), p.rerollOf ? QJsonValue(*p.rerollOf) : QJsonValue()},
        {QStringLiteral("text"), line(p, player)},
        {QStringLiteral("dice"), lists},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// The transaction id reaches only an endpoint's body and the previous link only a Matrix one; the
// other kinds ignore them.
QByteArray TableMessage::bodyFor(Destination::Kind kind, const LogReader::Full& press,
                                 const QString& player, const QString& txn,
                                 const std::optional<QString>& previousLink) {
    switch (kind) {
    case Destination::Kind::Matrix:
        return matrixBody(press, player, previousLink);
    case Destination::Kind::Endpoint:
        return endpointBody(press, player, txn);
    case Destination::Kind::Webhook:
        break;
    }
    // Stands after the switch so that every path returns a body.
    return webhookBody(press, player);
}

LogReader::Full TableMessage::sample() {
    LoggedPress press;
    press.id = 1;
    press.at = QDateTime::currentDateTimeUtc();
    press.window = QLatin1StringView(presskeys::Basic);
    press.entries = {{QStringLiteral("dice"), 6}, {QStringLiteral("target"), 4}};
    press.outcome = {{QStringLiteral("successes"), 3}};
    // Agrees with the entries above: 9, 5 and 4 reach the target of 4, which makes the 3
    // successes. The empty label is read as six sides, so the 9 lies above them.
    return {press, {{QString(), {9, 5, 4, 3, 2, 1}}}};
}
