#include "RollLogWindow.h"

#include "Appearance.h"
#include "ui_RollLogWindow.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>

#include <algorithm>

RollLogWindow::RollLogWindow(RollLog& log, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::RollLogWindow>())
    , m_log(log) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmRollLog"));
    setWindowTitle(tr("Roll Log"));
    appearance::keepDesignFont(this);
    m_ui->tblPresses->setModel(&m_presses);
    m_ui->tblPresses->setAccessibleName(tr("Presses"));
    m_ui->tblPresses->verticalHeader()->hide();
    m_ui->tblPresses->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_ui->tblPresses->horizontalHeader()->setStretchLastSection(true);
    m_ui->tblDice->setModel(&m_dice);
    m_ui->tblDice->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_ui->tblDice->setAccessibleName(tr("Dice of the picked press"));
    m_ui->chkKeep->setChecked(log.isKeeping());

    auto* copy = new QAction(tr("Copy"), m_ui->tblPresses);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &RollLogWindow::copySelection);
    // The table's own Ctrl+C would copy the current cell alone.
    m_ui->tblPresses->installEventFilter(this);
    auto* exportPicked = new QAction(tr("Export\u2026"), m_ui->tblPresses);
    connect(exportPicked, &QAction::triggered, this, &RollLogWindow::askToExport);
    m_ui->tblPresses->addActions({copy, exportPicked});
    m_ui->tblPresses->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(m_ui->cmdCopy, &QPushButton::clicked, this, &RollLogWindow::copySelection);
    connect(m_ui->cmdExport, &QPushButton::clicked, this, &RollLogWindow::askToExport);
    connect(m_ui->cmdClearLog, &QPushButton::clicked, this, &RollLogWindow::askToClear);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes it, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(m_ui->chkKeep, &QCheckBox::toggled, this, [this](bool keep) {
        m_log.setKeeping(keep);
        RollLog::saveKeepingSetting(keep);
        showStatus();
    });
    connect(&m_log, &RollLog::changed, this, &RollLogWindow::refresh);
    connect(&m_log, &RollLog::problemChanged, this, &RollLogWindow::showStatus);
    refresh();
    m_ui->tblPresses->setFocus();
}

RollLogWindow::~RollLogWindow() = default;

bool RollLogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->tblPresses && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event) == QKeySequence::Copy) {
        copySelection();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RollLogWindow::refresh() {
    m_presses.refresh(m_log.database());
    m_ui->tblPresses->resizeColumnsToContents();
    if (m_presses.rowCount() > 0) {
        m_ui->tblPresses->setCurrentIndex(m_presses.index(0, 0));
        m_ui->tblPresses->selectRow(0);
    }
    connect(m_ui->tblPresses->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RollLogWindow::showPickedDice, Qt::UniqueConnection);
    showPickedDice();
    showStatus();
}

QString RollLogWindow::statusText() const {
    if (!m_log.problem().isEmpty()) {
        return m_log.problem();
    }
    if (!m_log.isKeeping()) {
        return tr("Presses are not being kept: the log is turned off.");
    }
    if (!m_log.setAside().isEmpty()) {
        return m_log.setAside();
    }
    return tr("Every press is kept in %1.").arg(QDir::toNativeSeparators(m_log.path()));
}

void RollLogWindow::showStatus() {
    m_ui->lblStatus->setText(statusText());
}

void RollLogWindow::showPickedDice() {
    const QModelIndex current = m_ui->tblPresses->currentIndex();
    m_dice.setDice(current.isValid() ? m_log.diceOf(m_presses.idAt(current.row()))
                                     : std::vector<LoggedDice>{});
}

std::vector<qint64> RollLogWindow::pickedIds() const {
    std::vector<qint64> ids;
    for (const QModelIndex& row : m_ui->tblPresses->selectionModel()->selectedRows()) {
        ids.push_back(m_presses.idAt(row.row()));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString RollLogWindow::selectedText() const {
    QModelIndexList rows = m_ui->tblPresses->selectionModel()->selectedRows();
    // The newest is at the top; the text runs in the order the presses were rolled.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    QStringList lines;
    for (const QModelIndex& row : rows) {
        QStringList fields;
        for (int column = 0; column < m_presses.columnCount(); ++column) {
            fields << m_presses.data(m_presses.index(row.row(), column)).toString();
        }
        lines << fields.join(u'\t');
    }
    return lines.join(u'\n');
}

void RollLogWindow::copySelection() {
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

bool RollLogWindow::exportTo(const QString& path, RollLog::Format format) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && m_log.exportTo(file, format, pickedIds()) &&
           file.commit();
}

void RollLogWindow::askToExport() {
    const QString csv = tr("CSV files (*.csv)");
    const QString text = tr("Text files (*.txt)");
    QString filter = csv;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this,
        m_ui->tblPresses->selectionModel()->hasSelection() ? tr("Export the Picked Presses")
                                                           : tr("Export the Roll Log"),
        folder + QStringLiteral("/roll-log.csv"), csv + QStringLiteral(";;") + text, &filter);
    if (path.isEmpty()) {
        return;
    }
    const bool asText =
        filter == text || path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
    if (!exportTo(path, asText ? RollLog::Format::Text : RollLog::Format::Csv)) {
        QMessageBox::warning(
            this, windowTitle(),
            tr("The roll log could not be written to %1.").arg(QDir::toNativeSeparators(path)));
    }
}

void RollLogWindow::askToClear() {
    if (QMessageBox::question(
            this, tr("Clear Log"), tr("Delete every press in the roll log? This cannot be undone."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
        m_log.clear();
    }
}
