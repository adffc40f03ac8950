#include "TableSender.h"

#include "SenderWorker.h"

#include "RollLog.h"

#include <QThread>

TableSender::TableSender(RetryRules rules, QObject* parent)
    : QObject(parent)
    , m_thread(std::make_unique<QThread>()) {
    qRegisterMetaType<DestinationState>();
    m_thread->setObjectName(QStringLiteral("table sender"));
    m_worker = new SenderWorker(rules, *this);
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
}

TableSender::~TableSender() {
    // A post in flight is abandoned: it is still waiting in the outbox for the next run.
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { delete worker; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void TableSender::setLog(RollLog& log) {
    QMetaObject::invokeMethod(m_worker, [w = m_worker, log = &log] { w->setLog(*log); });
}

void TableSender::setDestination(const Destination& destination, const QString& secret) {
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, destination, secret] { w->setDestination(destination, secret); });
}

void TableSender::removeDestination(const QString& id, bool forgetWaiting) {
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, id, forgetWaiting] { w->removeDestination(id, forgetWaiting); });
}

void TableSender::setPlayer(const QString& player) {
    QMetaObject::invokeMethod(m_worker, [w = m_worker, player] { w->setPlayer(player); });
}

void TableSender::wake() {
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->pressKept(); });
}

void TableSender::addCaCertificates(const QList<QSslCertificate>& certificates) {
    QMetaObject::invokeMethod(m_worker,
                              [w = m_worker, certificates] { w->addCaCertificates(certificates); });
}

void TableSender::askPreview(const Destination& destination) {
    QMetaObject::invokeMethod(m_worker, [this, w = m_worker, destination] {
        const QString text = w->preview(destination);
        QMetaObject::invokeMethod(
            this, [this, id = destination.id, text] { emit previewReady(id, text); });
    });
}
