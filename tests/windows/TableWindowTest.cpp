// The Table window: destinations added and changed by keyboard, each one's state in words,
// the next message shown before posting is turned on, and the Roll Log saying what was
// posted. Secrets serve the run alone here: the tests' D-Bus session has no secret store.
#include "table/TableWindow.h"

#include "../table/TablePress.h"
#include "../table/TableReceiver.h"
#include "PressFacts.h"
#include "RollLog.h"
#include "SecretStore.h"
#include "TablePosting.h"
#include "TableSender.h"
#include "WindowTesting.h"
#include "rolllog/RollLogWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

RetryRules quickRules() {
    RetryRules rules;
    rules.first = 50ms;
    rules.longest = 60s;
    rules.answerWithin = 500ms;
    return rules;
}

struct Table {
    QTemporaryDir dir;
    RollLog log{dir.filePath(QStringLiteral("rolls.sqlite"))};
    SecretStore secrets{QStringLiteral("Kestrovane test")};
    TableSender sender{quickRules()};
    TablePosting posting{log, secrets, sender};
    TableWindow window{posting};
    Table() {
        log.setKeepWait(30s);
        window.show();
        window.activateWindow();
    }
    QListWidget* list() { return child<QListWidget>(&window, "lstDestinations"); }
    QString status() { return child<QLabel>(&window, "lblStatus")->text(); }
    void alt(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key,
                        Qt::AltModifier);
    }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
};

} // namespace

class TableWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName()).clear();
    }

    // By keyboard alone: a webhook named, its address given (never shown), the next message
    // read, posting turned on, and a press delivered and said so.
    void aWebhookIsAddedAndPostedToByKeyboard() {
        TableReceiver receiver;
        QVERIFY(receiver.start());
        Table t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.alt(Qt::Key_Y);
        t.type(QStringLiteral("Kestrel"));
        t.alt(Qt::Key_W);
        // A button's access key clicks it a moment later, as it shows the press.
        QTRY_COMPARE(QApplication::focusWidget(), child<QRadioButton>(&t.window, "optWebhook"));
        QVERIFY(child<QRadioButton>(&t.window, "optWebhook")->isChecked());
        t.alt(Qt::Key_A);
        t.type(QStringLiteral("Group chat"));
        t.alt(Qt::Key_E);
        auto* address = child<QLineEdit>(&t.window, "txtAddress");
        QCOMPARE(QApplication::focusWidget(), address);
        QCOMPARE(address->echoMode(), QLineEdit::Password);
        t.type(receiver.url(QStringLiteral("/hook/SECRET")));
        t.alt(Qt::Key_S);
        QTRY_COMPARE(t.list()->count(), 1);
        QVERIFY2(
            t.list()->item(0)->text().startsWith(QStringLiteral("Group chat (Chat webhook): ")),
            qPrintable(t.list()->item(0)->text()));
        // The field is emptied once the secret is taken.
        QVERIFY(address->text().isEmpty());
        auto* preview = child<QPlainTextEdit>(&t.window, "txtPreview");
        QTRY_VERIFY(preview->toPlainText().contains(QStringLiteral("\"username\": \"Kestrel\"")));
        QVERIFY(!preview->toPlainText().contains(QStringLiteral("SECRET")));
        QVERIFY(t.status().contains(QStringLiteral("Posting is off")));
        t.alt(Qt::Key_P);
        QTRY_VERIFY(child<QCheckBox>(&t.window, "chkPosting")->isChecked());
        RollLogWindow logWindow(t.log);
        logWindow.show();
        QObject::connect(&t.posting, &TablePosting::delivered, &logWindow,
                         &RollLogWindow::pressPosted);
        QVERIFY(t.log.record(tablePress()));
        QTRY_COMPARE(receiver.shown(), QList<qint64>{1});
        QTRY_COMPARE(t.list()->item(0)->text(),
                     QStringLiteral("Group chat (Chat webhook): Every press delivered."));
        const auto& presses = logWindow.presses();
        QTRY_COMPARE(presses.rowCount(), 1);
        QTRY_COMPARE(presses.data(presses.index(0, 4)).toString(), QStringLiteral("Posted"));
    }

    // Each save is heard, and the saved destination takes the focus; a refusal is heard where
    // the player can put it right; a removal is heard on the list.
    void savingIsHeardOnTheSavedDestination() {
        Table t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        auto* address = child<QLineEdit>(&t.window, "txtAddress");
        const auto add = [&](const QString& name, const QString& url) {
            t.alt(Qt::Key_W);
            QTRY_COMPARE(QApplication::focusWidget(), child<QRadioButton>(&t.window, "optWebhook"));
            t.alt(Qt::Key_A);
            t.type(name);
            t.alt(Qt::Key_E);
            t.type(url);
            QTest::keyClick(address, Qt::Key_Return);
        };
        add(QStringLiteral("Group chat"), QStringLiteral("http://127.0.0.1:9/hook"));
        QCOMPARE(QApplication::focusWidget(), t.list());
        QTRY_COMPARE(t.list()->accessibleDescription(), QStringLiteral("Group chat is saved."));
        add(QStringLiteral("Backup"), QStringLiteral("http://127.0.0.1:9/other"));
        QCOMPARE(QApplication::focusWidget(), t.list());
        QCOMPARE(t.list()->currentRow(), 1);
        QVERIFY(t.list()->currentItem()->text().startsWith(QStringLiteral("Backup (")));
        QTRY_COMPARE(t.list()->accessibleDescription(), QStringLiteral("Backup is saved."));
        QVERIFY(t.status().endsWith(QStringLiteral("Backup is saved.")));

        // Renamed from the list by keys: the same row keeps the focus.
        QTest::keyClick(t.list(), Qt::Key_Up);
        t.alt(Qt::Key_A);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        t.type(QStringLiteral("Table talk"));
        t.alt(Qt::Key_S);
        QTRY_COMPARE(QApplication::focusWidget(), t.list());
        QCOMPARE(t.list()->currentRow(), 0);
        QVERIFY(t.list()->currentItem()->text().startsWith(QStringLiteral("Table talk (")));
        QTRY_COMPARE(t.list()->accessibleDescription(), QStringLiteral("Table talk is saved."));
        // Once heard, it is not read again on coming back.
        t.alt(Qt::Key_Y);
        QCOMPARE(t.list()->accessibleDescription(), QString());

        add(QStringLiteral("Far away"), QStringLiteral("http://chat.example.org/hook"));
        QCOMPARE(QApplication::focusWidget(), address);
        QVERIFY2(address->accessibleDescription().startsWith(QStringLiteral("Only https://")),
                 qPrintable(address->accessibleDescription()));
        QCOMPARE(t.list()->count(), 2);

        t.alt(Qt::Key_D);
        QTest::keyClick(t.list(), Qt::Key_End);
        QTimer::singleShot(0, &t.window, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Yes)->click();
            }
        });
        child<QPushButton>(&t.window, "cmdRemove")->click();
        QCOMPARE(t.list()->count(), 1);
        // Once the question has closed and the window is active again.
        QTRY_COMPARE(QApplication::focusWidget(), t.list());
        QTRY_COMPARE(t.list()->accessibleDescription(), QStringLiteral("Backup is removed."));
    }

    // Each kind by its own key or by the arrows, the form following it; a saved destination's
    // kind stays what it was.
    void theKindsArePickedByKeys() {
        Table t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        auto* matrix = child<QRadioButton>(&t.window, "optMatrix");
        auto* endpoint = child<QRadioButton>(&t.window, "optEndpoint");
        auto* room = child<QLineEdit>(&t.window, "txtRoom");
        auto* address = child<QLabel>(&t.window, "lblAddress");
        // The kinds are read as the Kind group's, not the form's around it.
        QAccessibleInterface* kinds =
            QAccessible::queryAccessibleInterface(child<QGroupBox>(&t.window, "grpKind"));
        QCOMPARE(kinds->text(QAccessible::Name), QStringLiteral("Kind"));
        t.alt(Qt::Key_M);
        // Chosen as the key is pressed, before the focus reaches it and it is read.
        QVERIFY(matrix->isChecked());
        QCOMPARE(QApplication::focusWidget(), matrix);
        QVERIFY(room->isVisible());
        QCOMPARE(address->text(), QStringLiteral("S&erver:"));
        t.alt(Qt::Key_H);
        QVERIFY(endpoint->isChecked());
        QVERIFY(!room->isVisible());
        QCOMPARE(address->text(), QStringLiteral("Addr&ess:"));
        QTest::keyClick(endpoint, Qt::Key_Left);
        QVERIFY(matrix->isChecked());
        QVERIFY(room->isVisible());
        // A Matrix room saved by keys keeps its kind.
        t.alt(Qt::Key_E);
        t.type(QStringLiteral("https://matrix.example.org"));
        t.alt(Qt::Key_O);
        t.type(QStringLiteral("!table:example.org"));
        t.alt(Qt::Key_T);
        t.type(QStringLiteral("syt_token"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(t.list()->count(), 1);
        QCOMPARE(t.posting.destinations().front().kind, Destination::Kind::Matrix);
        QVERIFY(matrix->isChecked());
        QVERIFY(!matrix->isEnabled());
        t.alt(Qt::Key_C);
        QVERIFY(matrix->isChecked());
    }

    // A post delivered before its press has joined the Roll Log's rows is still told there.
    void theRollLogHearsADeliveryBeforeThePressJoinsIt() {
        Table t;
        RollLogWindow logWindow(t.log);
        logWindow.show();
        QTRY_VERIFY(logWindow.presses().isLoaded());
        t.log.setPostingTo({QStringLiteral("x")});
        QSignalSpy kept(&t.log, &RollLog::pressKept);
        QVERIFY(t.log.record(tablePress()));
        QTRY_COMPARE(kept.count(), 1);
        QCOMPARE(logWindow.presses().rowCount(), 0);
        logWindow.pressPosted(kept.at(0).at(0).value<LoggedPress>().id);
        const auto& presses = logWindow.presses();
        QTRY_COMPARE(presses.rowCount(), 1);
        QCOMPARE(presses.data(presses.index(0, 4)).toString(), QStringLiteral("Posted"));
    }

    void refusesWhatIsNotPostedTo_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("said");
        QTest::newRow("http off the machine") << 0 << "http://chat.example.org/hook"
                                              << ""
                                              << "Only https:// addresses";
        QTest::newRow("no address") << 0 << ""
                                    << ""
                                    << "Give the address";
        QTest::newRow("not an address") << 2 << "hello"
                                        << ""
                                        << "That is not a web address";
        QTest::newRow("a room alias") << 1 << "https://m.example.org"
                                      << "#table:example.org"
                                      << "A room is named by its id";
        QTest::newRow("matrix over http") << 1 << "http://m.example.org"
                                          << "!a:example.org"
                                          << "Only https:// addresses";
    }

    void refusesWhatIsNotPostedTo() {
        QFETCH(int, kind);
        QFETCH(QString, address);
        const char* kinds[] = {"optWebhook", "optMatrix", "optEndpoint"};
        QFETCH(QString, room);
        QFETCH(QString, said);
        Table t;
        child<QRadioButton>(&t.window, kinds[kind])->click();
        child<QLineEdit>(&t.window, "txtAddress")->setText(address);
        child<QLineEdit>(&t.window, "txtRoom")->setText(room);
        child<QLineEdit>(&t.window, "txtToken")->setText(QStringLiteral("tok"));
        child<QPushButton>(&t.window, "cmdSave")->click();
        QVERIFY2(t.status().contains(said), qPrintable(t.status()));
        QCOMPARE(t.list()->count(), 0);
        QVERIFY(t.posting.destinations().empty());
    }

    // A server that cannot be reached: the presses wait, and the window says why and when
    // the next try is.
    void saysWhyPressesWait() {
        quint16 port = 0;
        {
            TableReceiver probe;
            port = probe.start();
        }
        Table t;
        child<QLineEdit>(&t.window, "txtAddress")
            ->setText(QStringLiteral("http://127.0.0.1:%1/hook").arg(port));
        child<QPushButton>(&t.window, "cmdSave")->click();
        child<QCheckBox>(&t.window, "chkPosting")->setChecked(true);
        QVERIFY(t.log.record(tablePress()));
        QVERIFY(t.log.record(tablePress()));
        QTRY_VERIFY2(t.list()->item(0)->text().contains(QStringLiteral(
                         "2 presses waiting: 127.0.0.1 cannot be reached; next try in")),
                     qPrintable(t.list()->item(0)->text()));
        // Where no secret store answers, the window says the address serves this run only.
        QTRY_VERIFY(t.status().contains(QStringLiteral("No secret store answers")));
    }

    // A destination saved while posting is off has delivered nothing, and says so.
    void aNewDestinationWithPostingOffSaysSo() {
        TableReceiver receiver;
        QVERIFY(receiver.start());
        Table t;
        child<QLineEdit>(&t.window, "txtAddress")->setText(receiver.url(QStringLiteral("/hook")));
        child<QPushButton>(&t.window, "cmdSave")->click();
        QTRY_COMPARE(t.list()->count(), 1);
        QTRY_COMPARE(t.list()->item(0)->text(),
                     QStringLiteral("Chat webhook (Chat webhook): Posting is off: no press waits "
                                    "to be posted."));
    }
};

QTEST_MAIN(TableWindowTest)
#include "TableWindowTest.moc"
