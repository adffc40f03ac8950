/*
 * Follows one Matrix room over HTTP and emits its messages as RoomEntry lists, along with the
 * reader's state. RoomReader's methods post their work to a RoomWorker, which does the network,
 * timer and file work on its own thread. The worker has one request out at a time: ask() sends the
 * current step's request, take() gathers the body, answered() judges it and read() picks the next
 * step. Failures keep the step and let the timer call ask() again. A fresh start goes through
 * First, Back if there is more history, then Poll; a kept token starts at Poll.
 */
#include "RoomReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QSslConfiguration>

#include <QTimer>
#include <QUrlQuery>

#include <deque>
#include <set>

using std::chrono::milliseconds;

namespace {

// Encodes all but unreserved characters, so a room id such as !abc:host becomes %21abc%3Ahost.
// Without it, a slash in an id would split the path, and an ampersand in a token would end the
// query item.
QString segment(const QString& s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

QUrl apiUrl(const QUrl& homeserver, const QString& path, const QUrlQuery& query) {
    QUrl url =
        homeserver.adjusted(QUrl::StripTrailingSlash | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // The path so far is taken fully encoded and set in tolerant mode so that escapes made by
    // segment() stay as they are; decoded mode would turn their % into %25. A homeserver under
    // /base/ gives /base/_matrix/client/v3/sync.
    url.setPath(url.path(QUrl::FullyEncoded) + QStringLiteral("/_matrix/client/v3") + path,
                QUrl::TolerantMode);
    url.setQuery(query);
    return url;
}

QJsonObject messagesOnly() {
    return {{QStringLiteral("types"), QJsonArray{QStringLiteral("m.room.message")}}};
}

// The room's messages alone: no other room, no state, presence, receipts or account data.
QString syncFilter(const QString& room, int limit) {
    // An empty types list lets no event type through, which is how the filter switches a section
    // off; leaving the section out would let everything in.
    const QJsonArray none;
    const QJsonObject nothing{{QStringLiteral("types"), none}};
    QJsonObject timeline = messagesOnly();
    timeline.insert(QStringLiteral("limit"), limit);
    const QJsonObject roomFilter{{QStringLiteral("rooms"), QJsonArray{room}},
                                 {QStringLiteral("timeline"), timeline},
                                 {QStringLiteral("state"), nothing},
                                 {QStringLiteral("ephemeral"), nothing},
                                 {QStringLiteral("account_data"), nothing}};
    const QJsonObject filter{{QStringLiteral("room"), roomFilter},
                             {QStringLiteral("presence"), nothing},
                             {QStringLiteral("account_data"), nothing}};
    return QString::fromUtf8(QJsonDocument(filter).toJson(QJsonDocument::Compact));
}

} // namespace

// The reader's side on its own thread.
class RoomWorker : public QObject {
public:
    // Runs on the creating thread, so nothing here may start the timer or a request yet.
    RoomWorker(RetryRules rules, RoomReader& owner)
        : m_rules(rules)
        , m_owner(owner) {
        // The worker is made on the GUI thread and moved; its children move with it.
        m_network.setParent(this);
        // Members are not children until given a parent, and moveToThread() takes only children
        // along. They are destroyed before the QObject base and leave its child list then, so they
        // are not deleted twice.
        m_retry.setParent(this);
        // Redirects are not followed, so the access token goes to the chosen homeserver alone. A
        // 3xx answer then counts as a server error in answered().
        m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        m_retry.setSingleShot(true);
        m_retry.setTimerType(Qt::PreciseTimer);
        connect(&m_retry, &QTimer::timeout, this, [this] { ask(); });
    }
    ~RoomWorker() override { stop(); }

    void start(const Destination& destination, const QString& token, const QString& file) {
        // Drops the old request and timer before the fields change, so no answer for the former
        // room is read as one for the new room.
        stop();
        m_destination = destination;
        m_accessToken = token;
        m_file = file;
        m_failures = 0;
        m_gave = false;
        m_recent.clear();
        m_recentIds.clear();
        m_state = {};
        // Needs m_destination and m_file already set, as the kept token is compared with both the
        // room and the homeserver.
        m_since = keptToken();
        m_step = m_since.isEmpty() ? Step::First : Step::Poll;
        m_state.caughtUp = m_step == Step::Poll;
        if (const auto problem = PostAddress::problemWith(destination.homeserver);
            problem || !PostAddress::isRoomId(destination.room)) {
            // Returns with m_running still false and no retry set: a bad address does not mend by
            // waiting, so it takes another start() to go on.
            m_state.problem = RoomReaderState::Problem::BadAddress;
            tell();
            return;
        }
        m_running = true;
        tell();
        ask();
    }

    void stop() {
        m_running = false;
        m_retry.stop();
        if (QNetworkReply* reply = m_reply) {
            // Cleared before abort(), which emits finished at once: the handler compares its reply
            // with m_reply, finds no match, and so neither reports a failure nor starts a retry.
            m_reply = nullptr;
            reply->abort();
            reply->deleteLater();
        }
    }

    void setLongPoll(milliseconds wait) { m_longPoll = wait; }
    void addCaCertificates(const QList<QSslCertificate>& certificates) {
        m_extraCa += certificates;
    }

private:
    enum class Step { First, Back, Poll };

    // Empty stands for no usable token, whatever the cause: no file, one over 4096 bytes, broken
    // JSON or another room. The worker then starts over from First.
    QString keptToken() const {
        QFile file(m_file);
        if (m_file.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > 4096) {
            return {};
        }
        const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
        // A token of another room or server reads nothing of this one.
        if (kept.value(QStringLiteral("room")).toString() != m_destination.room ||
            kept.value(QStringLiteral("homeserver")).toString() !=
                m_destination.homeserver.toString()) {
            return {};
        }
        return kept.value(QStringLiteral("since")).toString();
    }

    void keepToken() {
        if (m_file.isEmpty()) {
            return;
        }
        QDir().mkpath(QFileInfo(m_file).absolutePath());
        // QSaveFile writes aside and replaces the old file on commit, so a crash midway leaves the
        // former token whole. A failed write is passed over; the cost is that the next start
        // resumes from an older point.
        QSaveFile file(m_file);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        const QJsonObject kept{{QStringLiteral("homeserver"), m_destination.homeserver.toString()},
                               {QStringLiteral("room"), m_destination.room},
                               {QStringLiteral("since"), m_since}};
        file.write(QJsonDocument(kept).toJson(QJsonDocument::Compact));
        file.commit();
    }

    void ask() {
        // Keeps a stopped worker from sending again, whichever path led here.
        if (!m_running) {
            return;
        }
        QUrlQuery query;
        milliseconds wait{0};
        QString path = QStringLiteral("/sync");
        switch (m_step) {
        case Step::First:
            query.addQueryItem(QStringLiteral("filter"),
                               segment(syncFilter(m_destination.room, RoomReader::FirstMessages)));
            // Zero has the server answer at once with what it has; waiting for news makes sense
            // only in Poll.
            query.addQueryItem(QStringLiteral("timeout"), QStringLiteral("0"));
            break;
        case Step::Back:
            path = QStringLiteral("/rooms/") + segment(m_destination.room) +
                   QStringLiteral("/messages");
            // Walks backwards (dir b) from the token that the first sync gave for the start of its
            // timeline.
            query.addQueryItem(QStringLiteral("from"), segment(m_back));
            query.addQueryItem(QStringLiteral("dir"), QStringLiteral("b"));
            query.addQueryItem(QStringLiteral("limit"), QString::number(RoomReader::FirstMessages));
            query.addQueryItem(QStringLiteral("filter"),
                               segment(QString::fromUtf8(
                                   QJsonDocument(messagesOnly()).toJson(QJsonDocument::Compact))));
            break;
        case Step::Poll:
            wait = m_longPoll;
            query.addQueryItem(
                QStringLiteral("filter"),
                segment(syncFilter(m_destination.room, RoomReader::EntriesAnAnswer)));
            query.addQueryItem(QStringLiteral("since"), segment(m_since));
            query.addQueryItem(QStringLiteral("timeout"), QString::number(wait.count()));
            break;
        }
        QNetworkRequest request(apiUrl(m_destination.homeserver, path, query));
        // The server may stay silent for the whole long poll, so the limit must exceed it: a 30 s
        // poll with 20 s allowed for the answer gives 50 s. With the answer time alone, a quiet
        // room would look unreachable.
        request.setTransferTimeout(int((wait + m_rules.answerWithin).count()));
        request.setRawHeader(QByteArrayLiteral("Authorization"),
                             QByteArrayLiteral("Bearer ") + m_accessToken.toUtf8());
        if (!m_extraCa.isEmpty()) {
            // The extra certificates are added to the system's defaults and do not replace them,
            // so publicly signed servers still work.
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.addCaCertificates(m_extraCa);
            request.setSslConfiguration(tls);
        }
        // The body and its flag belong to one request and are reset before the next is sent;
        // leftovers would be joined to the new answer.
        m_body.clear();
        m_tooLarge = false;
        QNetworkReply* reply = m_network.get(request);
        m_reply = reply;
        connect(reply, &QNetworkReply::readyRead, this, [this, reply] { take(*reply); });
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            reply->deleteLater();
            // A reply that stop() let go of no longer matches and is only deleted.
            if (m_reply == reply) {
                m_reply = nullptr;
                answered(*reply);
            }
        });
    }

    // Reads the answer as it comes, and drops one past the limit before it is all in memory.
    void take(QNetworkReply& reply) {
        if (m_tooLarge) {
            return;
        }
        // Counts the bytes waiting as well as those held, so the limit is applied before they are
        // copied.
        if (m_body.size() + reply.bytesAvailable() > RoomReader::AnswerBytes) {
            m_tooLarge = true;
            m_body.clear();
            // abort() emits finished, which leads to answered(); the flag must be set by then so
            // that the cause is told as TooLarge.
            reply.abort();
            return;
        }
        m_body += reply.readAll();
    }

    void answered(QNetworkReply& reply) {
        using Problem = RoomReaderState::Problem;
        // Collects bytes that came after the last readyRead. This can itself pass the limit, which
        // is why the flag is tested again below.
        if (!m_tooLarge && reply.isOpen()) {
            take(reply);
        }
        const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        m_state.status = status;
        // Tested first, because the abort in take() also leaves OperationCanceledError, which the
        // later check would report as Unreachable.
        if (m_tooLarge) {
            fail(Problem::TooLarge, m_rules.backoff(++m_failures));
            return;
        }
        if (status == 429) {
            const auto asked = m_rules.askedWait(reply.rawHeader(QByteArrayLiteral("Retry-After")),
                                                 m_body, QDateTime::currentDateTimeUtc());
            // Counted even when the server named its own wait, so a later failure without one
            // backs off from the right place.
            ++m_failures;
            fail(Problem::RateLimited, asked ? *asked : m_rules.backoff(m_failures));
            return;
        }
        // The error is checked along with the status: an answer cut off by the timeout can already
        // have its 200, and half a body must not be parsed.
        if (status == 0 || reply.error() == QNetworkReply::OperationCanceledError ||
            reply.error() == QNetworkReply::TimeoutError) {
            fail(Problem::Unreachable, m_rules.backoff(++m_failures));
            return;
        }
        if (status < 200 || status >= 300) {
            fail(status == 401 || status == 403 ? Problem::Refused : Problem::ServerError,
                 m_rules.backoff(++m_failures));
            return;
        }
        const QJsonObject answer = QJsonDocument::fromJson(m_body).object();
        m_body.clear();
        // A 200 that does not hold the expected JSON is treated as a server failure. Broken JSON
        // becomes an empty object and is turned down by read().
        if (!read(answer)) {
            fail(Problem::ServerError, m_rules.backoff(++m_failures));
            return;
        }
        m_failures = 0;
        // Worked out before the fields below are overwritten. Without it each quiet poll would
        // emit an unchanged state.
        const bool changed = m_state.problem != Problem::None || m_state.nextTry.isValid() ||
                             m_state.caughtUp != (m_step == Step::Poll);
        m_state.problem = Problem::None;
        m_state.nextTry = {};
        m_state.caughtUp = m_step == Step::Poll;
        if (changed) {
            tell();
        }
        // After messages, the next come together: a room flooding events wakes the program
        // a few times a second, not once an event.
        if (std::exchange(m_gave, false) && m_step == Step::Poll) {
            m_retry.start(RoomReader::Gather);
        } else {
            ask();
        }
    }

    // Takes an answer of the step; false when it is not one.
    bool read(const QJsonObject& answer) {
        if (m_step == Step::Back) {
            const QJsonValue chunk = answer.value(QStringLiteral("chunk"));
            // Turned down before anything is changed: the step, m_back and m_first stay, so the
            // retry asks for the same page.
            if (!chunk.isArray()) {
                return false;
            }
            // /messages gives the newest first.
            QJsonArray events;
            const QJsonArray got = chunk.toArray();
            for (qsizetype i = got.size() - 1; i >= 0; --i) {
                // Turned round to oldest first: c, b, a becomes a, b, c, and the held newer
                // entries follow. Events that are in both were remembered with the first sync and
                // are left out here.
                events.append(got[i]);
            }
            QList<RoomEntry> entries = entriesOf(events);
            entries += m_first;
            m_first.clear();
            give(entries);
            m_step = Step::Poll;
            // Saved only after the entries were given. A stop between the two means reading some
            // again, whereas the other order could skip them.
            keepToken();
            return true;
        }
        const QJsonValue next = answer.value(QStringLiteral("next_batch"));
        // Must come before entriesOf(), which marks ids as read: if the answer were refused after
        // that, the retry would drop the same events as repeats.
        if (!next.isString() || next.toString().isEmpty() || next.toString().size() > 1024) {
            return false;
        }
        // A quiet poll leaves the room out; the missing keys then yield an empty object and no
        // entries, which is no failure.
        const QJsonObject timeline =
            answer
                .value(QStringLiteral("rooms"))[QStringLiteral("join")][m_destination.room]
                                               [QStringLiteral("timeline")]
                .toObject();
        QList<RoomEntry> entries = entriesOf(timeline.value(QStringLiteral("events")).toArray());
        m_since = next.toString();
        const QString back = timeline.value(QStringLiteral("prev_batch")).toString();
        // Only the first sync is extended backwards. The token is not saved yet, so stopping
        // before the older page arrives makes the next start begin at First again, without a gap.
        if (m_step == Step::First && timeline.value(QStringLiteral("limited")).toBool() &&
            !back.isEmpty() && back.size() <= 1024) {
            // Further back before anything is shown, so that the room reads in order.
            m_first = entries;
            m_back = back;
            m_step = Step::Back;
            return true;
        }
        give(entries);
        m_step = Step::Poll;
        keepToken();
        return true;
    }

    // The entries of events, oldest first, each event once; of a flood, the newest alone.
    QList<RoomEntry> entriesOf(const QJsonArray& events) {
        QList<RoomEntry> entries;
        // With five events more than the limit, from is 5 and the five oldest are neither read nor
        // remembered.
        const qsizetype from = std::max<qsizetype>(0, events.size() - RoomReader::EntriesAnAnswer);
        for (qsizetype i = from; i < events.size(); ++i) {
            RoomEntry entry = roomentry::read(events[i].toObject());
            // Entries without an id cannot be compared, so they go through each time. Refused
            // entries are handed on too, for the owner to deal with.
            if (!entry.eventId.isEmpty() && !remember(entry.eventId)) {
                continue;
            }
            entries << entry;
        }
        return entries;
    }

    // False when the event was read before.
    bool remember(const QString& id) {
        if (!m_recentIds.insert(id).second) {
            return false;
        }
        m_recent.push_back(id);
        if (m_recent.size() > 4096) {
            m_recentIds.erase(m_recent.front());
            m_recent.pop_front();
        }
        return true;
    }

    void give(const QList<RoomEntry>& entries) {
        if (!entries.isEmpty()) {
            // Tells answered() to wait for the gather delay before the next poll.
            m_gave = true;
            emit m_owner.entriesRead(entries);
        }
    }

    // Leaves m_step alone, so the timer repeats the step that failed. The owner learns of the
    // problem and the time of the next try together.
    void fail(RoomReaderState::Problem problem, milliseconds wait) {
        m_state.problem = problem;
        m_state.nextTry = QDateTime::currentDateTimeUtc().addMSecs(wait.count());
        tell();
        m_retry.start(wait);
    }

    // Emitted on the worker's thread; a receiver on another thread gets a queued copy.
    void tell() { emit m_owner.stateChanged(m_state); }

    const RetryRules m_rules;
    RoomReader& m_owner;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_retry;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_running = false;
    bool m_gave = false;
    Destination m_destination;
    QString m_accessToken;
    QString m_file;
    QString m_since;
    QString m_back;
    QList<RoomEntry> m_first;
    Step m_step = Step::First;
    int m_failures = 0;
    milliseconds m_longPoll{30000};
    QList<QSslCertificate> m_extraCa;
    std::deque<QString> m_recent;
    std::set<QString> m_recentIds;
    RoomReaderState m_state;
};

RoomReader::RoomReader(RetryRules rules, QObject* parent)
    : QObject(parent)
    , m_rules(rules) {
    // Queued signals look their argument types up at run time, so these are registered before a
    // worker can emit one.
    qRegisterMetaType<RoomReaderState>();
    qRegisterMetaType<RoomEntry>();
    qRegisterMetaType<QList<RoomEntry>>();
}

RoomReader::~RoomReader() {
    // The worker emits this object's signals through a reference, so it is stopped while the
    // object is still whole.
    m_worker.stop();
}

// The worker is made at the first call that needs it, with the rules given at construction.
RoomWorker* RoomReader::worker() {
    return m_worker.get([this] { return new RoomWorker(m_rules, *this); });
}

void RoomReader::start(const Destination& destination, const QString& accessToken,
                       const QString& tokenFile) {
    RoomWorker* w = worker();
    // The lambda runs later on the worker's thread, so it captures copies; references to the
    // arguments could be gone by then.
    QMetaObject::invokeMethod(w, [w, destination, accessToken, tokenFile] {
        w->start(destination, accessToken, tokenFile);
    });
}

void RoomReader::stop() {
    // Asks for a worker already made, so stopping a reader that was never used creates none. The
    // stop is posted, so signals already queued can still arrive after this returns.
    if (RoomWorker* w = m_worker.made()) {
        QMetaObject::invokeMethod(w, [w] { w->stop(); });
    }
}

// Applies from the next poll sent; one already out keeps the wait it was sent with.
void RoomReader::setLongPoll(std::chrono::milliseconds wait) {
    RoomWorker* w = worker();
    QMetaObject::invokeMethod(w, [w, wait] { w->setLongPoll(wait); });
}

// Adds to the certificates given earlier, which also last across start() and stop(). They take
// effect with the next request.
void RoomReader::addCaCertificates(const QList<QSslCertificate>& certificates) {
    RoomWorker* w = worker();
    QMetaObject::invokeMethod(w, [w, certificates] { w->addCaCertificates(certificates); });
}
