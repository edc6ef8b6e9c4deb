#pragma once

#include <cstdint>

namespace lanebar {

class LanebarCanvas;
struct LanebarState;

enum HitKind : int32_t {
    HitNone = 0,
    HitGroup = 1,
    HitItemIcon = 2,
    HitItemCaption = 3,
    HitUpArrow = 4,
    HitDownArrow = 5,
};

struct Hit
{
    HitKind kind = HitNone;
    // The group number for HitGroup, the visible position (1 = first shown) for
    // the item kinds, 0 otherwise.
    int32_t index = 0;

    friend bool operator==(const Hit&, const Hit&) = default;
};

// What lies at a point of the bar, by the same geometry that draws it.
class LanebarHitTest
{
public:
    // x and y in whole twips of the surface. Points outside the bar hit nothing.
    // Measuring a caption sets the canvas's font size to the item font size;
    // the other font attributes are those the last drawing left.
    static Hit hitTest(const LanebarState& state, LanebarCanvas& canvas, int32_t x, int32_t y);
};

} // namespace lanebar
