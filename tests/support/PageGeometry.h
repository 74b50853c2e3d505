#pragma once
#include <QRectF>

// Whether `item` lies within `outer`, edge by edge: a rule is a rectangle
// without width or height, which QRectF::contains never counts as inside.
inline bool inside(const QRectF& outer, const QRectF& item)
{
    const QRectF inner = item.normalized();
    constexpr double kEps = 1e-6;
    return inner.left() >= outer.left() - kEps && inner.right() <= outer.right() + kEps && inner.top() >= outer.top() - kEps
           && inner.bottom() <= outer.bottom() + kEps;
}
