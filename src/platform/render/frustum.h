// The six planes of a view volume, for dropping objects the camera cannot see.
#pragma once

#include "platform/core/math.h"

class Frustum {
public:
    // From a GL-style view-projection matrix (clip space -w..w).
    explicit Frustum(const Mat4& viewProjection);

    bool intersectsSphere(const Vec3& centre, float radius) const;

private:
    Vec4 planes_[6];  // xyz unit normal pointing inwards, w offset
};
