/*
 * Folds the canvas groups from an object up to its root into one effect.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

CanvasGroup::Effect CanvasGroup::effectOn(const GameObject& o)
{
    Effect e;
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().getComponent<CanvasGroup>();
        // A disabled group is passed over entirely, its ignoreParentGroups included.
        if (!g || !g->enabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        // Tested after the group's own values are folded in, so they still count: alpha 0.5 here
        // under a parent with 0.5 gives 0.5, not 0.25.
        if (g->ignoreParentGroups) break;
    }
    return e;
}

LONGSHOT_COMPONENT(CanvasGroup)
{
    r.field("alpha", &CanvasGroup::alpha);
    r.field("interactable", &CanvasGroup::interactable);
    r.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
