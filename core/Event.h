#pragma once

#include <cstdint>

// An overlap of two rectangles of the application's collider table.
struct Event {
    static constexpr int32_t Overlap = 1;

    int32_t type = 0;  // 1 = overlap; no other type is produced
    int32_t idA = 0;   // id of the earlier collider of the pair
    int32_t idB = 0;   // id of the later collider of the pair
};
