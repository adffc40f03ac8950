#include "BigLog.h"
#include "RollLog.h"
#include "WindowTesting.h"
#include "rolllog/RollLogWindow.h"

#include <QDir>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Exporting from the Roll Log window: the window shows the export's progress as it goes, and
// its Cancel ends it, with no file and the window as before.
class RollLogExportTest : public QObject {
    Q_OBJECT

private slots:
    void cancelEndsAnExportTheWindowShowsUnderWay() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
        QVERIFY(biglog::fill(path, 256)); // sixteen batches
        RollLog log(path, qint64{1} << 40);
        RollLogWindow window(log);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* bar = child<QProgressBar>(&window, "barExport");
        auto* cancel = child<QPushButton>(&window, "cmdCancelExport");
        auto* exportButton = child<QPushButton>(&window, "cmdExport");
        // The first batch shown is told while the export goes on: Cancel is clicked then.
        int shown = -1;
        connect(bar, &QProgressBar::valueChanged, cancel, [&shown, bar, cancel](int value) {
            if (shown < 0 && value > 0) {
                shown = value;
                QVERIFY(value < bar->maximum());
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        // A cancelled export is no failure: no box comes up to say so.
        bool warned = false;
        QTimer boxes;
        connect(&boxes, &QTimer::timeout, &window, [&warned] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warned = true;
                box->reject();
            }
        });
        boxes.start(10);
        QSignalSpy finished(&window, &RollLogWindow::exportFinished);
        const QString file = dir.filePath(QStringLiteral("log.csv"));
        window.startExport(file, LogExport::Format::Csv, false);
        QVERIFY(bar->isVisible() && cancel->isVisible() && !exportButton->isEnabled());
        QVERIFY(finished.wait(20000));
        QVERIFY(shown > 0);
        QVERIFY(!warned);
        QCOMPARE(finished.first().at(0).toBool(), false);
        const QString cancelled = QStringLiteral("The export was cancelled; no file was written.");
        QCOMPARE(finished.first().at(1).toString(), cancelled);
        QVERIFY2(window.statusText().contains(cancelled), qPrintable(window.statusText()));
        QVERIFY(!bar->isVisible() && !cancel->isVisible() && exportButton->isEnabled());
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("log.csv*")}, QDir::Files).isEmpty());
    }
};

QTEST_MAIN(RollLogExportTest)
#include "RollLogExportTest.moc"
