#pragma once

#include "LogReader.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QTextStream;
class QThread;

// A log's presses as a file: CSV, whose columns beside the shown words are the facts in a
// form any language reads (UTC times, stable names, JSON numbers), or plain text as shown.
class LogExport {
    Q_DECLARE_TR_FUNCTIONS(LogExport)

public:
    enum class Format { Csv, Text };
    static QString header(Format format);
    // Writes a press's lines to out, its dice lists as one line ("d6: 1 5 3; d20: 17", under
    // their stable names in CSV) unpacked as they are written, a chunk at a time; stops, false,
    // as soon as goOn says no.
    static bool write(QTextStream& out, const LogReader::Packed& press, Format format,
                      const std::function<bool()>& goOn);
    // What the export says of a file it could not write.
    static QString cannotWrite(const QString& file, QFileDevice::FileError error,
                               const QString& errorString);
};

// Writes presses to a file on a thread of its own, oldest first, in batches of a few megabytes
// of dice, each press as it is unpacked, so that a log of the largest presses takes no more
// memory than a log of small ones. The file is replaced only once it is whole (QSaveFile);
// Cancel, or the file's first failure, ends it within a chunk of a press, and leaves the file
// as it was.
class ExportJob : public QObject {
    Q_OBJECT

public:
    // Every press of the log at path, or those ids alone when there are any.
    ExportJob(QString logPath, QString file, LogExport::Format format, std::vector<qint64> ids,
              QObject* parent = nullptr);
    ~ExportJob() override;

    void start();
    void cancel();
    bool isCancelled() const { return m_cancelled; }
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
