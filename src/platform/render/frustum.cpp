/*
 * Takes six planes out of a view-projection matrix once and tests spheres against them, so a
 * changed matrix needs a newly built Frustum.
 */
#include "platform/render/frustum.h"

Frustum::Frustum(const Mat4& m)
{
    const auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_[0] = r3 + r0;  // left
    planes_[1] = r3 - r0;  // right
    planes_[2] = r3 + r1;  // bottom
    planes_[3] = r3 - r1;  // top
    planes_[4] = r3 + r2;  // near
    planes_[5] = r3 - r2;  // far
    for (Vec4& p : planes_) {
        // Dividing the offset along with the normal turns dot + w into a true distance, comparable
        // with a radius.
        const float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::intersectsSphere(const Vec3& centre, float radius) const
{
    // A sphere outside two planes near a corner can still pass, so true means possibly visible.
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}
