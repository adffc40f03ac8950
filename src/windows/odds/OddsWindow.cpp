#include "OddsWindow.h"

#include "Appearance.h"
#include "ChartColours.h"
#include "RollWindow.h"
#include "WindowChrome.h"
#include "ui_OddsWindow.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHeaderView>
#include <QLineSeries>
#include <QLocale>
#include <QShortcut>
#include <QValueAxis>

#include <cmath>

#include <algorithm>

namespace {

// The chart shows at most this many values, around the most likely; the table has them all.
constexpr std::size_t ChartedValues = 40;

// The run of outcomes worth a bar: from the first to the last whose chance shows as 0.1% or
// more, cut down to ChartedValues around the most likely.
std::pair<std::size_t, std::size_t> chartedRange(const dice::Distribution& outcomes) {
    const auto likely = [](const dice::Outcome& o) { return o.exactly >= 0.0005; };
    auto first = std::find_if(outcomes.begin(), outcomes.end(), likely);
    if (first == outcomes.end()) {
        first = outcomes.begin();
    }
    // Searching from the back and taking base() gives the place after the last likely outcome, so
    // from and to form a half-open range.
    const auto last = std::find_if(outcomes.rbegin(), outcomes.rend(), likely).base();
    std::size_t from = static_cast<std::size_t>(first - outcomes.begin());
    // With no likely outcome at all, first and last both stand at the beginning; from + 1 still
    // leaves one bar to draw.
    std::size_t to = std::max(from + 1, static_cast<std::size_t>(last - outcomes.begin()));
    if (to - from > ChartedValues) {
        const auto mode = static_cast<std::size_t>(
            std::max_element(outcomes.begin(), outcomes.end(),
                             [](const dice::Outcome& a, const dice::Outcome& b) {
                                 return a.exactly < b.exactly;
                             }) -
            outcomes.begin());
        // Half the bars go before the most likely value, and the clamp slides the window back
        // inside the range. For a range of 0 to 100, a mode of 70 gives 50 to 90, and a mode of 95
        // gives 60 to 100 rather than 75 to 115. The inner min keeps the unsigned subtraction from
        // wrapping when the mode is below 20.
        from = std::clamp(mode - std::min(mode, ChartedValues / 2), from, to - ChartedValues);
        to = from + ChartedValues;
    }
    return {from, to};
}

} // namespace

// The reader holds a QPointer, which clears itself when the roll window is destroyed; a call after
// that reads as entries that roll nothing. The delegated constructor has already run follow() once
// when the signal is connected, so the connection serves the later edits.
OddsWindow::OddsWindow(RollWindow& source)
    : OddsWindow(source, [window = QPointer<RollWindow>(&source)] {
        return window ? window->oddsEntries() : std::nullopt;
    }) {
    connect(&source, &RollWindow::entriesEdited, this, &OddsWindow::follow);
}

OddsWindow::OddsWindow(QWidget& source, EntriesReader entries)
    : QWidget(&source, Qt::Window)
    , m_ui(std::make_unique<Ui::OddsWindow>())
    , m_entries(std::move(entries)) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmOdds"));
    setWindowTitle(tr("Odds: %1").arg(source.windowTitle()));
    applyCompanionChrome(this);
    m_ui->tblOdds->setModel(&m_model);
    m_ui->tblOdds->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->tblOdds->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_ui->tblOdds->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_ui->tblOdds->setAccessibleName(tr("Figures of the odds"));
    m_ui->tblDiceNeeded->setModel(&m_needed);
    m_ui->tblDiceNeeded->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_ui->tblDiceNeeded->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_ui->tblDiceNeeded->setAccessibleName(tr("Dice needed"));
    m_ui->chtOdds->setAccessibleName(tr("Chart of the odds"));
    // Has to come before follow(): showChart writes to the series and axes made here.
    buildChart();
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes it, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    follow();
    m_ui->tblOdds->setFocus();
}

// Defined here, where ui_OddsWindow.h is included: the unique_ptr needs the whole Ui class to
// delete it, and the header only declares it.
OddsWindow::~OddsWindow() = default;

void OddsWindow::follow() {
    const auto entries = m_entries();
    const bool countsSuccesses = entries && entries->test == dice::TestKind::Success;
    // In a success test values[1] is the target, and the dice-needed table works from it. For
    // other tests, or none, the target is emptied and the table hidden with its label.
    m_needed.setTarget(countsSuccesses ? std::optional(entries->values[1]) : std::nullopt);
    m_ui->lblDiceNeeded->setVisible(countsSuccesses);
    m_ui->tblDiceNeeded->setVisible(countsSuccesses);
    if (!entries) {
        m_model.setOdds({}, false);
        m_ui->lblEntries->setText(tr("The entries roll nothing as they stand."));
        m_ui->lblSummary->clear();
        showChart({});
        describeFigures();
        return;
    }
    dice::Odds odds = dice::OddsOf(*entries);
    m_ui->lblEntries->setText(entriesOf(*entries));
    m_ui->lblSummary->setText(summaryOf(odds));
    // The summary and the chart read the odds before the model takes them: after the move their
    // contents can no longer be relied on.
    showChart(odds);
    m_model.setOdds(std::move(odds), true);
    m_ui->tblOdds->selectRow(0);
    describeFigures();
}

// Reads the two labels back, so it has to be called after they are set. With the summary cleared,
// trimmed() drops the space that join leaves at the end.
void OddsWindow::describeFigures() {
    // Tab moves between the table and Close alone: the summary above is told with the table.
    m_ui->tblOdds->setAccessibleDescription(
        QStringList{m_ui->lblEntries->text(), m_ui->lblSummary->text()}.join(u' ').trimmed());
}

QString OddsWindow::entriesOf(const dice::TestEntries& entries) const {
    const auto& v = entries.values;
    switch (entries.test) {
    case dice::TestKind::Opposed:
        return tr("Opposed test: attribute 1 is %1, attribute 2 is %2.").arg(v[0]).arg(v[1]);
    case dice::TestKind::Contest:
        return tr("Success contest: attributes %1 and %2, targets %3 and %4.")
            .arg(v[0])
            .arg(v[1])
            .arg(v[2])
            .arg(v[3]);
    case dice::TestKind::Open:
        return v[0] < 0 ? tr("Open test with no dice: the count is below 0.")
                        : tr("Open test with %Ln dice.", nullptr, v[0]);
    case dice::TestKind::Initiative:
        return v[0] < 0 ? tr("Initiative with no dice: the count is below 0.")
                        : tr("Initiative with %Ln dice.", nullptr, v[0]);
    case dice::TestKind::Success:
        break;
    }
    // Qt leaves %Ln as it stands for a count below 0, so such a count has words of its own.
    return v[0] < 0 ? tr("No dice against target %1: the count is below 0.").arg(v[1])
                    : tr("%Ln dice against target %1.", nullptr, v[0]).arg(v[1]);
}

QString OddsWindow::summaryOf(const dice::Odds& odds) const {
    const QLocale locale;
    switch (odds.test) {
    case dice::TestKind::Opposed:
    case dice::TestKind::Contest:
        // All four texts go in with one call to arg, which does not look for markers in what it
        // has just put in, so a percent sign in a chance cannot be mistaken for one.
        return tr("Character 1 wins: %1. Tie: %2. Character 2 wins: %3. Mean difference: %4.")
            .arg(OddsModel::percent(odds.character1Wins), OddsModel::percent(odds.tie),
                 OddsModel::percent(odds.character2Wins), locale.toString(odds.mean, 'f', 2));
    case dice::TestKind::Open:
        return tr("The chance of each highest die, and of that or higher.");
    case dice::TestKind::Initiative:
        return tr("Mean sum: %1.").arg(locale.toString(odds.mean, 'f', 1));
    case dice::TestKind::Success:
        break;
    }
    return tr("Expected successes: %1. Every die a 1: %2.")
        .arg(locale.toString(odds.mean, 'f', 2), OddsModel::percent(odds.everyOneAOne));
}

// Builds the chart apart from the view, then sets it in. The two series share the value axis, but
// each has a percent axis of its own. Series and axes have to be added to the chart before
// attachAxis can join them; the chart then owns them, and the members only point at them.
void OddsWindow::buildChart() {
    auto* chart = new QChart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    m_exactly = new QBarSet(tr("Exactly"));
    m_bars = new QBarSeries();
    m_bars->append(m_exactly);
    m_atLeast = new QLineSeries();
    m_atLeast->setName(tr("At least"));
    chart->addSeries(m_bars);
    chart->addSeries(m_atLeast);
    m_values = new QCategoryAxis();
    m_values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_values->setGridLineVisible(false);
    // The bars' axis fits the tallest bar; the line's runs from 0 to 100% on the other side.
    m_exactlyAxis = new QValueAxis();
    //: The bars' axis: the chance of exactly each value, in percent.
    m_exactlyAxis->setTitleText(tr("Exactly, %"));
    m_atLeastAxis = new QValueAxis();
    m_atLeastAxis->setRange(0, 100);
    //: The line's axis: the chance of at least each value, in percent.
    m_atLeastAxis->setTitleText(tr("At least, %"));
    // One grid, the bars': two would cross.
    m_atLeastAxis->setGridLineVisible(false);
    chart->addAxis(m_values, Qt::AlignBottom);
    chart->addAxis(m_exactlyAxis, Qt::AlignLeft);
    chart->addAxis(m_atLeastAxis, Qt::AlignRight);
    m_bars->attachAxis(m_values);
    m_bars->attachAxis(m_exactlyAxis);
    m_atLeast->attachAxis(m_values);
    m_atLeast->attachAxis(m_atLeastAxis);
    labelChances();
    // The view gives up its old chart without deleting it when a new one is set, so that falls to
    // this method.
    QChart* old = m_ui->chtOdds->chart();
    m_ui->chtOdds->setChart(chart);
    delete old;
    colourChart();
}

void OddsWindow::labelChances() {
    // The axes' labels in the locale's figures, as the table's.
    const QLocale locale;
    for (QValueAxis* axis : {m_exactlyAxis, m_atLeastAxis}) {
        const bool fine = axis->max() < 5;
        axis->setLabelFormat(fine ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    }
    m_ui->chtOdds->chart()->setLocalizeNumbers(true);
    m_ui->chtOdds->chart()->setLocale(locale);
}

void OddsWindow::colourChart() {
    chartcolours::follow(*m_ui->chtOdds->chart(), palette());
}

// Palette changes can come while the constructor is still setting the window up; m_values is null
// until buildChart has made it, and there is nothing to colour before then.
void OddsWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The chart draws itself in colours of its own: it follows a change of theme here.
    if (event->type() == QEvent::PaletteChange && m_values) {
        colourChart();
    }
}

void OddsWindow::showChart(const dice::Odds& odds) {
    // The chart is made once; each change of the entries gives it new values.
    QList<qreal> exactly;
    QList<QPointF> atLeast;
    QStringList values;
    QString alternative = tr("No chart: the entries roll nothing as they stand.");
    QString leftOut;
    double tallest = 0;
    if (!odds.outcomes.empty()) {
        const auto [from, to] = chartedRange(odds.outcomes);
        std::size_t mode = from;
        const QLocale locale;
        for (std::size_t i = from; i < to; ++i) {
            const dice::Outcome& o = odds.outcomes[i];
            exactly << o.exactly * 100;
            tallest = std::max(tallest, o.exactly * 100);
            atLeast << QPointF(static_cast<qreal>(i - from), o.atLeast * 100);
            values << locale.toString(o.value);
            if (o.exactly > odds.outcomes[mode].exactly) {
                mode = i;
            }
        }
        const dice::Outcome& likeliest = odds.outcomes[mode];
        alternative =
            tr("Bars: the chance of exactly each value from %1 to %2; line: the chance "
               "of at least it. The most likely is %3, at %4.")
                .arg(values.constFirst(), values.constLast(), locale.toString(likeliest.value),
                     OddsModel::percent(dice::ExactlyChance(odds.outcomes, mode)));
        if (from > 0 || to < odds.outcomes.size()) {
            leftOut = tr("The chart shows %1 to %2; the table has every value from %3 to %4.")
                          .arg(values.constFirst(), values.constLast(),
                               locale.toString(odds.outcomes.front().value),
                               locale.toString(odds.outcomes.back().value));
            alternative += u' ' + leftOut;
        }
    }
    m_ui->chtOdds->chart()->setTitle(leftOut);
    // A little headroom over the tallest bar, on a round figure.
    const double top = tallest <= 0 ? 100 : std::min(100.0, std::ceil(tallest * 1.1 / 5) * 5);
    // A tallest bar of 31.25 gives 34.375 with its headroom, rounded up to the next multiple of 5:
    // 35. One of 96 would give 110 and is held at 100. Without bars the top is 100.
    m_exactlyAxis->setRange(0, top);
    // Ticks on round figures: 0, 5, 10 ... rather than a fifth of the top.
    m_exactlyAxis->applyNiceNumbers();
    labelChances();
    // Bars replaced in place keep their items; only a change of their number makes new ones.
    if (m_exactly->count() == exactly.size()) {
        for (qsizetype i = 0; i < exactly.size(); ++i) {
            m_exactly->replace(i, exactly[i]);
        }
    } else {
        m_exactly->remove(0, m_exactly->count());
        m_exactly->append(exactly);
    }
    m_atLeast->replace(atLeast);
    // Bars stand at 0, 1, 2, ...; a label every few of them, readable however long the values.
    const qsizetype bars = values.size();
    // Above 12 bars the step is an eighth of them, rounded up, so there are at most 8 labels: 13
    // bars give a step of 2 and 7 labels, 40 bars a step of 5 and 8 labels.
    const qsizetype step = bars <= 12 ? 1 : (bars + 7) / 8;
    QStringList labels;
    for (qsizetype i = 0; i < bars; i += step) {
        labels << values[i];
    }
    if (m_values->categoriesLabels() != labels) {
        for (const QString& old : m_values->categoriesLabels()) {
            m_values->remove(old);
        }
        for (qsizetype i = 0; i < bars; i += step) {
            // The axis takes a category only if its end lies beyond the last one's, which the
            // rising i ensures.
            m_values->append(values[i], static_cast<qreal>(i));
        }
    }
    // Half a place on each side keeps the outer bars whole: 40 bars run from -0.5 to 39.5.
    // Counting at least one bar keeps the range from shrinking to nothing when there are none.
    m_values->setRange(-0.5, static_cast<qreal>(std::max<qsizetype>(bars, 1)) - 0.5);
    m_values->setTitleText(odds.outcomes.empty() ? QString() : OddsModel::valueHeading(odds.test));
    m_ui->chtOdds->setAccessibleDescription(alternative);
}

QList<qreal> OddsWindow::chartedExactly() const {
    QList<qreal> bars;
    for (int i = 0; i < m_exactly->count(); ++i) {
        bars << m_exactly->at(i);
    }
    return bars;
}

QList<QPointF> OddsWindow::chartedAtLeast() const {
    return m_atLeast->points();
}

// On this axis a category's end is the place of its label: a label 3 on the third bar comes out as
// "3@2".
QStringList OddsWindow::chartedLabels() const {
    QStringList labels;
    for (const QString& label : m_values->categoriesLabels()) {
        // Each label stands on its bar.
        labels << QStringLiteral("%1@%2").arg(label).arg(m_values->endValue(label));
    }
    return labels;
}

// Asks the axis itself, so the answer includes what applyNiceNumbers made of the top that
// showChart set.
double OddsWindow::chartedTop() const {
    return m_exactlyAxis->max();
}
