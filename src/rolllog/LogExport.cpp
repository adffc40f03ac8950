#include "LogExport.h"

#include "PressText.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <QThread>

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

QString csvField(QString field) {
    if (runsAsFormula(field)) {
        field.prepend(u'\'');
    }
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
        field.contains(u'\r')) {
        field.replace(u'"', QStringLiteral("\"\""));
        return u'"' + field + u'"';
    }
    return field;
}

QString json(const QJsonObject& facts) {
    return QString::fromUtf8(QJsonDocument(facts).toJson(QJsonDocument::Compact));
}

constexpr int Batch = 512;

} // namespace

QString LogExport::header(Format format) {
    if (format == Format::Text) {
        return {};
    }
    return QStringLiteral("id,time_utc,window,test,entries,outcome,every_one_a_1,reroll_of,dice,"
                          "shown_time,shown_window,shown_entries,shown_result\r\n");
}

QString LogExport::diceText(const std::vector<LoggedDice>& groups, bool shown) {
    QStringList parts;
    for (const LoggedDice& group : groups) {
        QStringList dice;
        dice.reserve(static_cast<qsizetype>(group.dice.size()));
        for (const dice::DieResult die : group.dice) {
            dice << QString::number(die);
        }
        const QString label = shown ? PressText::diceLabel(group.label) : group.label;
        parts << (group.label.isEmpty() && !shown ? dice.join(u' ')
                                                  : label + QStringLiteral(": ") + dice.join(u' '));
    }
    return parts.join(QStringLiteral("; "));
}

QString LogExport::lines(const LogReader::Full& full, Format format) {
    const LoggedPress& press = full.press;
    if (format == Format::Csv) {
        const QStringList fields{
            QString::number(press.id),
            press.at.toUTC().toString(Qt::ISODateWithMs),
            press.window,
            press.test,
            json(press.entries),
            json(press.outcome),
            press.everyOneAOne ? QStringLiteral("1") : QStringLiteral("0"),
            press.rerollOf ? QString::number(*press.rerollOf) : QString(),
            diceText(full.dice, false),
            PressText::time(press.at),
            PressText::windowAndTest(press),
            PressText::entries(press),
            PressText::result(press),
        };
        QStringList quoted;
        for (const QString& field : fields) {
            quoted << csvField(field);
        }
        return quoted.join(u',') + QStringLiteral("\r\n");
    }
    const QStringList head{PressText::time(press.at), PressText::windowAndTest(press),
                           PressText::entries(press), PressText::result(press)};
    return head.join(QStringLiteral(" | ")) + QStringLiteral("\n  ") + diceText(full.dice, true) +
           u'\n';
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
    if (m_thread) {
        m_thread->wait();
    }
}

void ExportJob::cancel() {
    m_cancelled = true;
}

void ExportJob::start() {
    m_thread.reset(QThread::create([this] {
        QString message;
        const bool ok = run(message);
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
    if (!file.open(QIODevice::WriteOnly)) {
        message = LogExport::tr("The roll log could not be written to %1: %2")
                      .arg(QDir::toNativeSeparators(m_file), file.errorString());
        return false;
    }
    QTextStream out(&file);
    out << LogExport::header(m_format);
    qint64 done = 0;
    const auto report = [&] {
        QMetaObject::invokeMethod(
            this, [this, done, total] { emit progressed(done, total); }, Qt::QueuedConnection);
    };
    if (m_ids.empty()) {
        qint64 after = bounds.oldest - 1;
        for (;;) {
            const auto presses = reader.batch(after, Batch);
            for (const auto& press : presses) {
                out << LogExport::lines(press, m_format);
            }
            if (presses.empty() || m_cancelled) {
                break;
            }
            after = presses.back().press.id;
            done += static_cast<qint64>(presses.size());
            report();
        }
    } else {
        for (std::size_t first = 0; first < m_ids.size() && !m_cancelled; first += Batch) {
            const std::vector<qint64> ids(
                m_ids.begin() + static_cast<std::ptrdiff_t>(first),
                m_ids.begin() + static_cast<std::ptrdiff_t>(std::min(m_ids.size(), first + Batch)));
            for (const auto& press : reader.presses(ids)) {
                out << LogExport::lines(press, m_format);
            }
            done += static_cast<qint64>(ids.size());
            report();
        }
    }
    out.flush();
    if (m_cancelled) {
        file.cancelWriting();
        message = LogExport::tr("The export was cancelled; no file was written.");
        return false;
    }
    if (out.status() != QTextStream::Ok || !file.commit()) {
        message = LogExport::tr("The roll log could not be written to %1: %2")
                      .arg(QDir::toNativeSeparators(m_file), file.errorString());
        return false;
    }
    message = LogExport::tr("%Ln presses written to %1.", nullptr, static_cast<int>(done))
                  .arg(QDir::toNativeSeparators(m_file));
    return true;
}
