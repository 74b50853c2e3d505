#pragma once
#include "reports/PageModel.h"

#include <QList>

// A band whose wrapped texts need more lines than their boxes hold grows:
// each such text's box is lengthened, and every point of the band below the
// box's old bottom moves down by as much, so that what follows is pushed
// down, texts beside it stay where they are, and lines and boxes that reach
// past it (table rules, frames) stretch with it.
namespace BandGrowth {
struct Grown {
    qsizetype item;   // index in the band's items
    double extra;     // mm more than its box
};
// `items` are placed relative to the band's top. Returns the band's height.
double apply(QList<PageItem>& items, QList<Grown> grown, double height);
}
