/*
 * Sums the drag movement that arrives between frames and passes it to the scene's MouseLookSmooth
 * in one piece. The drag handlers only add to pendingDelta_ and set flags; Update copies the drag
 * state, empties the sum and forwards it.
 */
#include "controls/ui_aim.h"

#include "controls/mouse_look_smooth.h"
#include "platform/core/engine.h"
#include "platform/data/component_registration.h"
#include "platform/ui/pointer_event.h"

void UI_Aim::Awake() { findLook(); }

// Once more at start: the player rig may be created after the HUD.
void UI_Aim::Start() { findLook(); }

void UI_Aim::findLook()
{
    if (PlayerAim) return;
    const auto looks = findObjectsOfType<MouseLookSmooth>();
    if (!looks.empty()) PlayerAim.reset(looks.front());
}

void UI_Aim::onBeginDrag(const PointerEvent& e)
{
    pendingDelta_ += e.delta;
    hasEvent_ = true;
    canMouseLook = true;
}

void UI_Aim::onDrag(const PointerEvent& e)
{
    pendingDelta_ += e.delta;
    hasEvent_ = true;
}

void UI_Aim::onEndDrag(const PointerEvent& e)
{
    pendingDelta_ += e.delta;
    hasEvent_ = true;
    canMouseLook = false;
}

void UI_Aim::Update()
{
    MouseLookSmooth* look = PlayerAim.get();
    if (!look) return;
    look->canMouseLook = canMouseLook;
    // Once the first drag event has set this flag, a delta goes out in each frame, zero while the
    // finger rests.
    if (!hasEvent_) return;
    deltaOfPointer = pendingDelta_;
    pendingDelta_ = {0, 0};
    look->setMouseData(deltaOfPointer);
}

LONGSHOT_COMPONENT(UI_Aim) { r.field("PlayerAim", &UI_Aim::PlayerAim); }
