#pragma once

class QWidget;

// Gives a top-level window the chrome all five windows share: a title bar with the program's
// icon and a close box only, the design's fonts whatever the desktop's, and a fixed size fitted
// to its client area. Placement is left to the window system.
void applyWindowChrome(QWidget* window);
