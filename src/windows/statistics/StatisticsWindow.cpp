/*
 * Shows the luck and the fairness of dice for the presses picked, with the log read on a second
 * thread. A change of choice runs lookAgain, which raises m_look and queues a look for the reader;
 * progress and figures come back as signals carrying that number, and those of an older look are
 * dropped. showFigures keeps the accepted figures in m_shown, from which the face chart, the copy
 * and the export are made. Widgets are touched on the GUI thread alone, so what another thread
 * needs is copied into its lambda first. The destructor has to stop the thread before the members
 * go.
 */
#include "StatisticsWindow.h"

#include "Accessibility.h"
#include "ChartColours.h"
#include "PressText.h"
#include "RollLog.h"
#include "StatisticsText.h"
#include "WindowChrome.h"
#include "ui_StatisticsWindow.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineSeries>
#include <QPointer>
#include <QSaveFile>
#include <QValueAxis>

namespace {

// The order is that of the headers set in the constructor and of the cells built in showFigures;
// the three have to change together. Columns, being last, is their count.
enum Column { Die, Rolls, Faces, ChiSquare, P, Verdict, Columns };

void nameByLabel(QComboBox* box);

// Fills a choice with "all" and the values, keeping the one picked where it is still there.
void refill(QComboBox* box, const QString& all, const QStringList& values,
            const std::function<QString(const QString&)>& shown) {
    // The pick is remembered by its data, not its text or index, as both can differ after the
    // refill.
    const QString picked = box->currentData().toString();
    // The filter boxes start a new look when their index changes. Without the blocker, showing
    // figures would refill a box, which would ask for a look, whose figures would refill it again.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(all, QString());
    QStringList sorted = values;
    sorted.sort(Qt::CaseInsensitive);
    for (const QString& value : sorted) {
        box->addItem(shown(value), value);
    }
    // A pick the new values lack is put back at the end, so the box goes on showing the filter
    // that pick() hands to the reader.
    if (!picked.isEmpty() && box->findData(picked) < 0) {
        box->addItem(shown(picked), picked);
    }
    // With nothing picked the empty data finds the "all" entry at 0; the max also covers a search
    // that gives -1.
    box->setCurrentIndex(std::max(0, box->findData(picked)));
    // The blocker silences the slot that names the box too, so the name is brought up to date by
    // hand.
    nameByLabel(box);
}

// A picker is read with what it shows: Qt names a combo box by its text alone, and a screen
// reader reads one with a label by the label's name, so both are named "Window: All windows".
void nameByLabel(QComboBox* box) {
    // The label is found through its buddy, so a box without a label that points to it gets no
    // name here.
    for (QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() != box) {
            continue;
        }
        // A label's text carries its access key and a colon: "&Window:" becomes "Window", and with
        // "All windows" picked the name is "Window: All windows".
        QString heading = label->text().remove(QLatin1Char('&'));
        if (heading.endsWith(QLatin1Char(':'))) {
            heading.chop(1);
        }
        const QString named = box->currentText().isEmpty()
                                  ? heading
                                  : StatisticsWindow::tr("%1: %2").arg(heading, box->currentText());
        box->setAccessibleName(named);
        label->setAccessibleName(named);
    }
}

} // namespace

StatisticsWindow::StatisticsWindow(RollLog& log, QWidget* parent)
    : QWidget(parent)
    , m_log(log)
    , m_ui(std::make_unique<Ui::StatisticsWindow>()) {
    // The figures travel from the reader's thread in a queued signal, for which Qt has to know
    // their type.
    qRegisterMetaType<StatisticsFigures>();
    m_ui->setupUi(this);
    applyCompanionChrome(this);
    setWindowTitle(tr("Statistics"));

    // The group makes the three spans exclude each other whichever parent widgets they have.
    auto* spans = new QButtonGroup(this);
    spans->addButton(m_ui->optEvening);
    spans->addButton(m_ui->optDates);
    spans->addButton(m_ui->optEverything);
    m_ui->optEvening->setChecked(true);
    const QDate today = QDate::currentDate();
    // The dates are set before their signals are connected, so this starts no look. Both ends
    // count: on 31 March the span runs from 1 March, 31 days.
    m_ui->dtpFrom->setDate(today.addDays(-30));
    m_ui->dtpTo->setDate(today);
    // The first date has no label of its own; the second is read by its label "to".
    m_ui->dtpFrom->setAccessibleName(tr("From"));
    m_ui->prgReading->setAccessibleName(tr("Reading the roll log"));
    m_ui->lblFairNote->setText(
        tr("p is the chance that fair dice roll their faces at least this unevenly. Looked at "
           "evening after evening, fair dice show a small p now and then by chance alone, so a "
           "die is called uneven only when p is very small, allowing for every kind of die "
           "shown."));

    auto* faces = m_ui->tblFaces;
    faces->setColumnCount(Columns);
    faces->setHorizontalHeaderLabels(
        {tr("Die"), tr("Rolls"), tr("Faces"), tr("Chi-square"), tr("p"), tr("Verdict")});
    faces->verticalHeader()->hide();
    faces->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    faces->horizontalHeader()->setSectionResizeMode(Faces, QHeaderView::Stretch);
    faces->setAccessibleName(tr("Faces of each kind of die"));
    for (QComboBox* box : {m_ui->cboWindow, m_ui->cboCharacter, m_ui->cboTest}) {
        // The width follows a fixed count of characters, so that a long character name in the list
        // does not widen the window.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(16);
    }
    // Gives each filter its "all" entry before the first figures arrive, so pick() finds empty
    // keys, which stand for no filter.
    fillChoices({});

    auto* line = m_ui->tblLuckLine;
    line->setColumnCount(3);
    line->setHorizontalHeaderLabels(
        {tr("Press"), tr("Successes less expected"), tr("90% of evenings within")});
    line->verticalHeader()->hide();
    line->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    line->setAccessibleName(tr("Luck over the presses"));
    // The view takes over the chart it is given, and the layout below gives the view a parent;
    // neither is deleted by hand.
    m_lineView = new QChartView(new QChart());
    m_lineView->setObjectName(QStringLiteral("chtLuckLine"));
    m_lineView->setRenderHint(QPainter::Antialiasing);
    m_lineView->setAccessibleName(tr("Chart of luck over the presses"));
    m_lineView->setAccessibleDescription(
        tr("The successes rolled less those expected after each press, within the band that "
           "90% of evenings with the same dice stay in; the table beside it holds the same "
           "figures."));
    m_lineView->setMinimumWidth(320);
    m_ui->layPictures->addWidget(m_lineView, 0, 1, 2, 1);
    m_facesView = new QChartView(new QChart());
    m_facesView->setObjectName(QStringLiteral("chtFaces"));
    m_facesView->setAccessibleName(tr("Chart of the faces of the die"));
    m_facesView->setAccessibleDescription(
        tr("Each face's count beside what equal chances expect; the Figures' table of faces "
           "holds the same figures."));
    m_ui->layPictures->addWidget(m_facesView, 2, 1, 2, 1);
    m_ui->layPictures->setRowStretch(1, 1);
    m_ui->layPictures->setColumnStretch(0, 2);
    m_ui->layPictures->setColumnStretch(1, 3);
    // Small charts beside their tables: the room goes to the plot, the legend below it.
    for (QChartView* view : {m_lineView, m_facesView}) {
        view->chart()->setMargins(QMargins(2, 2, 2, 2));
        view->chart()->layout()->setContentsMargins(0, 0, 0, 0);
        view->chart()->legend()->setAlignment(Qt::AlignBottom);
        view->setMinimumHeight(110);
    }
    m_ui->layPictures->setRowStretch(3, 1);
    connect(m_ui->cboDie, &QComboBox::currentIndexChanged, this, &StatisticsWindow::showFaceBars);
    for (QComboBox* box : {m_ui->cboWindow, m_ui->cboCharacter, m_ui->cboTest, m_ui->cboDie}) {
        // This is a second slot on the same signal: the filters are connected again further down
        // for their new look, and cboDie above for its bars.
        connect(box, &QComboBox::currentIndexChanged, box, [box] { nameByLabel(box); });
        nameByLabel(box);
    }

    // It has no parent, since Qt does not move an object with a parent to another thread. Once
    // moved, its signals reach this window queued, on the GUI thread.
    m_reader = new StatisticsReader;
    m_reader->moveToThread(&m_thread);
    // Has the reader deleted as its thread ends, which is why the destructor does not delete it.
    connect(&m_thread, &QThread::finished, m_reader, &QObject::deleteLater);
    connect(m_reader, &StatisticsReader::progress, this, &StatisticsWindow::showProgress);
    connect(m_reader, &StatisticsReader::figuresRead, this, &StatisticsWindow::showFigures);
    m_thread.setObjectName(QStringLiteral("statistics"));
    m_thread.start();

    for (QRadioButton* span : {m_ui->optEvening, m_ui->optDates, m_ui->optEverything}) {
        connect(span, &QRadioButton::toggled, this, [this](bool on) {
            // A change of span toggles two buttons, one off and one on; taking only the one turned
            // on gives a single look.
            if (on) {
                lookAgain();
            }
        });
    }
    for (QDateEdit* edit : {m_ui->dtpFrom, m_ui->dtpTo}) {
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            // Dates edited under another span change nothing yet: pick() reads them once optDates
            // is chosen.
            if (m_ui->optDates->isChecked()) {
                lookAgain();
            }
        });
    }
    for (QComboBox* box : {m_ui->cboWindow, m_ui->cboCharacter, m_ui->cboTest}) {
        connect(box, &QComboBox::currentIndexChanged, this, &StatisticsWindow::lookAgain);
    }
    // A new press is read on from where the last look ended: the work of its own dice.
    connect(&m_log, &RollLog::pressKept, this, [this] {
        // The inner lambda runs on the reader's thread, so it holds copies and not this. m_look is
        // passed on without being raised, so figures that come back under that number still pass
        // the check in showFigures.
        StatisticsReader* reader = m_reader;
        QMetaObject::invokeMethod(reader, [reader, look = m_look] { reader->catchUp(look); });
    });
    connect(m_ui->cmdCopy, &QPushButton::clicked, this, &StatisticsWindow::copyFigures);
    connect(m_ui->cmdExport, &QPushButton::clicked, this, &StatisticsWindow::exportFigures);
    // exportTo emits this signal on the GUI thread, so the labels can be set here directly. An
    // empty error means the file was written.
    connect(this, &StatisticsWindow::exported, this,
            [this](const QString& path, const QString& error) {
                // Said once the file is committed, never before.
                m_ui->lblExported->setText(
                    error.isEmpty()
                        ? tr("The figures were written to %1.").arg(QDir::toNativeSeparators(path))
                        : tr("The figures could not be written to %1: %2")
                              .arg(QDir::toNativeSeparators(path), error));
                m_ui->lblExported->setAccessibleName(m_ui->lblExported->text());
                accessibility::announce(m_ui->cmdExport, m_ui->lblExported->text());
            });
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // The first look comes last, as it needs the reader, its running thread and the filled
    // choices.
    lookAgain();
}

StatisticsWindow::~StatisticsWindow() {
    // A look under way ends after its batch.
    m_reader->want(-1);
    // quit ends the thread's event loop once the call it is in returns, and wait blocks until
    // then. Without the wait, m_thread would be destroyed while still running, which makes Qt
    // abort the program.
    m_thread.quit();
    m_thread.wait();
}

// Reads widgets, so it has to run on the GUI thread. For the evening neither branch is taken and
// the span keeps the default of PressPick.
statistics::PressPick StatisticsWindow::pick() const {
    statistics::PressPick pick;
    if (m_ui->optDates->isChecked()) {
        pick.span = statistics::PressPick::Span::Dates;
        pick.from = m_ui->dtpFrom->date().startOfDay();
        // The last day is looked at whole.
        pick.to = m_ui->dtpTo->date().addDays(1).startOfDay();
    } else if (m_ui->optEverything->isChecked()) {
        pick.span = statistics::PressPick::Span::Everything;
    }
    pick.window = m_ui->cboWindow->currentData().toString();
    pick.character = m_ui->cboCharacter->currentData().toString();
    pick.test = m_ui->cboTest->currentData().toString();
    return pick;
}

void StatisticsWindow::lookAgain() {
    // From here on, results still queued from earlier looks no longer match and are dropped on
    // arrival.
    ++m_look;
    // Called directly and not queued: a queued call would wait behind the very look it is meant to
    // cut short.
    m_reader->want(m_look);
    // A range of 0 to 0 shows a busy bar with no percentage, until showProgress knows how far the
    // reading has come.
    m_ui->prgReading->setRange(0, 0);
    m_ui->prgReading->show();
    StatisticsReader* reader = m_reader;
    // The path and the pick are taken now, on this thread, so the look keeps the choices it was
    // asked with even if they change before it starts.
    QMetaObject::invokeMethod(reader, [reader, look = m_look, path = m_log.path(), pick = pick()] {
        reader->look(look, path, pick);
    });
}

void StatisticsWindow::showProgress(int look, qint64 read, qint64 of) {
    // A signal already queued when the choices changed still arrives; without this test it would
    // move the bar of the newer look.
    if (look != m_look) {
        return;
    }
    // Per mille, so that a log of billions fits an int.
    m_ui->prgReading->setRange(0, 1000);
    // The product is worked out in 64 bits before the cast: 1,500,000,000 of 3,000,000,000 bytes
    // gives 500. An empty log would divide by zero and shows 0.
    m_ui->prgReading->setValue(of > 0 ? static_cast<int>(read * 1000 / of) : 0);
}

void StatisticsWindow::showFigures(const StatisticsFigures& figures) {
    if (figures.look != m_look) {
        return;
    }
    // Kept before anything is drawn, because showFaceBars below reads m_shown and not the
    // argument.
    m_shown = figures;
    // If no progress came, the range is still the busy 0 to 0, in which 1000 would not be a valid
    // value.
    m_ui->prgReading->setRange(0, 1000);
    m_ui->prgReading->setValue(1000);
    m_ui->prgReading->hide();
    fillChoices(figures);
    m_ui->lblPicked->setText(StatisticsText::picked(figures));
    m_ui->lblSuccesses->setText(StatisticsText::successes(figures));
    m_ui->lblTotals->setText(StatisticsText::totals(figures));
    // A value label gives its text to a screen reader as its name.
    for (QLabel* label : {m_ui->lblPicked, m_ui->lblSuccesses, m_ui->lblTotals}) {
        label->setAccessibleName(label->text());
    }
    showLine(figures);
    {
        // The die picked is remembered by its sides. If the new figures lack it, the first kind is
        // taken; unlike the filters, it is not put back.
        const int picked = m_ui->cboDie->currentData().toInt();
        // Emptying and filling the box would otherwise redraw the bars at each change of index.
        // They are drawn once, by the call after this block.
        const QSignalBlocker quiet(m_ui->cboDie);
        m_ui->cboDie->clear();
        for (const auto& faces : figures.faces) {
            m_ui->cboDie->addItem(StatisticsText::die(faces.sides), faces.sides);
        }
        m_ui->cboDie->setCurrentIndex(std::max(0, m_ui->cboDie->findData(picked)));
        nameByLabel(m_ui->cboDie);
    }
    showFaceBars();
    auto* table = m_ui->tblFaces;
    // Rows beyond the new count go with their items; in those that stay, setItem replaces and
    // deletes the old item.
    table->setRowCount(static_cast<int>(figures.faces.size()));
    int row = 0;
    for (const auto& faces : figures.faces) {
        const QStringList cells{
            StatisticsText::die(faces.sides),  QLocale().toString(qlonglong{faces.fit.rolls}),
            StatisticsText::faceCounts(faces), StatisticsText::chiSquare(faces),
            StatisticsText::p(faces),          StatisticsText::verdict(faces)};
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // A screen reader reads a cell without its row: each names its die.
            item->setData(
                Qt::AccessibleTextRole,
                tr("%1, %2: %3")
                    .arg(cells[Die], table->horizontalHeaderItem(column)->text(), cells[column]));
            table->setItem(row, column, item);
        }
        ++row;
    }
}

// Fills the table and the chart from the same points in one pass, so the two cannot disagree. The
// series and axes are built anew each time rather than changed.
void StatisticsWindow::showLine(const StatisticsFigures& figures) {
    const QLocale locale;
    auto* table = m_ui->tblLuckLine;
    table->setRowCount(static_cast<int>(figures.line.size()));
    auto* luck = new QLineSeries();
    luck->setName(tr("Successes less expected"));
    auto* upper = new QLineSeries();
    auto* lower = new QLineSeries();
    // Starting at 1 keeps the axis from shrinking to nothing when luck and band are both zero.
    double extent = 1;
    int row = 0;
    for (const auto& point : figures.line) {
        const auto x = static_cast<double>(point.press);
        luck->append(x, point.rolledLessExpected);
        upper->append(x, point.band);
        lower->append(x, -point.band);
        // The widest reach on either side sets both ends of the axis: luck of -4.2 in a band of
        // 3.1 gives -4.2 to 4.2.
        extent = std::max({extent, std::abs(point.rolledLessExpected), point.band});
        const QStringList cells{locale.toString(qlonglong{point.press}),
                                locale.toString(point.rolledLessExpected, 'f', 1),
                                //: The band of the line of luck at a press: "± 3.2".
                                tr("± %1").arg(locale.toString(point.band, 'f', 1))};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // A screen reader reads a row's figures alone: each names its press and column.
            item->setData(Qt::AccessibleTextRole,
                          column == 0
                              ? tr("Press %1").arg(cells[0])
                              : tr("Press %1, %2: %3")
                                    .arg(cells[0], table->horizontalHeaderItem(column)->text(),
                                         cells[column]));
            table->setItem(row, column, item);
        }
        ++row;
    }
    QChart* chart = m_lineView->chart();
    // The chart owns its series and deletes them here, while removeAxis hands the axis back, so
    // the loop has to delete it. The loop runs over a copy of the list, which removal does not
    // disturb.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* band = new QAreaSeries(upper, lower);
    // The area does not own its edges: they go with it.
    upper->setParent(band);
    lower->setParent(band);
    band->setName(tr("90% of evenings"));
    band->setOpacity(0.3);
    // The edges are not added themselves: they show through the area alone, and the legend has one
    // entry for the band.
    chart->addSeries(band);
    chart->addSeries(luck);
    auto* presses = new QValueAxis();
    presses->setLabelFormat(QStringLiteral("%d"));
    // The last point sets the end, so the points have to come in rising order of press. Without
    // points the axis runs from 0 to 1.
    presses->setRange(0, figures.line.empty() ? 1 : static_cast<double>(figures.line.back().press));
    auto* successes = new QValueAxis();
    successes->setRange(-extent, extent);
    successes->setLabelFormat(QStringLiteral("%.1f"));
    // Five ticks on a range even about zero put one on zero itself: with an extent of 4 they stand
    // at -4, -2, 0, 2 and 4.
    successes->setTickCount(5);
    presses->setTickCount(5);
    chart->addAxis(presses, Qt::AlignBottom);
    chart->addAxis(successes, Qt::AlignLeft);
    // A series can be attached only to axes its chart already has, hence after addAxis.
    // Unattached, it would not follow their ranges.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(presses);
        series->attachAxis(successes);
    }
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    colourChart();
}

void StatisticsWindow::showFaceBars() {
    QChart* chart = m_facesView->chart();
    // The old bars go before the die is looked up, so a return without a match leaves an empty
    // chart and not the bars of another die.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    // An empty box has no data and gives 0, which matches no real die.
    const int sides = m_ui->cboDie->currentData().toInt();
    const auto kind = std::find_if(m_shown.faces.begin(), m_shown.faces.end(),
                                   [sides](const auto& faces) { return faces.sides == sides; });
    if (kind == m_shown.faces.end()) {
        return;
    }
    auto* rolled = new QBarSet(tr("Rolled"));
    auto* expected = new QBarSet(tr("Expected"));
    // 60 rolls of a d6 expect 10 for each face, so the expected bars are level.
    const double each = static_cast<double>(kind->fit.rolls) / std::max(1, kind->sides);
    QStringList faces;
    // Starts at 1 so that the axis keeps some height when the counts are all zero.
    double most = 1;
    for (std::size_t face = 0; face < kind->counts.size(); ++face) {
        faces << QLocale().toString(static_cast<int>(face + 1));
        rolled->append(static_cast<double>(kind->counts[face]));
        expected->append(each);
        most = std::max(most, static_cast<double>(kind->counts[face]));
    }
    auto* series = new QBarSeries();
    series->append(rolled);
    series->append(expected);
    chart->addSeries(series);
    auto* axis = new QBarCategoryAxis();
    axis->append(faces);
    auto* counts = new QValueAxis();
    counts->setRange(0, std::max(most, each));
    counts->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(axis, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(axis);
    series->attachAxis(counts);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    colourChart();
}

// The end of showLine and of showFaceBars comes here, because new series and axes do not have the
// window's colours yet. Both views have to exist.
void StatisticsWindow::colourChart() {
    for (QChartView* view : {m_lineView, m_facesView}) {
        chartcolours::follow(*view->chart(), palette());
    }
}

void StatisticsWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The chart draws itself in colours of its own: it follows a change of theme here.
    if (event->type() == QEvent::PaletteChange && m_facesView) {
        colourChart();
    }
}

// The data of each entry is the value as the figures hold it; only the text shown goes through
// PressText. pick() therefore gives the same keys in each language.
void StatisticsWindow::fillChoices(const StatisticsFigures& figures) {
    refill(m_ui->cboWindow, tr("All windows"), figures.windows,
           [](const QString& key) { return PressText::window(key); });
    refill(m_ui->cboCharacter, tr("All characters"), figures.characters,
           [](const QString& name) { return name; });
    refill(m_ui->cboTest, tr("All tests"), figures.tests,
           [](const QString& test) { return PressText::test(test); });
}

void StatisticsWindow::exportFigures() {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export Figures"), QDir::homePath() + QStringLiteral("/statistics.csv"),
        tr("CSV files (*.csv)"));
    // The path is empty when the player cancels.
    if (!path.isEmpty()) {
        exportTo(path);
    }
}

void StatisticsWindow::exportTo(const QString& path) {
    // The file is committed to the disk on a thread of its own; the answer comes back queued.
    QPointer<StatisticsWindow> window(this);
    // The CSV is made here, on the GUI thread, when the lambda is built: the writer has its own
    // copy and does not touch m_shown, which newer figures may replace. The thread has no parent,
    // so closing the window does not stop the write.
    QThread* writer = QThread::create([window, path, csv = StatisticsText::csv(m_shown)] {
        QSaveFile file(path);
        QString error;
        // QSaveFile writes to a temporary file and puts it in place at commit, so a failure leaves
        // an existing file as it was. The tests stop at the first that fails, whose message is
        // then read.
        if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
            error = file.errorString();
        }
        // Goes through qApp, which outlives the window. The pointer is tested on the GUI thread,
        // where the window is destroyed, so it cannot vanish between the test and the signal.
        QMetaObject::invokeMethod(qApp, [window, path, error] {
            if (window) {
                emit window->exported(path, error);
            }
        });
    });
    connect(writer, &QThread::finished, writer, &QObject::deleteLater);
    writer->start();
}

void StatisticsWindow::copyFigures() {
    // Takes the figures last shown, so the text agrees with the window even while another look is
    // under way.
    QGuiApplication::clipboard()->setText(StatisticsText::all(m_shown));
}
