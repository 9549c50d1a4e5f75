/*
 * Lends a fixed pool of arrow widgets to the targets that need one, afresh each frame. Start fills
 * the pool with transparent copies; LateUpdate hands them out from the front in the manager's
 * order and then hides the rest, so an arrow is not tied to one target from frame to frame.
 */
#include "mission/offscreen_arrows.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/motion/offscreen_indicator_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

void OffscreenArrows::Start()
{
    // A negative count would turn into a huge std::size_t, hence the floor at 0; the loop below
    // then makes no arrows.
    arrows_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        GameObject* made = SceneLoader::instantiate(arrow, Vec3(0), Quat(1, 0, 0, 0), &transform());
        if (!made) return;
        made->name = "EnemyArrow";
        Arrow a;
        a.rect.reset(made->getComponent<RectTransform>());
        a.group.reset(made->getComponent<CanvasGroup>());
        if (CanvasGroup* g = a.group.get()) g->alpha = 0.0f;
        arrows_.push_back(a);
    }
}

void OffscreenArrows::LateUpdate()
{
    const OffscreenIndicatorManager* manager = OffscreenIndicatorManager::instance();
    const GameObject* screen = showWhile.get();
    const bool on = manager && manager->isActiveAndEnabled() && (!screen || screen->activeInHierarchy());
    // Both the index of the next free arrow and the number used so far. It stays 0 when the arrows
    // are off, so the last loop hides them all.
    std::size_t next = 0;
    if (on)
        for (const OffscreenIndicatorManager::Indicator& i : manager->indicators()) {
            // With more off-screen targets than arrows, the later ones in the manager's list go
            // without.
            if (next == arrows_.size()) break;
            const Transform* target = i.target.get();
            if (!target || !target->gameObject().activeInHierarchy() || !i.marker.valid || i.marker.onScreen) continue;
            Arrow& a = arrows_[next++];
            if (RectTransform* rect = a.rect.get()) {
                rect->setPivotScreenPosition(i.marker.edgePoint);
                // The arrow sprite points up; the marker's angle counts from the right.
                rect->transform().setLocalEulerAngles(Vec3(0, 0, i.marker.arrowAngle - 90.0f));
            }
            if (CanvasGroup* g = a.group.get()) g->alpha = 1.0f;
        }
    shown_ = static_cast<int>(next);
    for (; next < arrows_.size(); ++next)
        if (CanvasGroup* g = arrows_[next].group.get()) g->alpha = 0.0f;
}

LONGSHOT_COMPONENT(OffscreenArrows)
{
    r.field("arrow", &OffscreenArrows::arrow);
    r.field("count", &OffscreenArrows::count);
    r.field("showWhile", &OffscreenArrows::showWhile);
}
