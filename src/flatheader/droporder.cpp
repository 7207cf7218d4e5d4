#include "flatheader/droporder.h"

#include <cstddef>

bool MoveToDropPosition(std::vector<int>& order, int nFrom, int nDrop)
{
    const int n = static_cast<int>(order.size());
    if (nFrom < 0 || nFrom >= n || nDrop < 0 || nDrop > n)
        return false;
    if (nDrop == nFrom || nDrop == nFrom + 1)
        return false; // the item's own place
    // Dropping to the right frees the item's old slot first, so it takes the
    // slot before the target; to the left it takes the target's slot.
    const int nTarget = nFrom < nDrop ? nDrop - 1 : nDrop;
    std::vector<int> moved;
    moved.reserve(order.size());
    for (int j = 0, s = 0; j < n; ++j) {
        if (s == nFrom)
            ++s;
        if (j == nTarget)
            moved.push_back(order[static_cast<std::size_t>(nFrom)]);
        else
            moved.push_back(order[static_cast<std::size_t>(s++)]);
    }
    order.swap(moved);
    return true;
}
