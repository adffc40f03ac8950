#pragma once

#include <QMetaObject>
#include <QString>
#include <QThread>

#include <memory>

// A worker object on a thread of its own, made when it is first needed (not at start) and
// deleted on that thread before the thread ends.
template <typename Worker> class WorkerThread {
public:
    explicit WorkerThread(QString name)
        : m_name(std::move(name)) {}
    ~WorkerThread() { stop(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // The worker, made by make() and moved to its thread the first time.
    template <typename Make> Worker* get(Make make) {
        if (!m_worker) {
            m_thread = std::make_unique<QThread>();
            m_thread->setObjectName(m_name);
            m_worker = make();
            m_worker->moveToThread(m_thread.get());
            m_thread->start();
        }
        return m_worker;
    }
    // The worker once made; null before.
    Worker* made() const { return m_worker; }

    // Deletes the worker on its thread and ends the thread; the owner calls it first in its
    // destructor, while everything the worker refers to is still there.
    void stop() {
        if (!m_worker) {
            return;
        }
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { delete worker; }, Qt::BlockingQueuedConnection);
        m_worker = nullptr;
        m_thread->quit();
        m_thread->wait();
    }

private:
    const QString m_name;
    std::unique_ptr<QThread> m_thread;
    Worker* m_worker = nullptr;
};
