#include "reports/BandGrowth.h"

#include <algorithm>

namespace BandGrowth {
namespace {

constexpr double kSlack = 1e-6;

struct Push {
    double from;    // the old bottom of a grown box
    double shift;   // how far everything at or below it moves
};

// How far a point of the band at `y` moves down.
double shiftAt(const QList<Push>& pushes, double y)
{
    double shift = 0;
    for (const Push& push : pushes)
        if (push.from <= y + kSlack)
            shift = std::max(shift, push.shift);
    return shift;
}

}

double apply(QList<PageItem>& items, QList<Grown> grown, double height)
{
    if (grown.isEmpty())
        return height;
    // Top to bottom, so that a grown box already pushed by one above pushes
    // further by its own growth.
    std::sort(grown.begin(), grown.end(),
              [&](const Grown& a, const Grown& b) { return items[a.item].rect.top() < items[b.item].rect.top(); });
    QList<Push> pushes;
    for (const Grown& g : grown) {
        const QRectF& r = items[g.item].rect;
        pushes << Push{r.bottom(), shiftAt(pushes, r.top()) + g.extra};
    }
    QList<double> extraOf(items.size(), 0);
    for (const Grown& g : grown)
        extraOf[g.item] = g.extra;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QRectF& r = items[i].rect;
        switch (items[i].kind) {
        case PageItem::Kind::Line:
        case PageItem::Kind::Box: {
            const double top = r.top() + shiftAt(pushes, r.top());
            const double bottom = r.bottom() + shiftAt(pushes, r.bottom());
            r.setTop(top);
            r.setBottom(bottom);
            break;
        }
        default:
            r.moveTop(r.top() + shiftAt(pushes, r.top()));
            r.setHeight(r.height() + extraOf[i]);
            break;
        }
    }
    return height + shiftAt(pushes, height);
}

}
