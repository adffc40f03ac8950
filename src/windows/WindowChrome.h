#pragma once

class QWidget;

// Gives a top-level window the chrome all five windows share: a title bar with the program's
// icon and a close box only, the design's fonts whatever the desktop's, and a fixed size fitted
// to its client area. Placement is left to the window system.
void applyWindowChrome(QWidget* window);

// Gives a companion window (Roll Log, Odds) what the designed windows have without their fixed
// size: the program's icon, the design's fonts, and the frame role a screen reader gives an
// application's windows.
void applyCompanionChrome(QWidget* window);
