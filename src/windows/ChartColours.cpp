/*
 * Paints background, legend, axis writing and grid from the palette's base, text and mid colours;
 * axes added to the chart later need another call.
 */
#include "ChartColours.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLegend>
#include <QPalette>
#include <QPen>

namespace chartcolours {

void follow(QChart& chart, const QPalette& palette) {
    chart.setBackgroundBrush(palette.base());
    chart.legend()->setLabelBrush(palette.text());
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsBrush(palette.text());
        axis->setTitleBrush(palette.text());
        axis->setGridLinePen(QPen(palette.mid(), 1));
    }
}

} // namespace chartcolours
