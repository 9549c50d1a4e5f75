/*
 * Holds a list of targets and recomputes their screen markers late in the frame. AddIndicator and
 * RemoveIndicator edit the list by transform, and refresh drops dead targets before locating the
 * rest. The first manager to awake is the shared instance.
 */
#include "platform/motion/offscreen_indicator_manager.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/render/camera.h"

#include <algorithm>

namespace {
Ref<OffscreenIndicatorManager> g_instance;
}

OffscreenIndicatorManager* OffscreenIndicatorManager::instance() { return g_instance.get(); }

void OffscreenIndicatorManager::Awake()
{
    if (!g_instance) g_instance.reset(this);
    indicators_.reserve(32);
}

void OffscreenIndicatorManager::OnDestroy()
{
    // A second manager going away must not clear the first one's registration.
    if (g_instance.get() == this) g_instance.reset();
}

void OffscreenIndicatorManager::AddIndicator(Transform* target, int kind)
{
    if (!target) return;
    // A target has one entry at most; adding it again just changes its kind.
    for (Indicator& i : indicators_)
        if (i.target.get() == target) {
            i.kind = kind;
            return;
        }
    Indicator i;
    i.target.reset(target);
    i.kind = kind;
    indicators_.push_back(i);
}

void OffscreenIndicatorManager::RemoveIndicator(Transform* target)
{
    std::erase_if(indicators_, [target](const Indicator& i) { return i.target.get() == target || !i.target; });
}

bool OffscreenIndicatorManager::hasIndicator(const Transform* target) const
{
    return std::any_of(indicators_.begin(), indicators_.end(), [target](const Indicator& i) { return i.target.get() == target; });
}

void OffscreenIndicatorManager::LateUpdate() { refresh(); }

void OffscreenIndicatorManager::refresh()
{
    // Has to come first, because the loop below dereferences the targets unchecked.
    std::erase_if(indicators_, [](const Indicator& i) { return !i.target; });
    const Camera* cam = Camera::main();
    // Without a main camera the markers fall back to their defaults.
    for (Indicator& i : indicators_)
        i.marker = cam ? locateOnScreen(*cam, i.target->position(), edgeMargin) : ScreenMarker{};
}

LONGSHOT_COMPONENT(OffscreenIndicatorManager) { r.field("edgeMargin", &OffscreenIndicatorManager::edgeMargin); }
