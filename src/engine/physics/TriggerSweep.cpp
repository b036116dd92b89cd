/*
 * Prepares a list of bounding boxes for neighbour searches: one pass measures the spread and the
 * widest box, then the list is sorted by lower bound on the chosen axis. Visit relies on that
 * order and on the stored width to know where to start, so Build must follow the last Add.
 */
#include "engine/physics/TriggerSweep.h"

#include <cmath>

namespace engine {

bool TriggerSweep::Build() {
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    float wideX = 0, wideY = 0;
    for (const Entry& e : _entries) {
        const b2AABB& b = e.Box;
        // One test serves four numbers: a NaN or infinity in any bound carries into the sum, and
        // opposite infinities give NaN. Finite bounds whose sum overflows are refused too.
        const float sum = b.lowerBound.x + b.lowerBound.y + b.upperBound.x + b.upperBound.y;
        if (!std::isfinite(sum)) return false;
        minX = std::min(minX, b.lowerBound.x);
        maxX = std::max(maxX, b.upperBound.x);
        minY = std::min(minY, b.lowerBound.y);
        maxY = std::max(maxY, b.upperBound.y);
        wideX = std::max(wideX, b.upperBound.x - b.lowerBound.x);
        wideY = std::max(wideY, b.upperBound.y - b.lowerBound.y);
    }
    // Fewer neighbours to step past along the axis the boxes spread over most, for their size.
    _axis = (maxY - minY) - wideY > (maxX - minX) - wideX ? 1 : 0;
    const float widest = _axis ? wideY : wideX;
    const float reach = std::max(std::max(std::fabs(minX), std::fabs(maxX)), std::max(std::fabs(minY), std::fabs(maxY)));
    // Visit starts this far below the query's low edge. With a widest box of 4 and a query from 10
    // it starts just under 6, since a box starting at 5 ends by 9. The reach term grows with the
    // coordinates, as float rounding does.
    _widest = widest * 1.001f + reach * 1e-6f + 1e-6f;  // never too short by rounding
    // Low() reads _axis, so the axis must be settled before sorting.
    std::sort(_entries.begin(), _entries.end(), [this](const Entry& a, const Entry& b) { return Low(a.Box) < Low(b.Box); });
    return true;
}

}  // namespace engine
