/*
 * Locates the target, plus its offset, through the main camera and stores the result for the
 * accessors.
 */
#include "platform/motion/offscreen_indicator.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/render/camera.h"

void OffscreenIndicator::LateUpdate() { refresh(); }

void OffscreenIndicator::refresh()
{
    const Camera* cam = Camera::main();
    if (!cam || !target) {
        // Back to the defaults, so that no marker from an earlier frame lingers.
        marker_ = ScreenMarker{};
        return;
    }
    marker_ = locateOnScreen(*cam, target->transform().position() + targetOffset, edgeMargin);
}

LONGSHOT_COMPONENT(OffscreenIndicator)
{
    r.field("target", &OffscreenIndicator::target);
    r.field("edgeMargin", &OffscreenIndicator::edgeMargin);
    r.field("targetOffset", &OffscreenIndicator::targetOffset);
}
