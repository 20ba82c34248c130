/*
 * Appends to two parallel colour arrays, checking both colours before writing either, so entries
 * below count stay valid.
 */
#include "game/rules/PairList.h"

int PairList::add(int leftColour, int rightColour) {
    if (count >= Capacity || leftColour < 0 || leftColour >= PairColours || rightColour < 0 ||
        rightColour >= PairColours) {
        return 0;
    }
    left[count] = leftColour;
    right[count] = rightColour;
    ++count;
    return 1;
}
