#pragma once

#include "LogReader.h"

#include <QCoreApplication>
#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

class QIODevice;
class QThread;

// A log's presses as a file: CSV, whose columns beside the shown words are the facts in a
// form any language reads (UTC times, stable names, JSON numbers), or plain text as shown.
class LogExport {
    Q_DECLARE_TR_FUNCTIONS(LogExport)

public:
    enum class Format { Csv, Text };
    static QString header(Format format);
    static QString lines(const LogReader::Full& press, Format format);
    // The dice lists as one line: "d6: 1 5 3; d20: 17", under their stable names.
    static QString diceText(const std::vector<LoggedDice>& groups, bool shown);
};

// Writes presses to a file on a thread of its own, oldest first, in batches; the file is
// replaced only once it is whole (QSaveFile), and a cancelled export leaves no file.
class ExportJob : public QObject {
    Q_OBJECT

public:
    // Every press of the log at path, or those ids alone when there are any.
    ExportJob(QString logPath, QString file, LogExport::Format format, std::vector<qint64> ids,
              QObject* parent = nullptr);
    ~ExportJob() override;

    void start();
    void cancel();
    // For code with no event loop: runs on the calling thread.
    bool runHere();

signals:
    void progressed(qint64 done, qint64 total);
    // ok is false when it was cancelled or could not be written; message says which.
    void finished(bool ok, const QString& message);

private:
    bool run(QString& message);

    QString m_logPath;
    QString m_file;
    LogExport::Format m_format;
    std::vector<qint64> m_ids;
    std::atomic<bool> m_cancelled = false;
    std::unique_ptr<QThread> m_thread;
};
