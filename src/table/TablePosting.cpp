/*
 * Keeps the table's destinations, secrets and sender states in memory and passes each change on to
 * the settings, the secret store, the roll log and the sender. Start loads the settings and asks
 * the store for a secret per destination; each answer comes back through a signal and hands that
 * destination to the sender. The log is told which destination ids to queue presses for, and wakes
 * the sender when a press is kept. Sender states are cached here, so a window can redraw from them
 * on changed. The text functions at the end turn those states into sentences.
 */
#include "TablePosting.h"

#include "RollLog.h"
#include "RoomReader.h"

#include <QCryptographicHash>

#include <QUuid>

TablePosting::TablePosting(RollLog& log, SecretStore& secrets, TableSender& sender, QObject* parent)
    : QObject(parent)
    , m_log(log)
    , m_store(secrets)
    , m_sender(sender) {
    connect(&m_store, &SecretStore::readDone, this, &TablePosting::secretRead);
    connect(&m_store, &SecretStore::written, this, &TablePosting::secretWritten);
    // Silence is reported only when no other problem stands, so it does not hide the line about a
    // store that refused or is absent.
    connect(&m_store, &SecretStore::silent, this, [this] {
        if (m_secretProblem.isEmpty()) {
            m_secretProblem = TableText::silentSecretStore();
            emit changed();
        }
    });
    connect(&m_sender, &TableSender::stateChanged, this,
            [this](const QString& id, const DestinationState& state) {
                m_states[id] = state;
                emit changed();
            });
    connect(&m_sender, &TableSender::delivered, this, &TablePosting::delivered);
    connect(&m_sender, &TableSender::previewReady, this, &TablePosting::previewReady);
    connect(&m_log, &RollLog::pressKept, &m_sender, &TableSender::wake);
    // The log's path may become known only after open returns, so giveLog is tried again at each
    // state change until it has handed the log over.
    connect(&m_log, &RollLog::stateChanged, this, &TablePosting::giveLog);
}

void TablePosting::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    m_destinations = tablesettings::destinations();
    m_posting = tablesettings::posting();
    m_player = tablesettings::playerName();
    m_sender.setPlayer(m_player);
    // The destinations must be loaded before this loop: secretRead drops an answer whose id is not
    // in the list.
    for (const Destination& d : m_destinations) {
        m_store.read(d.id);
    }
    queueFromNow();
    // The outbox is read from the file the writer chooses.
    m_log.open();
    giveLog();
}

// Reached both from start and from the log's state signal, in either order. The log goes to the
// sender once, and not before the program has started and the log has a path.
void TablePosting::giveLog() {
    if (!m_started || m_logGiven || m_log.path().isEmpty()) {
        return;
    }
    m_logGiven = true;
    m_sender.setLog(m_log);
}

// The pointer leads into m_destinations, so it holds only until save or remove changes that list.
// Null when the id is unknown.
const Destination* TablePosting::destination(const QString& id) const {
    for (const Destination& d : m_destinations) {
        if (d.id == id) {
            return &d;
        }
    }
    return nullptr;
}

DestinationState TablePosting::stateOf(const QString& id) const {
    const auto found = m_states.find(id);
    return found != m_states.end() ? found->second : DestinationState{};
}

void TablePosting::secretRead(const QString& id, const QString& secret,
                              SecretStore::Outcome outcome) {
    const Destination* d = destination(id);
    // The destination may have been removed while the store was being asked; its late answer is
    // dropped.
    if (!d) {
        return;
    }
    if (outcome == SecretStore::Outcome::NoStore || outcome == SecretStore::Outcome::Refused) {
        m_secretProblem = TableText::noSecretStore();
    } else if (m_secretProblem == TableText::silentSecretStore()) {
        // It answers after all.
        m_secretProblem.clear();
    }
    if (outcome == SecretStore::Outcome::Done && !secret.isEmpty()) {
        m_secrets[id] = secret;
    }
    // A secret given in this run while the store was being asked is the one that holds.
    const auto known = m_secrets.find(id);
    // The sender gets the destination even when no secret is known, then with an empty one, so
    // that it knows of the destination all the same.
    m_sender.setDestination(*d, known != m_secrets.end() ? known->second : QString());
    emit changed();
}

// The latest write decides the line shown: a success clears whatever problem stood before, while
// any other outcome says that secrets last for this run only.
void TablePosting::secretWritten(const QString&, SecretStore::Outcome outcome) {
    m_secretProblem =
        outcome == SecretStore::Outcome::Done ? QString() : TableText::noSecretStore();
    emit changed();
}

// Every check comes before the first change, so a refused destination leaves the caller's object,
// the settings and the sender as they were. A new destination has no known secret and must bring
// one; an edited one may leave it empty.
std::optional<QString> TablePosting::save(Destination& destination, const QString& secret) {
    const QString given = secret.trimmed();
    const bool known = hasSecret(destination.id);
    if (given.isEmpty() && !known) {
        return destination.secretIsAddress() ? tr("Give the address to post to.")
                                             : tr("Give the room's access token.");
    }
    if (destination.kind == Destination::Kind::Matrix) {
        if (const auto problem = PostAddress::problemWith(destination.homeserver)) {
            return problem;
        }
        if (!PostAddress::isRoomId(destination.room)) {
            return tr("A room is named by its id, as \"!abc123:example.org\": the room's "
                      "settings show it.");
        }
    } else if (!given.isEmpty()) {
        // For these kinds the secret itself is the address, so it is the secret that is parsed,
        // strictly, and checked.
        if (const auto problem = PostAddress::problemWith(QUrl(given, QUrl::StrictMode))) {
            return problem;
        }
    }
    if (destination.name.trimmed().isEmpty()) {
        destination.name = TableText::kind(destination.kind);
    }
    if (destination.id.isEmpty()) {
        // The id is written into the caller's object, so saving that object again changes this
        // destination instead of adding another.
        destination.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    bool found = false;
    for (Destination& d : m_destinations) {
        if (d.id == destination.id) {
            d = destination;
            found = true;
        }
    }
    if (!found) {
        m_destinations.push_back(destination);
    }
    tablesettings::saveDestinations(m_destinations);
    if (!given.isEmpty()) {
        m_secrets[destination.id] = given;
        m_store.write(destination.id, given);
    }
    // The entry exists by now: either it was set just above, or the first check found it known.
    // The lookup therefore adds no empty secret, which hasSecret would count as known.
    m_sender.setDestination(destination, m_secrets[destination.id]);
    queueFromNow();
    emit changed();
    return std::nullopt;
}

void TablePosting::remove(const QString& id) {
    // Leaving the list comes first, so a secret still being read for this id finds no destination
    // and is not taken up again.
    std::erase_if(m_destinations, [&](const Destination& d) { return d.id == id; });
    tablesettings::saveDestinations(m_destinations);
    m_secrets.erase(id);
    m_states.erase(id);
    m_store.remove(id);
    m_sender.removeDestination(id, true);
    queueFromNow();
    emit changed();
}

bool TablePosting::logKept() const {
    return m_log.isKeeping();
}

void TablePosting::setPosting(bool on) {
    m_posting = on;
    tablesettings::savePosting(on);
    queueFromNow();
    emit changed();
}

void TablePosting::setPlayer(const QString& player) {
    m_player = player.trimmed();
    tablesettings::savePlayerName(m_player);
    m_sender.setPlayer(m_player);
}

void TablePosting::askPreview(const Destination& destination) {
    m_sender.askPreview(destination);
}

// Must follow every change to the destinations or the posting switch, since the log holds its own
// list of ids. With posting off the list is empty.
void TablePosting::queueFromNow() {
    QStringList ids;
    if (m_posting) {
        for (const Destination& d : m_destinations) {
            ids << d.id;
        }
    }
    m_log.setPostingTo(ids);
}

QString TableText::noSecretStore() {
    return tr("No secret store answers on this desktop: addresses and tokens given now are "
              "used for this run only, and asked for again at the next.");
}

QString TableText::silentSecretStore() {
    return tr("The secret store does not answer: presses wait for their addresses and tokens "
              "until it does; one given again now serves this run only.");
}

QString TableText::kind(Destination::Kind kind) {
    switch (kind) {
    case Destination::Kind::Matrix:
        return tr("Matrix room");
    case Destination::Kind::Endpoint:
        return tr("HTTP endpoint");
    case Destination::Kind::Webhook:
        break;
    }
    return tr("Chat webhook");
}

// The total is the sum of both counts: 1 delivered and 2 waiting give "Posted to 1 of 3". A press
// with neither gets no text.
QString TableText::delivery(int delivered, int waiting) {
    if (delivered + waiting == 0) {
        return {};
    }
    if (waiting == 0) {
        return tr("Posted");
    }
    if (delivered == 0) {
        return tr("Waiting to be posted");
    }
    return tr("Posted to %1 of %2").arg(delivered).arg(delivered + waiting);
}

QString TableText::state(const Destination& destination, const DestinationState& state,
                         const QDateTime& now, bool posting) {
    QString text = waitingText(destination, state, now, posting);
    // Zero stands for no such press; otherwise the number is the press's own and the warning
    // follows the usual line.
    if (state.mayHavePosted != 0) {
        text += u' ' + tr("Press %1 may have been posted: the program ended while sending it, "
                          "and it is not sent again.")
                           .arg(state.mayHavePosted);
    }
    return text;
}

// Only a destination with no problem and nothing waiting returns early. Every other case picks a
// reason for the shared sentence, so a problem is shown even with 0 presses waiting.
QString TableText::waitingText(const Destination& destination, const DestinationState& state,
                               const QDateTime& now, bool posting) {
    using Problem = DestinationState::Problem;
    QString why;
    switch (state.problem) {
    case Problem::None:
        if (state.waiting == 0) {
            return posting ? tr("Every press delivered.")
                           : tr("Posting is off: no press waits to be posted.");
        }
        why = tr("posting");
        break;
    case Problem::NoSecret:
        why = destination.secretIsAddress()
                  ? tr("the address is not known in this run; give it again")
                  : tr("the access token is not known in this run; give it again");
        break;
    case Problem::NoLog:
        why = tr("the roll log cannot be read");
        break;
    case Problem::ServerError:
        why = tr("the server answers %1").arg(state.status);
        break;
    case Problem::Refused:
        why = tr("the server refuses the post (%1); check the address and token").arg(state.status);
        break;
    case Problem::RateLimited:
        why = tr("the server asks to wait");
        break;
    case Problem::NoAnswer:
        why = tr("the server does not answer");
        break;
    case Problem::Unreachable:
        why = tr("%1 cannot be reached").arg(state.host);
        break;
    case Problem::Certificate:
        why = tr("the certificate of %1 is not trusted, so nothing is sent").arg(state.host);
        break;
    case Problem::BadAddress:
        why = tr("the address is not one that is posted to");
        break;
    }
    QString text = tr("%Ln presses waiting: %1", nullptr, state.waiting).arg(why);
    if (state.nextTry.isValid()) {
        // Rounds up to whole seconds and shows at least 1: 39001 ms gives 40, 200 ms gives 1, and
        // a time already past also gives 1.
        const qint64 seconds = std::max<qint64>(1, (now.msecsTo(state.nextTry) + 999) / 1000);
        text = tr("%1; next try in %2 s").arg(text).arg(seconds);
    }
    return text;
}

bool TablePosting::readRoom(RoomReader& reader, const QString& id) const {
    const Destination* d = destination(id);
    const auto secret = m_secrets.find(id);
    const QString logPath = m_log.path();
    if (!d || d->kind != Destination::Kind::Matrix || secret == m_secrets.end() ||
        logPath.isEmpty()) {
        return false;
    }
    // A destination's id is the player's settings' text: its file name is a hash of it.
    const QByteArray name =
        QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // The same id gives the same 16 hex digits in each run, so the reader finds its place again;
    // hex digits are also fit for a file name whatever the id contains.
    reader.start(*d, secret->second,
                 logPath + QStringLiteral(".room-") + QString::fromLatin1(name));
    return true;
}
