#include "TableMessage.h"

#include "PressFacts.h"
#include "PressText.h"
#include "Story.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTimeZone>

namespace {

QString playerOrProgram(const QString& player) {
    return player.trimmed().isEmpty() ? QStringLiteral("Kestrovane") : player.trimmed();
}

} // namespace

int TableMessage::sidesOf(const QString& label) {
    bool ok = false;
    const int sides = label.startsWith(u'd') ? label.mid(1).toInt(&ok) : 0;
    return ok && sides >= 2 ? sides : 6;
}

bool TableMessage::openEnded(const LoggedPress& press) {
    if (press.window == QLatin1StringView(presskeys::Normal)) {
        return press.entries.value(QStringLiteral("rerollMaximum")).toBool();
    }
    return !pressfacts::rollsInitiative(press.window, press.test, press.entries);
}

QString TableMessage::line(const LoggedPress& press, const QString& player) {
    return tr("%1: %2 — %3 → %4")
        .arg(playerOrProgram(player), PressText::windowAndTest(press), PressText::entries(press),
             PressText::result(press));
}

QString TableMessage::diceText(const std::vector<LoggedDice>& dice, const LoggedPress& press) {
    const QLocale locale;
    const bool open = openEnded(press);
    QStringList lines;
    for (const LoggedDice& group : dice) {
        const int sides = sidesOf(group.label);
        QStringList shown;
        const int count = int(group.dice.size());
        for (int i = 0; i < std::min(count, ShownDice); ++i) {
            const dice::DieResult die = group.dice[std::size_t(i)];
            QString text = locale.toString(die);
            if (open && die > sides) {
                QStringList rolls;
                for (const dice::DieResult roll : dice::OpenEndedRolls(die, sides)) {
                    rolls << locale.toString(roll);
                }
                text = tr("%1 (%2)").arg(text, rolls.join(u'+'));
            }
            shown << text;
        }
        QString listed = shown.join(tr(", "));
        if (count > ShownDice) {
            listed = tr("%1 and %Ln more", nullptr, count - ShownDice).arg(listed);
        }
        lines << tr("%1: %2").arg(PressText::diceLabel(group.label), listed);
    }
    return lines.join(u'\n');
}

QByteArray TableMessage::webhookBody(const LogReader::Full& press, const QString& player) {
    QJsonObject embed{
        {QStringLiteral("title"), PressText::windowAndTest(press.press)},
        {QStringLiteral("description"), diceText(press.dice, press.press)},
        {QStringLiteral("footer"),
         QJsonObject{{QStringLiteral("text"), tr("Press %1").arg(press.press.id)}}},
    };
    if (press.press.at.isValid()) {
        embed.insert(QStringLiteral("timestamp"),
                     press.press.at.toUTC().toString(Qt::ISODateWithMs));
    }
    const QJsonObject body{
        {QStringLiteral("username"), playerOrProgram(player)},
        {QStringLiteral("content"), line(press.press, player)},
        {QStringLiteral("embeds"), QJsonArray{embed}},
        // The line is the player's words: no mention in it may call anyone.
        {QStringLiteral("allowed_mentions"), QJsonObject{{QStringLiteral("parse"), QJsonArray{}}}},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QByteArray TableMessage::matrixBody(const LogReader::Full& press, const QString& player) {
    const QJsonObject body{
        {QStringLiteral("msgtype"), QStringLiteral("m.text")},
        {QStringLiteral("body"),
         line(press.press, player) + u'\n' + diceText(press.dice, press.press)},
        // For the group's bots: which press of the player's log it was.
        {QStringLiteral("kestrovane.press"), press.press.id},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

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

QByteArray TableMessage::bodyFor(Destination::Kind kind, const LogReader::Full& press,
                                 const QString& player, const QString& txn) {
    switch (kind) {
    case Destination::Kind::Matrix:
        return matrixBody(press, player);
    case Destination::Kind::Endpoint:
        return endpointBody(press, player, txn);
    case Destination::Kind::Webhook:
        break;
    }
    return webhookBody(press, player);
}

LogReader::Full TableMessage::sample() {
    LoggedPress press;
    press.id = 1;
    press.at = QDateTime::currentDateTimeUtc();
    press.window = QLatin1StringView(presskeys::Basic);
    press.entries = {{QStringLiteral("dice"), 6}, {QStringLiteral("target"), 4}};
    press.outcome = {{QStringLiteral("successes"), 3}};
    return {press, {{QString(), {9, 5, 4, 3, 2, 1}}}};
}
