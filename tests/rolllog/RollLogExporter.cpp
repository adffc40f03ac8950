// An export run where the test cannot go. `rolllog_exporter LOG FILE` exports the whole log to
// FILE as CSV, prints its message, how many batches it told of, then the names of the files
// left in FILE's folder, a line each, and exits 0 when the export was written.
#include "EndProcess.h"
#include "LogExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

int run(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[2]);
    ExportJob job(QString::fromLocal8Bit(argv[1]), file, LogExport::Format::Csv, {});
    QString message;
    QObject::connect(&job, &ExportJob::finished,
                     [&message](bool, const QString& said) { message = said; });
    int batches = 0;
    QObject::connect(&job, &ExportJob::progressed, [&batches] { ++batches; });
    const bool ok = job.runHere();
    QCoreApplication::processEvents();
    std::printf("%s\n%d batches\n", qPrintable(message), batches);
    for (const QString& left :
         QFileInfo(file).dir().entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        std::printf("%s\n", qPrintable(left));
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    endProcess(run(argc, argv));
}
