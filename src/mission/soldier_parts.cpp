/*
 * Picks the closest body-part collider out of a set of ray hits, which need not be sorted.
 */
#include "mission/soldier_parts.h"

#include "platform/core/game_object.h"

bool isSoldierPart(const GameObject& object)
{
    return object.compareTag("Body") || object.compareTag("Legs") || object.compareTag("Head");
}

GameObject* nearestSoldierPart(const std::vector<RaycastHit>& hits, float maxDistance, float* distance)
{
    GameObject* part = nullptr;
    // With a limit of 10, hits at 10, 4 and 4 select the first 4.
    float nearest = maxDistance;
    for (const RaycastHit& h : hits)
        if (h.gameObject && isSoldierPart(*h.gameObject) && (h.distance < nearest || (!part && h.distance == nearest))) {
            nearest = h.distance;
            part = h.gameObject;
        }
    // Without a match this hands back maxDistance.
    if (distance) *distance = nearest;
    return part;
}
