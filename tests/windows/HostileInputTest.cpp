// Hostile texts in every entry box of every roll window: a press changes nothing on screen and
// rolls nothing, and the window keeps working afterwards.
#include "ResultList.h"
#include "RollWindow.h"
#include "RollWindows.h"
#include "ScriptedSource.h"
#include "WindowTesting.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

// An entry box, with the option that opens it in the Special window.
struct Box {
    RollWindowKind kind;
    // Null for a window whose boxes are open from the start; otherwise the object name of the
    // radio button to click first.
    const char* option;
    // The object name the box is looked up by, so its spelling must match the window's exactly,
    // odd or not.
    const char* name;
};

// Two boxes in Basic, eight in Normal and ten in Special. A box added to a window is only tested
// once it has a row here.
const Box EveryBox[] = {
    {RollWindowKind::Basic, nullptr, "txtNumDice"},
    {RollWindowKind::Basic, nullptr, "txtTarNum"},
    {RollWindowKind::Normal, nullptr, "txt2"},
    {RollWindowKind::Normal, nullptr, "txt4"},
    {RollWindowKind::Normal, nullptr, "txt6"},
    {RollWindowKind::Normal, nullptr, "txt8"},
    {RollWindowKind::Normal, nullptr, "txt10"},
    {RollWindowKind::Normal, nullptr, "txt12"},
    {RollWindowKind::Normal, nullptr, "txt20"},
    {RollWindowKind::Normal, nullptr, "txt100"},
    {RollWindowKind::Special, "optOpposed", "txtOppossed1"},
    {RollWindowKind::Special, "optOpposed", "txtOppossed2"},
    {RollWindowKind::Special, "optContest", "txtContestAtt1"},
    {RollWindowKind::Special, "optContest", "txtContestAtt2"},
    {RollWindowKind::Special, "optContest", "txtContestTar1"},
    {RollWindowKind::Special, "optContest", "txtContestTar2"},
    {RollWindowKind::Special, "optOpen", "txtOpenDice"},
    {RollWindowKind::Special, "optSuccess", "txtSuccessDice"},
    {RollWindowKind::Special, "optSuccess", "txtSuccessTarget"},
    {RollWindowKind::Special, "optInitative", "txtInitativeDice"},
};

// Everything a window shows: entries, labels, lists and options.
QStringList screenOf(const QWidget* window) {
    // Each line carries the object name with its value, so a failed comparison points to the
    // control that changed. Two calls on the same window can be compared line by line as long as
    // no control is added or removed between them.
    QStringList screen;
    for (const QLineEdit* entry : window->findChildren<QLineEdit*>()) {
        screen << entry->objectName() + "=" + entry->text();
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        screen << label->objectName() + "=" + label->text();
    }
    for (const ResultList* list : window->findChildren<ResultList*>()) {
        screen << list->objectName() + "=" + lines(list).join(",");
    }
    for (const QAbstractButton* option : window->findChildren<QAbstractButton*>()) {
        // Records which option is picked, so a press that moved the choice would show even with
        // all texts unchanged.
        screen << option->objectName() + (option->isChecked() ? "+" : "-");
    }
    return screen;
}

} // namespace

// Each text of the data table is tried in every box of the list, so 23 texts and 20 boxes make 460
// cases, each with a window of its own.
class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { appearance::apply(*qApp); }

    // Qt Test pairs this with the test of the same name without the suffix, which then runs once
    // for each row. The column's name has to match the one fetched there.
    void pressWithAHostileEntryDoesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("blanks") << "   ";
        QTest::newRow("tab") << "\t";
        QTest::newRow("letters") << "four";
        QTest::newRow("digits then letters") << "12abc";
        QTest::newRow("inner blank") << "1 2";
        QTest::newRow("fraction") << "2.5";
        QTest::newRow("comma") << "2,5";
        QTest::newRow("exponent") << "1e3";
        QTest::newRow("hexadecimal") << "0x1F";
        QTest::newRow("sign alone") << "-";
        QTest::newRow("two signs") << "+-3";
        // This row and the next lie one step outside the signed 16-bit range, -32768 to 32767, so
        // they test the bounds themselves.
        QTest::newRow("just above the range") << "32768";
        QTest::newRow("just below the range") << "-32769";
        QTest::newRow("huge") << "99999999999999999999999999999999";
        QTest::newRow("10000 digits") << QString(10000, QLatin1Char('9'));
        // A 3 but for its ending, so a reading that trims white space first would take it and
        // roll.
        QTest::newRow("line break") << "3\n";
        // Put together from a QChar because a nul inside a plain literal would end the string
        // there. The text is two characters long.
        QTest::newRow("nul") << QString(QChar(0)) + "3";
        // Unicode counts this and the full-width one below as decimal digits of value 3, so a
        // check by character class alone would let them through.
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663");
        QTest::newRow("full-width digit") << QStringLiteral("\uFF13");
        QTest::newRow("emoji") << QStringLiteral("\U0001F3B2");
        QTest::newRow("format directives") << "%s%n%x";
        QTest::newRow("markup") << "<b>3</b>";
        QTest::newRow("quote and semicolon") << "3'; --";
    }
    void pressWithAHostileEntryDoesNothing() {
        QFETCH(QString, text);
        for (const Box& box : EveryBox) {
            // A new source for each box starts the counts of draws and reseeds at zero. It is
            // declared before the window that refers to it, and so outlives it.
            ScriptedSource source;
            std::unique_ptr<RollWindow> window(createRollWindow(box.kind, source));
            window->show();
            if (box.option) {
                // Clicked before the boxes are filled, since the option decides which of them are
                // enabled.
                child<QRadioButton>(window.get(), box.option)->click();
            }
            // A first roll with every open box filled, so that there is something to lose.
            for (QLineEdit* entry : window->findChildren<QLineEdit*>()) {
                if (entry->isEnabled()) {
                    entry->setText(QStringLiteral("3"));
                }
            }
            rollButton(window.get())->click();
            // An accepted press reseeds the source once, so this count tells how many presses have
            // been accepted.
            QCOMPARE(source.reseeds(), 1);

            QLineEdit* hostile = child<QLineEdit>(window.get(), box.name);
            hostile->setText(text);
            // Taken after the text is set, so the picture includes it. The comparison then also
            // shows that the window neither clears nor corrects the entry.
            const QStringList before = screenOf(window.get());
            const std::size_t drawsBefore = source.draws();
            rollButton(window.get())->click();
            QCOMPARE(screenOf(window.get()), before);
            // The draws are checked apart from the screen, as dice rolled and then thrown away
            // would leave no trace there.
            QCOMPARE(source.draws(), drawsBefore);
            QCOMPARE(source.reseeds(), 1);

            // Mended, the box rolls again.
            hostile->setText(QStringLiteral("2"));
            rollButton(window.get())->click();
            // Two, not three: the first press and this one were accepted, and the one between them
            // was not.
            QCOMPARE(source.reseeds(), 2);
        }
    }
};

QTEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
