/*
 * Hands requests to a worker on another thread, so that the caller does not wait for the posting.
 * They are queued as calls on the worker and run there in the order made; arguments travel as
 * copies, except the log, which goes by address. The first request other than wake() makes the
 * worker and starts its thread.
 */
#include "TableSender.h"

#include "SenderWorker.h"

#include "RollLog.h"

TableSender::TableSender(RetryRules rules, QObject* parent)
    : QObject(parent)
    , m_rules(rules) {
    qRegisterMetaType<DestinationState>();
}

// The worker was made with m_rules and this object, so it is deleted while both still exist; calls
// queued before stop() run first.
TableSender::~TableSender() {
    // A post in flight is abandoned: it is still waiting in the outbox for the next run.
    m_worker.stop();
}

SenderWorker* TableSender::worker() {
    return m_worker.get([this] { return new SenderWorker(m_rules, *this); });
}

void TableSender::setLog(RollLog& log) {
    SenderWorker* w = worker();
    QMetaObject::invokeMethod(w, [w, log = &log] { w->setLog(*log); });
}

void TableSender::setDestination(const Destination& destination, const QString& secret) {
    SenderWorker* w = worker();
    QMetaObject::invokeMethod(w,
                              [w, destination, secret] { w->setDestination(destination, secret); });
}

void TableSender::removeDestination(const QString& id, bool forgetWaiting) {
    SenderWorker* w = worker();
    QMetaObject::invokeMethod(w,
                              [w, id, forgetWaiting] { w->removeDestination(id, forgetWaiting); });
}

void TableSender::setPlayer(const QString& player) {
    SenderWorker* w = worker();
    QMetaObject::invokeMethod(w, [w, player] { w->setPlayer(player); });
}

void TableSender::wake() {
    // Before the table is first used there is nothing to post.
    if (SenderWorker* w = m_worker.made()) {
        QMetaObject::invokeMethod(w, [w] { w->pressKept(); });
    }
}

void TableSender::addCaCertificates(const QList<QSslCertificate>& certificates) {
    SenderWorker* w = worker();
    QMetaObject::invokeMethod(w, [w, certificates] { w->addCaCertificates(certificates); });
}

void TableSender::askPreview(const Destination& destination) {
    SenderWorker* w = worker();
    // The text is made on the worker's thread and posted back, so that previewReady is emitted on
    // this object's thread. A reply still queued when the sender is destroyed is dropped.
    QMetaObject::invokeMethod(w, [this, w, destination] {
        const QString text = w->preview(destination);
        QMetaObject::invokeMethod(
            this, [this, id = destination.id, text] { emit previewReady(id, text); });
    });
}
