// ImpactSparks: a few puffs reused for bullet impacts, so a hit creates no
// object: dust off walls and ground, a bright spark off metal, a small blood
// puff off a body. Each grows and fades over its time. The objects are made on the first hit and live
// until destroyAll.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <vector>

class GameObject;

class ImpactSparks {
public:
    static constexpr int kCount = 6;

    enum class Kind { Dust, Sparks, Blood };

    void show(const Vec3& point, const Vec3& normal, double now, double until, Kind kind = Kind::Dust);
    // Grows and fades the puffs, and hides those whose time is up.
    void update(double now);
    void hideAll();
    void destroyAll();
    int visibleCount() const;
    int visibleCount(Kind kind) const;

private:
    struct Spark {
        Ref<GameObject> object;
        double start = 0.0;
        double until = 0.0;
        Kind kind = Kind::Dust;
    };
    void create();

    std::vector<Spark> sparks_;
    int next_ = 0;
};
