// Bullet's dynamic AABB tree broadphase, also knowing which layers its moving
// set holds. Moving kinematic soldiers keep that set full, and a ray whose
// mask wants none of its layers (a sight ray at the player past a squad)
// then skips the whole tree instead of opening it leaf by leaf.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>

class LayeredBroadphase : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int group, int mask, btDispatcher* dispatcher) override
    {
        fresh_ = false;
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
    }
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override
    {
        fresh_ = false;
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
    }
    // A resting proxy that moves goes from the resting set to the moving one.
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override
    {
        fresh_ = false;
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    }
    // Proxies that stopped moving go back to the resting set here.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override
    {
        fresh_ = false;
        btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    }
    void resetPool(btDispatcher* dispatcher) override
    {
        fresh_ = false;
        btDbvtBroadphase::resetPool(dispatcher);
    }

    // The collision groups of the proxies in the moving set (m_sets[0]),
    // worked out again after anything that may have changed it.
    std::uint32_t movingGroups()
    {
        if (!fresh_) {
            groups_ = 0;
            for (int stage = 0; stage < STAGECOUNT; ++stage)
                for (const btDbvtProxy* p = m_stageRoots[stage]; p; p = p->links[1])
                    groups_ |= static_cast<std::uint32_t>(p->m_collisionFilterGroup);
            fresh_ = true;
        }
        return groups_;
    }

private:
    bool fresh_ = false;
    std::uint32_t groups_ = 0;
};
