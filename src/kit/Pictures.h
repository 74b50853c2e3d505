#pragma once
#include <QIcon>
#include <QPixmap>

// The program's own pictures, painted once at start: the work-area
// background (800 x 533, also the exit window's), the splash picture
// (452 x 242) and the icon of every window of the program.
namespace Pictures {
const QIcon& icon();
const QPixmap& background();
const QPixmap& splash();
}
