#include "LogExport.h"

#include "DiceBlob.h"
#include "PressText.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <QThread>

#include <charconv>
#include <limits>

namespace {

// A cell a spreadsheet would run as a formula gets a leading quote, so it is read as text.
// A plain negative number ("-2") stays a number: it cannot be a formula, and is a count.
bool runsAsFormula(const QString& field) {
    if (field.isEmpty()) {
        return false;
    }
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("-\\d+(\\.\\d+)?")));
    const QChar first = field.front();
    return first == u'=' || first == u'+' || first == u'@' || first == u'\t' || first == u'\r' ||
           (first == u'-' && !number.match(field).hasMatch());
}

bool needsQuotes(const QString& field) {
    return field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
           field.contains(u'\r');
}

QString csvField(QString field) {
    if (runsAsFormula(field)) {
        field.prepend(u'\'');
    }
    if (needsQuotes(field)) {
        field.replace(u'"', QStringLiteral("\"\""));
        return u'"' + field + u'"';
    }
    return field;
}

QString json(const QJsonObject& facts) {
    return QString::fromUtf8(QJsonDocument(facts).toJson(QJsonDocument::Compact));
}

// What an export holds at a time: presses read by the megabytes of their dice (at most 512 of
// them, so that small ones report progress as often), and a press's dice handed to the file
// 32 K characters at a time.
constexpr int BatchPresses = 512;
constexpr qint64 BatchBytes = 4 << 20;
constexpr qsizetype ChunkChars = 1 << 15;

// A press's dice lists as one line, "d6: 1 5 3; d20: 17", built a chunk at a time: the
// largest press's line is half a million characters.
class DiceLine {
public:
    DiceLine(const std::vector<diceblob::PackedList>& lists, bool shown)
        : m_lists(lists)
        , m_shown(shown) {}

    // The line with each list cut to its first two dice: it starts as the whole line does,
    // has the same labels, and is one number alone only where the whole line is, so CSV
    // quotes the whole line as it would quote this.
    QString head() const {
        QString chunk;
        build(chunk, 2, false, [](QString&) { return true; });
        return chunk;
    }

    // Writes the line, each '"' doubled where it is quoted; false once goOn says no.
    bool write(QTextStream& out, bool quoted, const std::function<bool()>& goOn) const {
        QString chunk;
        chunk.reserve(ChunkChars + 64);
        const bool whole = build(chunk, std::numeric_limits<std::size_t>::max(), quoted,
                                 [&out, &goOn](QString& full) {
                                     out << full;
                                     full.truncate(0);
                                     return goOn();
                                 });
        out << chunk;
        return whole && goOn();
    }

private:
    template <typename Flush>
    bool build(QString& chunk, std::size_t most, bool quoted, Flush flush) const {
        for (std::size_t l = 0; l < m_lists.size(); ++l) {
            const diceblob::PackedList& list = m_lists[l];
            if (l > 0) {
                chunk += QStringLiteral("; ");
            }
            if (!list.label.isEmpty() || m_shown) {
                QString label = m_shown ? PressText::diceLabel(list.label) : list.label;
                if (quoted) {
                    label.replace(u'"', QStringLiteral("\"\""));
                }
                chunk += label + QStringLiteral(": ");
            }
            const std::size_t count = std::min(list.count, most);
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) {
                    chunk += u' ';
                }
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, list[i]).ptr;
                chunk += QLatin1StringView(digits, end - digits);
                if (chunk.size() >= ChunkChars && !flush(chunk)) {
                    return false;
                }
            }
        }
        return true;
    }

    const std::vector<diceblob::PackedList>& m_lists;
    bool m_shown;
};

// Hands what is written on to the file, keeping the file's first failure as the file said it
// ("No space left on device"): the file's own error is cleared by its next call.
class KeptFailure : public QIODevice {
public:
    explicit KeptFailure(QSaveFile& file)
        : m_file(file) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool failed() const { return m_error != QFileDevice::NoError; }
    QFileDevice::FileError fileError() const { return m_error; }
    QString fileErrorString() const { return m_errorString; }

    // What the file still holds in its buffer, to the disk.
    void flushFile() {
        if (!failed() && !m_file.flush()) {
            keep();
        }
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failed()) {
            return -1;
        }
        // A disk that fills writes what fits, and says why only when asked for the rest.
        for (qint64 done = 0; done < size;) {
            const qint64 written = m_file.write(data + done, size - done);
            if (written <= 0) {
                keep();
                return -1;
            }
            done += written;
        }
        return size;
    }

private:
    void keep() {
        m_error = m_file.error() == QFileDevice::NoError ? QFileDevice::WriteError : m_file.error();
        m_errorString = m_file.errorString();
    }

    QSaveFile& m_file;
    QFileDevice::FileError m_error = QFileDevice::NoError;
    QString m_errorString;
};

std::vector<diceblob::PackedList> listsOf(const LogReader::Packed& press) {
    auto lists = diceblob::unpack(press.dice, press.labels);
    return lists ? std::move(*lists) : std::vector<diceblob::PackedList>{};
}

} // namespace

QString LogExport::header(Format format) {
    if (format == Format::Text) {
        return {};
    }
    // The names stand in the order of the fields in lines, so a column added, moved or removed
    // here must be changed there too.
    return QStringLiteral("id,time_utc,window,test,entries,outcome,every_one_a_1,reroll_of,dice,"
                          "shown_time,shown_window,shown_entries,shown_result\r\n");
}

bool LogExport::write(QTextStream& out, const LogReader::Packed& packed, Format format,
                      const std::function<bool()>& goOn) {
    const LoggedPress& press = packed.press;
    const auto lists = listsOf(packed);
    if (format == Format::Csv) {
        const auto cells = [](const QStringList& fields) {
            QStringList quoted;
            for (const QString& field : fields) {
                quoted << csvField(field);
            }
            return quoted.join(u',');
        };
        out << cells({
                   QString::number(press.id),
                   press.at.toUTC().toString(Qt::ISODateWithMs),
                   press.window,
                   press.test,
                   json(press.entries),
                   json(press.outcome),
                   press.everyOneAOne ? QStringLiteral("1") : QStringLiteral("0"),
                   press.rerollOf ? QString::number(*press.rerollOf) : QString(),
               })
            << u',';
        const DiceLine dice(lists, false);
        const QString head = dice.head();
        const bool quoted = needsQuotes(head);
        if (quoted) {
            out << u'"';
        }
        if (runsAsFormula(head)) {
            out << u'\'';
        }
        if (!dice.write(out, quoted, goOn)) {
            return false;
        }
        if (quoted) {
            out << u'"';
        }
        out << u','
            << cells({PressText::time(press.at), PressText::windowAndTest(press),
                      PressText::entries(press), PressText::result(press)})
            << QStringLiteral("\r\n");
        return goOn();
    }
    out << QStringList{PressText::time(press.at), PressText::windowAndTest(press),
                       PressText::entries(press), PressText::result(press)}
               .join(QStringLiteral(" | "))
        << QStringLiteral("\n  ");
    if (!DiceLine(lists, true).write(out, false, goOn)) {
        return false;
    }
    out << u'\n';
    return goOn();
}

QString LogExport::cannotWrite(const QString& file, QFileDevice::FileError error,
                               const QString& errorString) {
    // Qt tells a full disk (ENOSPC) by this error alone; its words would be the system's.
    if (error == QFileDevice::ResourceError) {
        return tr("The roll log could not be written to %1: the disk is full.")
            .arg(QDir::toNativeSeparators(file));
    }
    return tr("The roll log could not be written to %1: %2")
        .arg(QDir::toNativeSeparators(file), errorString);
}

ExportJob::ExportJob(QString logPath, QString file, LogExport::Format format,
                     std::vector<qint64> ids, QObject* parent)
    : QObject(parent)
    , m_logPath(std::move(logPath))
    , m_file(std::move(file))
    , m_format(format)
    , m_ids(std::move(ids)) {}

ExportJob::~ExportJob() {
    cancel();
    // The thread works on this object's members, so it must end before they are destroyed. There
    // is no thread if start was never called.
    if (m_thread) {
        m_thread->wait();
    }
}

void ExportJob::cancel() {
    // run never clears the flag, so a job cancelled before it starts ends as cancelled too.
    m_cancelled = true;
}

void ExportJob::start() {
    m_thread.reset(QThread::create([this] {
        QString message;
        const bool ok = run(message);
        // Queued to this object, so finished is emitted on the job's own thread; a call still
        // waiting when the job is destroyed is dropped. The message is copied, as the local one is
        // gone by then.
        QMetaObject::invokeMethod(
            this, [this, ok, message] { emit finished(ok, message); }, Qt::QueuedConnection);
    }));
    m_thread->start(QThread::LowPriority);
}

bool ExportJob::runHere() {
    QString message;
    const bool ok = run(message);
    emit finished(ok, message);
    return ok;
}

bool ExportJob::run(QString& message) {
    LogReader reader(m_logPath);
    const LogReader::Bounds bounds = reader.bounds();
    const qint64 total = m_ids.empty() ? bounds.count() : static_cast<qint64>(m_ids.size());
    QSaveFile file(m_file);
    // The text stream buffers; a buffered file would word a full disk as a failed write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        message = LogExport::cannotWrite(m_file, file.error(), file.errorString());
        return false;
    }
    KeptFailure device(file);
    QTextStream out(&device);
    // A full disk stays full: the first failure ends the export as Cancel does.
    const std::function<bool()> goOn = [&] {
        return !m_cancelled && out.status() == QTextStream::Ok && !device.failed();
    };
    out << LogExport::header(m_format);
    qint64 written = 0;
    const auto writeAll = [&](const std::vector<LogReader::Packed>& presses) {
        for (const LogReader::Packed& press : presses) {
            if (!LogExport::write(out, press, m_format, goOn)) {
                return false;
            }
            ++written;
        }
        return true;
    };
    const auto report = [this, total](qint64 done) {
        QMetaObject::invokeMethod(
            this, [this, done, total] { emit progressed(done, total); }, Qt::QueuedConnection);
    };
    if (m_ids.empty()) {
        qint64 after = bounds.oldest - 1;
        for (;;) {
            const auto presses = reader.packedBatch(after, BatchPresses, BatchBytes);
            if (presses.empty() || !writeAll(presses)) {
                break;
            }
            after = presses.back().press.id;
            report(written);
        }
    } else {
        std::size_t next = 0;
        while (next < m_ids.size() && goOn()) {
            if (!writeAll(reader.packedPresses(m_ids, next, BatchBytes))) {
                break;
            }
            report(static_cast<qint64>(next));
        }
    }
    out.flush();
    device.flushFile();
    if (m_cancelled) {
        file.cancelWriting();
        message = LogExport::tr("The export was cancelled; no file was written.");
        return false;
    }
    if (device.failed() || out.status() != QTextStream::Ok) {
        message = LogExport::cannotWrite(m_file, device.fileError(), device.fileErrorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        message = LogExport::cannotWrite(m_file, file.error(), file.errorString());
        return false;
    }
    message = LogExport::tr("%Ln presses written to %1.", nullptr, static_cast<int>(written))
                  .arg(QDir::toNativeSeparators(m_file));
    return true;
}
