// UI_Aim: an invisible drag area on the HUD. While a finger drags on it the
// look controller is on and gets the finger's movement of each frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_handlers.h"

class MouseLookSmooth;

class UI_Aim : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<MouseLookSmooth> PlayerAim;  // found at creation
    bool canMouseLook = false;       // a drag is in progress
    Vec2 deltaOfPointer{0, 0};       // the last delta passed on

    void Awake() override;
    void Start() override;
    void Update() override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

private:
    void findLook();
    // The drag's movement not yet passed on; a finger that stops sends no
    // drag event, so this goes back to zero once forwarded.
    Vec2 pendingDelta_{0, 0};
    bool hasEvent_ = false;
};
