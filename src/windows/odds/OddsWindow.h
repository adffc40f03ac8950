#pragma once

#include "OddsModel.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCategoryAxis;
class QBarSeries;
class QBarSet;
class QLineSeries;
class QValueAxis;
class RollWindow;
namespace Ui {
class OddsWindow;
}

// The odds of the roll window it was opened from, before rolling: they follow its entries as
// they are typed. A chart (bars for exactly, a line for at least) beside a table of every
// figure. It belongs to its roll window and goes with it.
class OddsWindow : public QWidget {
    Q_OBJECT

public:
    explicit OddsWindow(RollWindow& source);
    // The entries as a test, read again whenever follow() is called; nothing when they roll
    // nothing.
    using EntriesReader = std::function<std::optional<dice::TestEntries>()>;
    // The odds of another window's entries, owned by it and titled after it.
    OddsWindow(QWidget& owner, EntriesReader entries);
    ~OddsWindow() override;

    const OddsModel& figures() const { return m_model; }
    const DiceNeededModel& diceNeeded() const { return m_needed; }

    // What the chart shows: the bars' heights and the line's points in percent, the value
    // labels as "value@position", and the top of the bars' axis.
    QList<qreal> chartedExactly() const;
    QList<QPointF> chartedAtLeast() const;
    QStringList chartedLabels() const;
    double chartedTop() const;

    // Reads the roll window's entries again.
    void follow();

protected:
    void changeEvent(QEvent* event) override;

private:
    void describeFigures();
    void buildChart();
    void colourChart();
    void labelChances();
    void showChart(const dice::Odds& odds);
    QString summaryOf(const dice::Odds& odds) const;
    QString entriesOf(const dice::TestEntries& entries) const;

    std::unique_ptr<Ui::OddsWindow> m_ui;
    EntriesReader m_entries;
    OddsModel m_model;
    DiceNeededModel m_needed;
    // The chart's parts, owned by it.
    QBarSeries* m_bars = nullptr;
    QBarSet* m_exactly = nullptr;
    QLineSeries* m_atLeast = nullptr;
    QCategoryAxis* m_values = nullptr;
    QValueAxis* m_exactlyAxis = nullptr;
    QValueAxis* m_atLeastAxis = nullptr;
};
