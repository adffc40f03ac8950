// Taking a press's dice out of a result list: select lines with the keyboard or the mouse and
// copy them as plain text, one per line, in roll order.
#include "ResultList.h"
#include "WindowTesting.h"

#include <QAction>
#include <QClipboard>
#include <QtTest>

namespace {

// visualRect answers in viewport coordinates, so the press goes to the viewport and not to the
// list itself. The row has to be in view, since a centre outside the viewport would hit no line.
void clickLine(ResultList& list, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QRect line = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, line.center());
}

} // namespace

// Each test, and each data row of a test, starts from a fresh four-line list built by init and
// torn down by cleanup. The clipboard is what the tests share, so init empties it too.
class ResultListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { appearance::apply(*qApp); }

    void init() {
        m_list = std::make_unique<ResultList>();
        m_list->resize(80, 200);
        m_list->showResults({4, 15, 2, 9});
        m_list->show();
        // Clicks are aimed by the rows' laid-out positions, so the window has to be on screen
        // before a test starts.
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        m_list->setFocus();
        // Text copied by an earlier test could otherwise make a later comparison pass.
        QGuiApplication::clipboard()->clear();
    }

    void ctrlACtrlCCopiesEveryLineInRollOrder() {
        QTest::keyClick(m_list.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_list.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4\n15\n2\n9"));
    }

    void shiftAndCtrlSelectSeveralLines() {
        // The plain click picks row 3 alone and the Ctrl click adds row 0, so 9 is picked before
        // 4.
        clickLine(*m_list, 3);
        clickLine(*m_list, 0, Qt::ControlModifier);
        QTest::keyClick(m_list.get(), Qt::Key_C, Qt::ControlModifier);
        // Roll order, not the order they were picked in.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4\n9"));

        // A plain click drops the 4 and the 9; Shift+Down then stretches the pick from row 1 to
        // row 2.
        clickLine(*m_list, 1);
        QTest::keyClick(m_list.get(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(m_list.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("15\n2"));
    }

    void arrowKeysStillMoveOneLine() {
        clickLine(*m_list, 0);
        QTest::keyClick(m_list.get(), Qt::Key_Down);
        QCOMPARE(m_list->currentIndex().row(), 1);
        QCOMPARE(m_list->selectedText(), QStringLiteral("15"));
    }

    void theContextMenuOffersCopyAndSelectAll() {
        QStringList texts;
        for (const QAction* action : m_list->actions()) {
            texts << action->text();
        }
        QCOMPARE(texts, (QStringList{"Copy", "Select All"}));
        QCOMPARE(m_list->contextMenuPolicy(), Qt::ActionsContextMenu);
        // Select All is entry 1 and has to run first, or Copy would find nothing picked.
        m_list->actions().at(1)->trigger();
        m_list->actions().at(0)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4\n15\n2\n9"));
    }

    void copyingNothingLeavesTheClipboardAlone() {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        m_list->clearSelection();
        m_list->copySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // A new press replaces the lines, shorter or longer, and drops what was picked out of
    // the last one; the keys stay on their line while it is there.
    void aRefillReplacesTheLinesAndTheSelection_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("current");
        QTest::newRow("fewer") << 2 << 1;
        QTest::newRow("as many") << 4 << 1;
        QTest::newRow("more") << 6 << 1;
        // Row 1 is current before each refill. With one line left the current row falls back to 0,
        // and with none it is -1.
        QTest::newRow("fewer than the line the keys are on") << 1 << 0;
        QTest::newRow("none") << 0 << -1;
    }
    void aRefillReplacesTheLinesAndTheSelection() {
        QFETCH(int, lines);
        QFETCH(int, current);
        clickLine(*m_list, 1);
        QCOMPARE(m_list->selectedText(), QStringLiteral("15"));
        // The reference is filled between beginRefill and endRefill; the checks on the model wait
        // until the refill has ended.
        dice::Results& results = m_list->beginRefill();
        results.assign(static_cast<std::size_t>(lines), 7);
        m_list->endRefill();
        QCOMPARE(m_list->model()->rowCount(), lines);
        QVERIFY(!m_list->selectionModel()->hasSelection());
        QCOMPARE(m_list->currentIndex().row(), current);
        QTest::keyClick(m_list.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m_list->selectedText(), QStringList(lines, QStringLiteral("7")).join(u'\n'));
    }

    void cleanup() { m_list.reset(); }

private:
    std::unique_ptr<ResultList> m_list;
};

QTEST_MAIN(ResultListTest)
#include "ResultListTest.moc"
