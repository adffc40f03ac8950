#include "SenderWorker.h"

#include "ChainNote.h"
#include "RollLog.h"
#include "SendingNote.h"
#include "TableMessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrlQuery>

using std::chrono::milliseconds;

namespace {

// Each post's message id with QT_LOGGING_RULES="kestrovane.table.info=true".
Q_LOGGING_CATEGORY(tableLog, "kestrovane.table", QtWarningMsg)

// A webhook asked to wait answers with the message it made, so that what was shown is known.
QUrl waitingForTheMessage(const QString& address) {
    QUrl url(address);
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("wait"));
    query.addQueryItem(QStringLiteral("wait"), QStringLiteral("true"));
    url.setQuery(query);
    return url;
}

} // namespace

SenderWorker::SenderWorker(RetryRules rules, TableSender& owner)
    : m_rules(rules)
    , m_owner(owner) {
    // The worker is made on the GUI thread and moved; its children move with it.
    m_network.setParent(this);
    // A redirect is not followed, so no post or token goes to an address that pump has not
    // checked; a 3xx answer ends as Refused.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_settle.setParent(this);
    m_settle.setSingleShot(true);
    QObject::connect(&m_settle, &QTimer::timeout, this, &SenderWorker::settled);
}

SenderWorker::~SenderWorker() {
    for (auto& [id, lane] : m_lanes) {
        abandon(*lane);
    }
    m_network.setParent(nullptr);
}

void SenderWorker::abandon(Lane& lane) {
    // Aborting answers at once; the lane no longer waits for it.
    if (QNetworkReply* reply = lane.reply) {
        // Cleared first because abort emits finished within the call. With the pointer still set,
        // the finished handler would count the abort as a failure and start a retry.
        lane.reply = nullptr;
        reply->abort();
    }
}

void SenderWorker::setLog(RollLog& log) {
    m_log = &log;
    // The open outbox belongs to the former log's path; ensureOutbox opens a new one when it is
    // next needed.
    m_outbox.reset();
    pumpAll();
}

void SenderWorker::setDestination(const Destination& destination, const QString& secret) {
    auto& lane = m_lanes[destination.id];
    if (!lane) {
        lane = std::make_unique<Lane>();
        lane->retry.setSingleShot(true);
        // A coarse timer fires up to 5 % early: a rate limit's wait is kept to the millisecond.
        lane->retry.setTimerType(Qt::PreciseTimer);
        Lane* l = lane.get();
        QObject::connect(&lane->retry, &QTimer::timeout, this, [this, l] { pump(*l); });
    }
    lane->destination = destination;
    lane->secret = secret;
    lane->secretKnown = !secret.isEmpty();
    lane->failures = 0;
    lane->retry.stop();
    lane->state.nextTry = {};
    // Sent again with what is now given; the post keeps its transaction id.
    abandon(*lane);
    pump(*lane);
}

void SenderWorker::removeDestination(const QString& id, bool forgetWaiting) {
    const auto found = m_lanes.find(id);
    if (found != m_lanes.end()) {
        abandon(*found->second);
        m_lanes.erase(found);
    }
    if (forgetWaiting && m_log) {
        m_log->dropPosts(id);
    }
    if (forgetWaiting && m_log && !m_log->path().isEmpty()) {
        // A removed destination leaves no file of its own beside the log.
        SendingNote(m_log->path(), id).clear();
        ChainNote(m_log->path(), id).clear();
    }
}

void SenderWorker::pressKept() {
    // Each press resets only this clock. The running timer is left alone, and settled works out
    // whether it has to wait longer.
    m_sinceLastPress.start();
    if (!m_settle.isActive()) {
        m_sinceFirstPress.start();
        m_settle.start(m_rules.settle);
    }
}

void SenderWorker::settled() {
    const auto quiet = std::chrono::milliseconds(m_sinceLastPress.elapsed());
    const auto held = std::chrono::milliseconds(m_sinceFirstPress.elapsed());
    if (quiet < m_rules.settle && held < m_rules.settleAtMost) {
        // With settle 150 and settleAtMost 1000: 50 ms after the last press and 150 after the
        // first, it waits min(100, 850) = 100 ms more. At 10 and 930 it waits min(140, 70) = 70,
        // so steady pressing cannot hold posts back for good.
        m_settle.start(std::min(m_rules.settle - quiet, m_rules.settleAtMost - held));
        return;
    }
    pumpAll();
}

void SenderWorker::pumpAll() {
    for (auto& [id, lane] : m_lanes) {
        if (!lane->retry.isActive()) {
            pump(*lane);
        } else if (m_outbox && !lane->reply) {
            // A lane waiting out a failure still counts the presses kept meanwhile.
            const int waiting = m_outbox->waiting(id);
            if (waiting != lane->state.waiting) {
                lane->state.waiting = waiting;
                tell(*lane);
            }
        }
    }
}

void SenderWorker::addCaCertificates(const QList<QSslCertificate>& certificates) {
    m_extraCa << certificates;
}

void SenderWorker::tell(Lane& lane) {
    // The emit runs in the owner's thread. Id and state are copied, so the owner never reads a
    // lane that this thread is changing.
    QMetaObject::invokeMethod(&m_owner,
                              [owner = &m_owner, id = lane.destination.id, state = lane.state] {
                                  emit owner->stateChanged(id, state);
                              });
}

bool SenderWorker::markDelivered(Lane& lane) {
    if (!lane.unmarked) {
        return true;
    }
    // Through the log's writer: no press waits on a lock of this thread's.
    if (!m_log->markPosted(*lane.unmarked, lane.destination.id)) {
        return false;
    }
    if (noted(lane)) {
        SendingNote(m_log->path(), lane.destination.id).clear();
    }
    QMetaObject::invokeMethod(&m_owner,
                              [owner = &m_owner, press = *lane.unmarked, id = lane.destination.id] {
                                  emit owner->delivered(press, id);
                              });
    lane.unmarked.reset();
    return true;
}

bool SenderWorker::ensureOutbox() {
    // The writer chooses the log's file with its first press or look.
    if (!m_outbox && m_log && !m_log->path().isEmpty()) {
        m_outbox = std::make_unique<PressOutbox>(m_log->path());
    }
    return m_outbox != nullptr;
}

void SenderWorker::pump(Lane& lane) {
    if (lane.reply || lane.retry.isActive()) {
        return;
    }
    lane.state.host = lane.destination.kind == Destination::Kind::Matrix
                          ? lane.destination.homeserver.host()
                          : QUrl(lane.secret).host();
    lane.state.nextTry = {};
    lane.state.sending = false;
    if (!ensureOutbox()) {
        lane.state.problem = DestinationState::Problem::NoLog;
        tell(lane);
        return;
    }
    if (!markDelivered(lane)) {
        waitThenTry(lane, m_rules.first);
        return;
    }
    lane.state.waiting = m_outbox->waiting(lane.destination.id);
    if (!lane.secretKnown) {
        lane.state.problem = DestinationState::Problem::NoSecret;
        tell(lane);
        return;
    }
    // An address that may not be posted to is never posted to, whatever let it by.
    const Destination& d = lane.destination;
    if (PostAddress::problemWith(d.kind == Destination::Kind::Matrix ? d.homeserver
                                                                     : QUrl(lane.secret))) {
        lane.state.problem = DestinationState::Problem::BadAddress;
        tell(lane);
        return;
    }
    using Problem = DestinationState::Problem;
    if (lane.state.problem == Problem::NoLog || lane.state.problem == Problem::NoSecret ||
        lane.state.problem == Problem::BadAddress) {
        // Those held before this try; they hold no longer.
        lane.state.problem = Problem::None;
    }
    if (!lane.noteRead) {
        readNote(lane);
        if (lane.unmarked) {
            waitThenTry(lane, m_rules.first);
            return;
        }
    }
    const std::optional<PressOutbox::Post> post = m_outbox->next(lane.destination.id);
    if (!post) {
        lane.state.problem = DestinationState::Problem::None;
        tell(lane);
        return;
    }
    if (paced(lane)) {
        return;
    }
    if (noted(lane)) {
        SendingNote(m_log->path(), lane.destination.id).write(post->press.press.id);
    }
    lane.sending = post->press.press.id;
    lane.reply = send(lane, *post);
    lane.state.sending = true;
    tell(lane);
    QNetworkReply* reply = lane.reply;
    Lane* l = &lane;
    QObject::connect(reply, &QNetworkReply::finished, this, [this, l, reply] {
        reply->deleteLater();
        // A reply aborted for a destination given again or removed tells nothing.
        for (const auto& [id, lane] : m_lanes) {
            if (lane.get() == l && l->reply == reply) {
                l->reply = nullptr;
                answered(*l, *reply);
                return;
            }
        }
    });
}

bool SenderWorker::noted(const Lane& lane) const {
    // Matrix knows a transaction sent again, an endpoint its Idempotency-Key.
    return lane.destination.kind == Destination::Kind::Webhook;
}

void SenderWorker::readNote(Lane& lane) {
    lane.noteRead = true;
    if (!noted(lane)) {
        return;
    }
    const SendingNote note(m_log->path(), lane.destination.id);
    const std::optional<qint64> sent = note.read();
    if (!sent) {
        return;
    }
    const std::optional<PressOutbox::Post> post = m_outbox->next(lane.destination.id);
    if (!post || post->press.press.id != *sent) {
        // Marked before the last run ended.
        note.clear();
        return;
    }
    qCWarning(tableLog) << "press" << *sent << "may have been posted to" << lane.destination.name
                        << "as the last run ended; it is not sent again";
    lane.state.mayHavePosted = *sent;
    lane.unmarked = *sent;
    markDelivered(lane);
}

bool SenderWorker::paced(Lane& lane) {
    const qint64 leftNs = lane.paceUntil.remainingTimeNSecs();
    if (leftNs <= 0) {
        return false;
    }
    // Checked again when the timer fires: the post never goes before the bucket fills.
    lane.retry.start(milliseconds((leftNs + 999'999) / 1'000'000));
    lane.state.sending = false;
    tell(lane);
    return true;
}

QNetworkReply* SenderWorker::send(Lane& lane, const PressOutbox::Post& post) {
    const Destination& d = lane.destination;
    // A Matrix post carries its link in the player's chain, after the last one delivered.
    std::optional<QString> previous;
    if (d.kind == Destination::Kind::Matrix && !m_log->path().isEmpty()) {
        previous = ChainNote(m_log->path(), d.id).previousFor(post.press.press.id);
    }
    const QByteArray body = TableMessage::bodyFor(d.kind, post.press, m_player, post.txn, previous);
    lane.linkedTo = previous.value_or(QString());
    lane.link = previous ? TableMessage::matrixLink(body) : QString();
    const QUrl url = d.kind == Destination::Kind::Matrix
                         ? PostAddress::matrixSend(d.homeserver, d.room, post.txn)
                         : (d.kind == Destination::Kind::Webhook ? waitingForTheMessage(lane.secret)
                                                                 : QUrl(lane.secret));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(int(m_rules.answerWithin.count()));
    // Lets a program of the group's own know a post sent again.
    request.setRawHeader(QByteArrayLiteral("Idempotency-Key"), post.txn.toLatin1());
    if (d.kind == Destination::Kind::Matrix) {
        request.setRawHeader(QByteArrayLiteral("Authorization"),
                             QByteArrayLiteral("Bearer ") + lane.secret.toUtf8());
    }
    if (!m_extraCa.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_extraCa);
        request.setSslConfiguration(tls);
    }
    return d.kind == Destination::Kind::Matrix ? m_network.put(request, body)
                                               : m_network.post(request, body);
}

void SenderWorker::answered(Lane& lane, QNetworkReply& reply) {
    using Problem = DestinationState::Problem;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply is closed: nothing to read.
    const QByteArray body = reply.isOpen() ? reply.readAll() : QByteArray();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    lane.state.status = status;
    // Every answer may say how full the service's bucket is.
    const std::optional<milliseconds> held =
        m_rules.paced(reply.rawHeader(QByteArrayLiteral("X-RateLimit-Remaining")),
                      reply.rawHeader(QByteArrayLiteral("X-RateLimit-Reset-After")),
                      reply.rawHeader(QByteArrayLiteral("X-RateLimit-Reset")), now);
    if (held) {
        lane.paceUntil.setRemainingTime(*held + m_rules.margin, Qt::PreciseTimer);
    }
    if (status >= 200 && status < 300) {
        lane.failures = 0;
        lane.state.problem = Problem::None;
        const QJsonObject made = QJsonDocument::fromJson(body).object();
        lane.state.message = made.value(QStringLiteral("id"))
                                 .toString(made.value(QStringLiteral("event_id")).toString());
        qCInfo(tableLog) << "press" << lane.sending << "posted to" << lane.destination.name
                         << "as message" << lane.state.message;
        lane.unmarked = lane.sending;
        if (!lane.link.isEmpty()) {
            ChainNote(m_log->path(), lane.destination.id)
                .write(lane.sending, lane.link, lane.linkedTo);
        }
        // Marked at once, whatever comes next: a post told delivered is never sent again.
        if (!markDelivered(lane)) {
            waitThenTry(lane, m_rules.first);
            return;
        }
        // While presses come, the next post waits for them to pause, or for its second.
        if (m_settle.isActive()) {
            lane.state.sending = false;
            lane.state.waiting = m_outbox ? m_outbox->waiting(lane.destination.id) : 0;
            tell(lane);
            return;
        }
        pump(lane);
        return;
    }
    ++lane.failures;
    if (status != 0 && noted(lane)) {
        // The service answered: it did not take the post.
        SendingNote(m_log->path(), lane.destination.id).clear();
    }
    if (status == 429) {
        lane.state.problem = Problem::RateLimited;
        const auto asked =
            m_rules.askedWait(reply.rawHeader(QByteArrayLiteral("Retry-After")), body, now);
        milliseconds wait = asked ? *asked : m_rules.backoff(lane.failures);
        wait = std::max(wait, held.value_or(wait)) + m_rules.margin;
        lane.paceUntil.setRemainingTime(wait, Qt::PreciseTimer);
        waitThenTry(lane, wait);
        return;
    }
    if (status >= 500 || status == 408) {
        lane.state.problem = Problem::ServerError;
        waitThenTry(lane, m_rules.backoff(lane.failures));
        return;
    }
    if (status != 0) {
        // Refused as it stands: tried again rarely, and at once when the destination is
        // given again.
        lane.state.problem = Problem::Refused;
        waitThenTry(lane, m_rules.longest);
        return;
    }
    switch (reply.error()) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::UnknownNetworkError:
        // Sent, perhaps taken: the note stays until it is known.
        break;
    default:
        // Refused before anything was sent: the post was not shown.
        if (noted(lane)) {
            SendingNote(m_log->path(), lane.destination.id).clear();
        }
        break;
    }
    switch (reply.error()) {
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        lane.state.problem = Problem::Certificate;
        waitThenTry(lane, m_rules.longest);
        return;
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        lane.state.problem = Problem::NoAnswer;
        break;
    default:
        lane.state.problem = Problem::Unreachable;
        break;
    }
    waitThenTry(lane, m_rules.backoff(lane.failures));
}

// The caller sets the problem first; this adds the rest of the state, and tell then sends it all.
void SenderWorker::waitThenTry(Lane& lane, milliseconds wait) {
    lane.state.sending = false;
    lane.state.waiting = m_outbox ? m_outbox->waiting(lane.destination.id) : 0;
    lane.state.nextTry = QDateTime::currentDateTimeUtc().addMSecs(wait.count());
    lane.retry.start(wait);
    tell(lane);
}

QString SenderWorker::preview(const Destination& destination) {
    std::optional<LogReader::Full> newest = ensureOutbox() ? m_outbox->newest() : std::nullopt;
    // With no log open or no press in it, a made-up press stands in, so there is always something
    // to show.
    const LogReader::Full press = newest ? std::move(*newest) : TableMessage::sample();
    const QByteArray body =
        TableMessage::bodyFor(destination.kind, press, m_player, QStringLiteral("…"));
    // Parsed again only to indent it. The body is built without the secret, so the preview cannot
    // show it.
    return QString::fromUtf8(QJsonDocument::fromJson(body).toJson(QJsonDocument::Indented));
}
