/*
 * Shows the log's presses in one table and the dice of the current press in another, and lets the
 * player copy, export, clear or stop keeping them. Requests to the log are answered later by
 * signals: picking a row asks for its dice and diceRead fills the second table, while Clear first
 * asks for a count of waiting posts, then for confirmation, then learns the outcome from the
 * cleared signal. One export job can run at a time, held in m_export until it finishes. Outcomes
 * are stored in m_lastOutcome and reach the player through showStatus, which rebuilds the whole
 * status text each time.
 */
#include "RollLogWindow.h"

#include "Accessibility.h"
#include "LogSettings.h"
#include "PressText.h"
#include "RollLog.h"
#include "WindowChrome.h"
#include "ui_RollLogWindow.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

RollLogWindow::RollLogWindow(RollLog& log, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::RollLogWindow>())
    , m_log(log)
    , m_presses(log) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmRollLog"));
    setWindowTitle(tr("Roll Log"));
    applyCompanionChrome(this);
    // Small enough for 1366 x 768 at a scale of 1.5; the tables scroll.
    setMinimumSize(480, 320);
    QTableView* presses = m_ui->tblPresses;
    presses->setModel(&m_presses);
    presses->setAccessibleName(tr("Presses"));
    presses->verticalHeader()->hide();
    // Every row one height: a view of a million rows lays none of them out.
    presses->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    presses->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    presses->horizontalHeader()->setStretchLastSection(true);
    const int digit = fontMetrics().horizontalAdvance(u'0');
    // Widths are counted in digits of the current font, so they follow its size: with a digit 7
    // pixels wide, column 0 gets 140 pixels and columns 1 to 3 get 196 each. The last column
    // stretches over what is left.
    for (const auto& [column, digits] : {std::pair{0, 20}, {1, 28}, {2, 28}, {3, 28}}) {
        presses->setColumnWidth(column, digit * digits);
    }
    m_ui->tblDice->setModel(&m_dice);
    m_ui->tblDice->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_ui->tblDice->setAccessibleName(tr("Dice of the picked press"));
    // Set before toggled is connected further down, so that opening the window neither calls
    // setKeeping nor saves the setting again.
    m_ui->chkKeep->setChecked(log.isKeeping());
    m_ui->barExport->setAccessibleName(tr("Export"));

    auto* copy = new QAction(tr("Copy"), presses);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &RollLogWindow::copySelection);
    // The table's own Ctrl+C would copy the current cell alone.
    presses->installEventFilter(this);
    auto* exportPicked = new QAction(tr("Export\u2026"), presses);
    connect(exportPicked, &QAction::triggered, this, &RollLogWindow::askToExport);
    presses->addActions({copy, exportPicked});
    // With this policy the table's context menu is made of the actions just added to it, so Copy
    // and Export need no menu of their own.
    presses->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(m_ui->cmdCopy, &QPushButton::clicked, this, &RollLogWindow::copySelection);
    connect(m_ui->cmdExport, &QPushButton::clicked, this, &RollLogWindow::askToExport);
    connect(m_ui->cmdClearLog, &QPushButton::clicked, this, &RollLogWindow::askToClear);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdCancelExport, &QPushButton::clicked, this, [this] {
        // The job exists only between startExport and finishExport, so a click outside that time
        // finds no job and does nothing.
        if (m_export) {
            m_export->cancel();
        }
    });
    // Escape closes it, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(m_ui->chkKeep, &QCheckBox::toggled, this, [this](bool keep) {
        m_log.setKeeping(keep);
        logsettings::saveKeeping(keep);
        showStatus();
    });
    connect(&m_log, &RollLog::stateChanged, this, &RollLogWindow::showStatus);
    connect(&m_log, &RollLog::cleared, this, [this](bool done, int count) {
        m_lastOutcome = done ? tr("%n press(es) cleared from the roll log.", nullptr, count)
                             : tr("The roll log could not be cleared; its presses are as they "
                                  "were.");
        showStatus();
        tell(m_lastOutcome);
    });
    connect(&m_log, &RollLog::postsWaitingRead, this, [this](int posts) {
        // The flag is taken down as it is read, so one request opens one question, and a count
        // that this window did not ask for opens none.
        if (std::exchange(m_clearAsked, false)) {
            confirmClear(posts);
        }
    });
    connect(&m_log, &RollLog::diceRead, this,
            [this](qint64 id, const std::vector<LoggedDice>& dice) {
                const QModelIndex current = m_ui->tblPresses->currentIndex();
                // The dice arrive some time after they were asked for, and the player may have
                // moved on by then. An answer for a press that is no longer current is dropped, or
                // its dice would stand beside the wrong press.
                if (current.isValid() && m_presses.idAt(current.row()) == id) {
                    m_dice.setDice(dice);
                }
            });
    connect(&m_presses, &PressesModel::loaded, this, &RollLogWindow::pickNewest);
    connect(&m_presses, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { keepScrollPlace(last - first + 1); });
    // The selection model belongs to the model set on the table, so this connection has to come
    // after setModel.
    connect(presses->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RollLogWindow::showPickedDice);
    // Runs after the connections above, so that pickNewest is already listening when the model
    // says it is loaded.
    m_presses.reload();
    showStatus();
    presses->setFocus();
}

// Defined here, where Ui::RollLogWindow is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
RollLogWindow::~RollLogWindow() = default;

// Handles the copy keys before the table sees them. Returning true ends the event there, so the
// table cannot overwrite the clipboard with its single cell afterwards.
bool RollLogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->tblPresses && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event) == QKeySequence::Copy) {
        copySelection();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RollLogWindow::pickNewest() {
    if (m_presses.rowCount() > 0) {
        // Current and selected: Copy copies it, and a screen reader's first Down reads the
        // second-newest.
        m_ui->tblPresses->selectionModel()->setCurrentIndex(
            m_presses.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Called directly as well, because currentRowChanged stays silent when the current row does
    // not change. With an empty log this clears the dice table.
    showPickedDice();
}

void RollLogWindow::keepScrollPlace(int inserted) {
    // A player reading older presses keeps them in view; one at the top sees the new one.
    QScrollBar* bar = m_ui->tblPresses->verticalScrollBar();
    // The bar counts rows or pixels, depending on the scroll mode. With 3 rows inserted and the
    // bar at 40, scrolling by item moves it to 43; scrolling by pixel with rows 22 pixels high
    // moves it by 66. At 0 it is left alone, which keeps the newest press in sight.
    if (bar->value() > 0) {
        const int step = m_ui->tblPresses->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                             ? inserted
                             : inserted * m_ui->tblPresses->verticalHeader()->defaultSectionSize();
        bar->setValue(bar->value() + step);
    }
    // There is no current row when the log was empty until now, so the first press to arrive is
    // picked. Otherwise the player's own pick stands.
    if (!m_ui->tblPresses->currentIndex().isValid()) {
        pickNewest();
    }
}

QString RollLogWindow::statusText() const {
    QStringList lines;
    // Presses that are merely queued do not count as waiting here; another program must also be
    // holding the log.
    const bool waiting = m_log.waiting() > 0 && m_log.othersHoldIt();
    if (waiting) {
        lines << tr("%Ln presses waiting to be kept: another program is using the roll log. "
                    "They are written as soon as it lets go.",
                    nullptr, m_log.waiting());
    }
    // From what the writer last managed: the file it committed the last press to.
    const RollLog::Writing writing = m_log.writing();
    const auto file = [](const QString& path) { return QDir::toNativeSeparators(path); };
    // The first case that holds gives the line, so the order matters: a problem outranks the log
    // being turned off, and both outrank any statement about where presses are kept.
    if (!m_log.problem().isEmpty()) {
        lines << m_log.problem();
    } else if (!m_log.isKeeping()) {
        lines << tr("Presses are not being kept: the log is turned off.");
    } else if (waiting) {
        // Said above: not every press is kept yet.
    } else if (!writing.lastKeptIn.isEmpty() && writing.notKept == 0) {
        // Claimed only while nothing has been lost. With notKept at 3 the next case is used
        // instead, which names the file and the 3 presses missing from it.
        lines << tr("Every press is kept in %1.").arg(file(writing.lastKeptIn));
    } else if (!writing.lastKeptIn.isEmpty()) {
        lines << tr("Presses are kept in %1 again; %Ln earlier presses were not kept.", nullptr,
                    writing.notKept)
                     .arg(file(writing.lastKeptIn));
    } else if (!writing.openIn.isEmpty()) {
        lines << tr("No press has been kept yet; the roll log is open in %1.")
                     .arg(file(writing.openIn));
    } else {
        lines << tr("No press has been kept yet.");
    }
    if (!m_log.notice().isEmpty()) {
        lines << m_log.notice();
    }
    if (const QString clearing = clearingText(); !clearing.isEmpty()) {
        lines << clearing;
    }
    if (!m_lastOutcome.isEmpty()) {
        lines << m_lastOutcome;
    }
    return lines.join(u'\n');
}

// An empty text also means that no clearing is pending; statusText and showStatus both rely on
// that.
QString RollLogWindow::clearingText() const {
    if (!m_log.isClearing()) {
        return {};
    }
    return m_log.othersHoldIt()
               ? tr("The roll log is cleared as soon as another program lets go of it; presses "
                    "rolled from now on are kept.")
               : tr("Clearing the roll log\u2026");
}

void RollLogWindow::showStatus() {
    const QString text = statusText();
    m_ui->lblStatus->setText(text);
    m_ui->lblStatus->setAccessibleDescription(text);
    // A wait that begins is heard, as the outcome is.
    if (const QString clearing = clearingText(); clearing != m_clearingTold) {
        // Remembering the text keeps repeated state changes from announcing the same wait again.
        // When the clearing ends the text becomes empty and is stored too, so a later clearing is
        // announced afresh.
        m_clearingTold = clearing;
        if (!clearing.isEmpty()) {
            tell(clearing);
        }
    }
}

// Stays silent while the window is hidden. The Clear button stands in when no control has the
// focus, as the announcement is made on a widget.
void RollLogWindow::tell(const QString& text) {
    if (isVisible()) {
        accessibility::announce(focusWidget() ? focusWidget() : m_ui->cmdClearLog, text);
    }
}

void RollLogWindow::showPickedDice() {
    const QModelIndex current = m_ui->tblPresses->currentIndex();
    // Emptied at once, since the new dice come later through diceRead; until then the previous
    // press's dice would seem to belong to this one.
    m_dice.setDice({});
    if (current.isValid()) {
        m_log.readDice(m_presses.idAt(current.row()));
    }
}

std::vector<qint64> RollLogWindow::pickedIds() const {
    std::vector<qint64> ids;
    for (const QModelIndex& row : m_ui->tblPresses->selectionModel()->selectedRows()) {
        ids.push_back(m_presses.idAt(row.row()));
    }
    // The selection lists rows in no promised order; sorted ids run from the oldest press to the
    // newest.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Rows are sorted from the highest number down, so picked rows 0, 2 and 5 are written as 5, 2, 0.
// With nothing picked, row 0 is used, the newest press.
QString RollLogWindow::selectedText() const {
    QModelIndexList rows = m_ui->tblPresses->selectionModel()->selectedRows();
    if (rows.isEmpty() && m_presses.rowCount() > 0) {
        rows << m_presses.index(0, 0);
    }
    // The newest is at the top; the text runs in the order the presses were rolled.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    QStringList lines;
    for (const QModelIndex& row : rows) {
        const LoggedPress* press = m_presses.pressAt(row.row());
        if (!press) {
            continue;
        }
        lines << QStringList{PressText::time(press->at), PressText::windowAndTest(*press),
                             PressText::entries(*press), PressText::result(*press)}
                     .join(u'\t');
    }
    return lines.join(u'\n');
}

void RollLogWindow::copySelection() {
    const QString text = selectedText();
    // With nothing to copy, the clipboard keeps what it held.
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

void RollLogWindow::startExport(const QString& path, LogExport::Format format, bool pickedOnly) {
    // A running export is left undisturbed: a second request is ignored until finishExport has
    // released the job.
    if (m_export) {
        return;
    }
    // An empty list of ids stands for the whole log.
    m_export = m_log.exportJob(path, format, pickedOnly ? pickedIds() : std::vector<qint64>{});
    connect(m_export.get(), &ExportJob::progressed, this, [this](qint64 done, qint64 total) {
        // A bar's range is an int's: large logs go by thousands.
        const qint64 scale = total > 1'000'000 ? 1000 : 1;
        // Both values are divided by the same scale: 1,234,567 of 5,000,000 shows as 1234 of 5000.
        // Totals up to 1,000,000 are shown as they are.
        m_ui->barExport->setRange(0, static_cast<int>(total / scale));
        m_ui->barExport->setValue(static_cast<int>(done / scale));
    });
    connect(m_export.get(), &ExportJob::finished, this, &RollLogWindow::finishExport);
    // A range of 0 to 0 makes the bar show a busy state until the first progress gives it a total.
    m_ui->barExport->setRange(0, 0);
    m_ui->barExport->show();
    m_ui->cmdCancelExport->show();
    m_ui->cmdExport->setEnabled(false);
    m_export->start();
}

void RollLogWindow::finishExport(bool ok, const QString& message) {
    // The player who cancelled it is told on the status line alone.
    const bool cancelled = m_export && m_export->isCancelled();
    m_export.reset();
    m_ui->barExport->hide();
    m_ui->cmdCancelExport->hide();
    m_ui->cmdExport->setEnabled(true);
    m_lastOutcome = message;
    showStatus();
    if (!ok && !cancelled && !message.isEmpty() && isVisible()) {
        QMessageBox::warning(this, windowTitle(), message);
    }
    // Comes last, after any warning has been closed, so listeners find the job released and the
    // status already updated.
    emit exportFinished(ok, message);
}

void RollLogWindow::askToExport() {
    bool pickedOnly = false;
    if (m_ui->tblPresses->selectionModel()->selectedRows().size() > 0) {
        QMessageBox ask(QMessageBox::Question, tr("Export"), tr("Which presses should be written?"),
                        QMessageBox::Cancel, this);
        QPushButton* all = ask.addButton(tr("&All Presses"), QMessageBox::AcceptRole);
        QPushButton* picked = ask.addButton(tr("&Picked Presses"), QMessageBox::AcceptRole);
        ask.setDefaultButton(all);
        ask.exec();
        // Both export buttons have the same role, so the clicked button itself is compared.
        // Cancel, or closing the question, matches neither and ends the export here.
        if (ask.clickedButton() != all && ask.clickedButton() != picked) {
            return;
        }
        pickedOnly = ask.clickedButton() == picked;
    }
    const QString csv = tr("CSV files (*.csv)");
    const QString text = tr("Text files (*.txt)");
    QString filter = csv;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    const QString path = QFileDialog::getSaveFileName(
        this, pickedOnly ? tr("Export the Picked Presses") : tr("Export the Roll Log"),
        folder + QStringLiteral("/roll-log.csv"), csv + QStringLiteral(";;") + text, &filter);
    if (path.isEmpty()) {
        return;
    }
    // Either sign is enough for plain text: the text filter, or a name such as rolls.TXT under the
    // CSV filter. Everything else becomes CSV.
    const bool asText =
        filter == text || path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
    startExport(path, asText ? LogExport::Format::Text : LogExport::Format::Csv, pickedOnly);
}

void RollLogWindow::askToClear() {
    // The question names the posts that go with the presses: they are counted first.
    m_clearAsked = true;
    m_log.readPostsWaiting();
}

void RollLogWindow::confirmClear(int postsWaiting) {
    const QString question =
        postsWaiting > 0
            ? tr("Delete every press in the roll log, with the %n post(s) to the table still "
                 "waiting to be sent? This cannot be undone.",
                 nullptr, postsWaiting)
            : tr("Delete every press in the roll log? This cannot be undone.");
    if (QMessageBox::question(this, tr("Clear Log"), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes) {
        // The earlier outcome is removed first, so the status does not show it beside the new
        // clearing. The result arrives later through the cleared signal.
        m_lastOutcome.clear();
        m_log.clear();
    }
}

void RollLogWindow::pressPosted(qint64 id) {
    m_presses.postDelivered(id);
}
