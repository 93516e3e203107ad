#include "combat/AICommon.h"

#include <cmath>

float CAICommon::GetAngleToTarget(float x1, float y1, float x2, float y2) {
    // The game's own radians-to-degrees factor, a little above 180/pi.
    constexpr float kDegrees = 57.295826f;
    float angle = static_cast<float>(std::atan2(y1 - y2, x1 - x2)) * kDegrees;
    if (angle < 0) angle += 360.0f;
    return angle;
}
