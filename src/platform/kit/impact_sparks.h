// ImpactSparks: a few flashes reused for bullet impacts, so a hit creates no
// object. The objects are made on the first hit and live until destroyAll.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <vector>

class GameObject;

class ImpactSparks {
public:
    static constexpr int kCount = 6;

    void show(const Vec3& point, const Vec3& normal, double until);
    // Hides the sparks whose time is up.
    void update(double now);
    void hideAll();
    void destroyAll();
    int visibleCount() const;

private:
    struct Spark {
        Ref<GameObject> object;
        double until = 0.0;
    };
    void create();

    std::vector<Spark> sparks_;
    int next_ = 0;
};
