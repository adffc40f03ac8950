#pragma once

class QChart;
class QPalette;

// A chart draws itself in colours of its own: these give it the window's, light or dark, and
// are given again when the window's palette changes.
namespace chartcolours {

void follow(QChart& chart, const QPalette& palette);

} // namespace chartcolours
