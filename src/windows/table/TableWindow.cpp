/*
 * Lets a player manage the destinations their presses are posted to, and says how posting stands.
 * The list on one side follows m_table; the form edits the destination whose id is in m_editing,
 * empty for a new one. A pick runs showPicked, which fills the form and asks for a preview that
 * comes back later as a signal. Saving and removing go through m_table, after which list, form and
 * status are shown anew. Much of the order of steps here serves screen readers: where the focus
 * goes, and when an outcome is announced.
 */
#include "TableWindow.h"

#include "Accessibility.h"
#include "TablePosting.h"
#include "WindowChrome.h"
#include "ui_TableWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QShortcut>

namespace {

// Each row carries its destination's id, so a pick is looked up by id and does not rest on the
// row's number.
constexpr int IdRole = Qt::UserRole;

} // namespace

TableWindow::TableWindow(TablePosting& table, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::TableWindow>())
    , m_table(table) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmTable"));
    setWindowTitle(tr("Table"));
    applyCompanionChrome(this);
    setMinimumSize(480, 420);
    // A kind a radio button each: each is read with its name and state, and has its key.
    m_kinds.addButton(m_ui->optWebhook, int(Destination::Kind::Webhook));
    m_kinds.addButton(m_ui->optMatrix, int(Destination::Kind::Matrix));
    m_kinds.addButton(m_ui->optEndpoint, int(Destination::Kind::Endpoint));
    for (QAbstractButton* kind : m_kinds.buttons()) {
        kind->installEventFilter(this);
    }
    m_ui->txtPreview->setAccessibleName(tr("Next message"));
    m_ui->lstDestinations->setAccessibleName(tr("Destinations"));
    // Set before the signals are connected, so that showing the stored values does not write them
    // back to m_table.
    m_ui->txtPlayer->setText(table.player());
    m_ui->txtPlayer->setPlaceholderText(tr("Kestrovane"));
    m_ui->chkPosting->setChecked(table.isPosting());

    connect(m_ui->chkPosting, &QCheckBox::toggled, this, [this](bool on) {
        m_table.setPosting(on);
        showStatus();
    });
    connect(m_ui->txtPlayer, &QLineEdit::editingFinished, this, [this] {
        m_table.setPlayer(m_ui->txtPlayer->text());
        askPreview();
    });
    connect(m_ui->lstDestinations, &QListWidget::currentItemChanged, this,
            &TableWindow::showPicked);
    // A change of kind toggles two buttons; only the one turned on counts, so the form is
    // rearranged once.
    connect(&m_kinds, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            showKind();
            askPreview();
        }
    });
    connect(m_ui->cmdNew, &QPushButton::clicked, this, [this] {
        // This runs showPicked by signal if a row was current. If none was there is no signal, so
        // the call below empties the form in that case.
        m_ui->lstDestinations->setCurrentItem(nullptr);
        showPicked();
        m_kinds.checkedButton()->setFocus(Qt::OtherFocusReason);
    });
    connect(m_ui->cmdRemove, &QPushButton::clicked, this, &TableWindow::removePicked);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &TableWindow::save);
    connect(m_ui->txtAddress, &QLineEdit::returnPressed, this, &TableWindow::save);
    connect(m_ui->txtToken, &QLineEdit::returnPressed, this, &TableWindow::save);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(&m_table, &TablePosting::changed, this, [this] {
        showDestinations();
        showStatus();
    });
    connect(&m_table, &TablePosting::previewReady, this,
            [this](const QString& id, const QString& text) {
                // Previews arrive some time after they were asked for. One for a destination no
                // longer in the form is dropped.
                if (id != m_editing) {
                    return;
                }
                m_ui->txtPreview->setPlainText(text.size() > PreviewChars
                                                   ? text.left(PreviewChars) + QStringLiteral("\n…")
                                                   : text);
            });
    // What was announced on a control was heard then; coming back to it reads it no more.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old && m_announced.removeAll(old) > 0) {
            old->setAccessibleDescription(QString());
        }
    });
    m_countdown.setInterval(1000);
    // Runs only while a destination waits for its next try: showDestinations starts and stops it.
    connect(&m_countdown, &QTimer::timeout, this, &TableWindow::showDestinations);

    // Started once the signals are connected, so that a change it brings about is not missed.
    m_table.start();
    showDestinations();
    if (m_ui->lstDestinations->count() > 0) {
        // Making the first row current fills the form through currentItemChanged. An empty list
        // sends no such signal, hence the direct call in the other branch.
        m_ui->lstDestinations->setCurrentRow(0);
    } else {
        showPicked();
    }
    showStatus();
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    // A kind's access key checks it before its button takes the focus, so that a screen reader
    // reads it as chosen; Qt would check it a moment after, unheard.
    if (event->type() == QEvent::Shortcut) {
        // A disabled button is left alone, so the key cannot change the kind of a saved
        // destination. The event is passed on either way, and Qt still moves the focus.
        if (auto* kind = qobject_cast<QAbstractButton*>(watched); kind && kind->isEnabled()) {
            kind->setChecked(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

TableWindow::~TableWindow() {
    // Closing as it goes moves the focus, after this window's own members are gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QString TableWindow::statusText() const {
    return m_ui->lblStatus->text();
}

QString TableWindow::pickedId() const {
    const QListWidgetItem* item = m_ui->lstDestinations->currentItem();
    return item ? item->data(IdRole).toString() : QString();
}

// Runs after changes to the table and, during a countdown, once a second. Row n shows destination
// n of the table.
void TableWindow::showDestinations() {
    QListWidget* list = m_ui->lstDestinations;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    bool counting = false;
    const auto& destinations = m_table.destinations();
    // Rows are changed in place: the pick and the screen reader's place stay where they are.
    while (list->count() > int(destinations.size())) {
        delete list->takeItem(list->count() - 1);
    }
    for (int row = 0; row < int(destinations.size()); ++row) {
        const Destination& d = destinations[std::size_t(row)];
        const DestinationState state = m_table.stateOf(d.id);
        counting = counting || state.nextTry.isValid();
        // The state is told once the table has started and there is a secret, a press waiting or a
        // problem to speak of. Until then the text says that the secret store is being asked.
        const QString text =
            tr("%1 (%2): %3")
                .arg(d.name, TableText::kind(d.kind),
                     m_table.isStarted() && (m_table.hasSecret(d.id) || state.waiting > 0 ||
                                             state.problem != state.Problem::None)
                         ? TableText::state(d, state, now, m_table.isPosting())
                         : tr("the secret store is being asked"));
        if (row >= list->count()) {
            list->addItem(new QListWidgetItem);
        }
        QListWidgetItem* item = list->item(row);
        // Most seconds change few rows; setting the same text again would only notify views and
        // screen readers for nothing.
        if (item->text() != text) {
            item->setText(text);
        }
        item->setData(IdRole, d.id);
    }
    // The timer is touched only when the need for it changes: starting it again at each call would
    // begin its second anew.
    if (counting != m_countdown.isActive()) {
        counting ? m_countdown.start() : m_countdown.stop();
    }
    m_ui->cmdRemove->setEnabled(list->currentItem() != nullptr);
}

void TableWindow::showPicked() {
    const QString id = pickedId();
    const Destination* d = m_table.destination(id);
    // Set before the button is checked below: that can run showKind and askPreview at once, and
    // both read m_editing.
    m_editing = d ? d->id : QString();
    m_ui->grpDestination->setTitle(d ? tr("Destination: %1").arg(d->name) : tr("New destination"));
    m_kinds.button(int(d ? d->kind : Destination::Kind::Webhook))->setChecked(true);
    // A kind is chosen when a destination is made; it stays what it was.
    m_ui->grpKind->setEnabled(!d);
    m_ui->txtName->setText(d ? d->name : QString());
    // Only a Matrix server is put back in the field. For the other kinds the address is the
    // secret, so the field stays empty and its placeholder tells that one is kept.
    m_ui->txtAddress->setText(d && d->kind == Destination::Kind::Matrix ? d->homeserver.toString()
                                                                        : QString());
    m_ui->txtRoom->setText(d ? d->room : QString());
    // Keeps a token typed for one destination from being saved with the next one picked.
    m_ui->txtToken->clear();
    m_ui->cmdRemove->setEnabled(d != nullptr);
    // Called here as well as from the toggle, which does not fire when the kind is the same as
    // before.
    showKind();
    askPreview();
}

void TableWindow::showKind() {
    const Destination::Kind kind = pickedKind();
    const bool matrix = kind == Destination::Kind::Matrix;
    // A new destination has no id yet, so there is no secret to ask about.
    const bool saved = !m_editing.isEmpty() && m_table.hasSecret(m_editing);
    // A webhook's or an endpoint's address is its secret: never shown, on screen or shared.
    m_ui->txtAddress->setEchoMode(matrix ? QLineEdit::Normal : QLineEdit::Password);
    m_ui->txtAddress->setPlaceholderText(
        matrix ? tr("https://matrix.example.org")
               : (saved ? tr("Kept in the secret store; give a new one to change it")
                        : tr("https://…")));
    m_ui->txtToken->setPlaceholderText(
        saved ? tr("Kept in the secret store; give a new one to change it") : QString());
    m_ui->lblAddress->setText(matrix ? tr("S&erver:") : tr("Addr&ess:"));
    for (QWidget* w :
         {static_cast<QWidget*>(m_ui->lblRoom), static_cast<QWidget*>(m_ui->txtRoom),
          static_cast<QWidget*>(m_ui->lblToken), static_cast<QWidget*>(m_ui->txtToken)}) {
        w->setVisible(matrix);
    }
}

Destination::Kind TableWindow::pickedKind() const {
    // Needs a checked button, as checkedId is -1 without one. The constructor sees to that by way
    // of showPicked.
    return Destination::Kind(m_kinds.checkedId());
}

// Starts from the saved destination, so that fields the form does not show are kept. The secret is
// not part of it: save reads that from the form separately.
Destination TableWindow::formDestination() const {
    Destination d;
    if (const Destination* saved = m_table.destination(m_editing)) {
        d = *saved;
    }
    d.kind = pickedKind();
    d.name = m_ui->txtName->text().trimmed();
    if (d.kind == Destination::Kind::Matrix) {
        // StrictMode leaves a malformed address invalid, where QUrl would otherwise try to mend
        // it.
        d.homeserver = QUrl(m_ui->txtAddress->text().trimmed(), QUrl::StrictMode);
        d.room = m_ui->txtRoom->text().trimmed();
    }
    return d;
}

void TableWindow::askPreview() {
    Destination d = formDestination();
    // The answer carries this id and is matched against m_editing, so a new destination has to be
    // asked about with the empty id.
    d.id = m_editing;
    m_table.askPreview(d);
}

void TableWindow::save() {
    Destination d = formDestination();
    // The secret is the token for Matrix and the whole address for a webhook or an endpoint.
    const QString secret =
        d.kind == Destination::Kind::Matrix ? m_ui->txtToken->text() : m_ui->txtAddress->text();
    // A value returned here is the problem in words. The form is then left as typed, secret
    // included, so that only the mistake has to be put right.
    if (const auto problem = m_table.save(d, secret)) {
        m_outcome = *problem;
        showStatus();
        // Heard where the player is, to be put right there.
        announce(QApplication::focusWidget(), m_outcome);
        return;
    }
    m_outcome = tr("%1 is saved.").arg(d.name);
    // A new destination needs its row before the loop below can look for it.
    showDestinations();
    QListWidget* list = m_ui->lstDestinations;
    // The saved destination takes the focus, so that the next keys act on it.
    list->setFocus(Qt::OtherFocusReason);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(IdRole).toString() == d.id) {
            list->setCurrentRow(row);
        }
    }
    // When the saved row was current already, no signal comes. This call still clears the typed
    // secret and shows the placeholder for the kept one.
    showPicked();
    showStatus();
    heardOnList(m_outcome);
}

void TableWindow::heardOnList(const QString& said) {
    // Once Qt has told of the list itself: its current item, where the keys act, is read, then
    // what was done, there alone.
    QTimer::singleShot(0, this, [this, said] {
        QListWidget* list = m_ui->lstDestinations;
        // If the focus has moved on by then, the item is not read, but the outcome is still
        // announced.
        if (list->hasFocus()) {
            accessibility::focusCurrentItem(list);
        }
        announce(list, said);
    });
}

void TableWindow::announce(QWidget* on, const QString& said) {
    // There may be no focus widget, as when another program is in front, or it may be in another
    // window; the Save button then stands in.
    if (!on || on->window() != this) {
        on = m_ui->cmdSave;
    }
    accessibility::announce(on, said);
    // Remembered so that the focusChanged slot clears the description once the focus leaves this
    // control. A control is listed once, however many outcomes it has told.
    if (!m_announced.contains(on)) {
        m_announced.append(on);
    }
}

void TableWindow::removePicked() {
    const Destination* d = m_table.destination(pickedId());
    if (!d) {
        return;
    }
    // Presses still waiting are lost with the destination, so the question says how many; with
    // none waiting it asks about the name alone.
    const int waiting = m_table.stateOf(d->id).waiting;
    const QString question =
        waiting > 0 ? tr("Remove %1? Its %Ln presses waiting are not posted.", nullptr, waiting)
                          .arg(d->name)
                    : tr("Remove %1?").arg(d->name);
    const auto answer = QMessageBox::question(this, tr("Remove Destination"), question);
    // The question gone, the keys come back here, where the outcome is heard.
    activateWindow();
    // Closing the question without an answer counts as No.
    if (answer != QMessageBox::Yes) {
        return;
    }
    // Copies: the destination goes from the list its id and name are read from.
    const QString name = d->name;
    const QString id = d->id;
    m_table.remove(id);
    m_outcome = tr("%1 is removed.").arg(name);
    showDestinations();
    // Called directly because the next destination may have moved into the same row, which sends
    // no signal. The form would otherwise go on showing the one removed.
    showPicked();
    showStatus();
    // The focus goes back to the list, on the destination now in its place; to New
    // Destination when none is left.
    if (m_ui->lstDestinations->count() > 0) {
        m_ui->lstDestinations->setFocus(Qt::OtherFocusReason);
        heardOnList(m_outcome);
    } else {
        m_ui->cmdNew->setFocus(Qt::OtherFocusReason);
        announce(m_ui->cmdNew, m_outcome);
    }
}

// Builds up to three lines: how posting stands, a problem with the secret store, and the last
// outcome. With posting on, a destination there and the log kept, the first is left out.
void TableWindow::showStatus() {
    QStringList lines;
    // The cases are tried in order, so with neither a destination nor a log the player is told of
    // the destination first.
    if (m_table.isPosting() && m_table.destinations().empty()) {
        lines << tr("Posting is on: add a destination to post to.");
    } else if (m_table.isPosting() && !m_table.logKept()) {
        lines << tr("Presses are posted from the roll log, which is turned off: turn it on in "
                    "the Roll Log to post them.");
    } else if (!m_table.isPosting()) {
        lines << tr("Posting is off: the next message below is what each press will send.");
    }
    if (!m_table.secretProblem().isEmpty()) {
        lines << m_table.secretProblem();
    }
    // The outcome stays until another save or removal replaces it, so a change reported by the
    // table does not wipe it from the screen.
    if (!m_outcome.isEmpty()) {
        lines << m_outcome;
    }
    const QString text = lines.join(u'\n');
    // The table may report changes that leave these lines as they are; the label is then not
    // touched, and a screen reader is not told again.
    if (m_ui->lblStatus->text() != text) {
        m_ui->lblStatus->setText(text);
        m_ui->lblStatus->setAccessibleDescription(text);
    }
}
