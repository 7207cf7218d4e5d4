// The display order after a header item is dropped at a divider position.
#pragma once
#include <vector>

// Moves the item shown at position nFrom so that it lands just before the item
// shown at nDrop (at the end when nDrop is the item count). FALSE, with the
// order untouched, when a position is out of range or the item would not move.
bool MoveToDropPosition(std::vector<int>& order, int nFrom, int nDrop);
