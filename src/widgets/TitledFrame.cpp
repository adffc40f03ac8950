#include "TitledFrame.h"

#include <QPainter>
#include <QStyle>

namespace {

// Where the title stands in the top line, and the gap it leaves on either side of its text.
constexpr int TitleIndent = 6;
constexpr int TitlePadding = 2;

} // namespace

void TitledFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)) {
        flags |= Qt::TextHideMnemonic;
    }
    const QRect text(QPoint(TitleIndent + TitlePadding, 0), metrics.size(flags, title()));
    const QRect gap = text.adjusted(-TitlePadding, 0, TitlePadding, 0);
    // The top line runs through the middle of the title.
    const int top = metrics.height() / 2;
    const int right = width() - 1;
    const int bottom = height() - 1;
    const QColor line = palette().color(QPalette::Mid);
    painter.fillRect(QRect(0, top, 1, bottom - top + 1), line);
    painter.fillRect(QRect(right, top, 1, bottom - top + 1), line);
    painter.fillRect(QRect(0, bottom, right + 1, 1), line);
    if (title().isEmpty()) {
        painter.fillRect(QRect(0, top, right + 1, 1), line);
        return;
    }
    painter.fillRect(QRect(0, top, gap.left(), 1), line);
    painter.fillRect(QRect(gap.right() + 1, top, right - gap.right(), 1), line);
    style()->drawItemText(&painter, text, flags, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
