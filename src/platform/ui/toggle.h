// An on/off switch: a click flips it; its check mark graphic shows while on.
// onValueChanged hears only real changes, so setting the value it already
// has says nothing. Write isOn through setIsOn so listeners hear of it.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Scene fields.
    bool isOn = true;
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn = on; }

    void onPointerClick(const PointerEvent& e) override;
    void refreshVisuals(bool groupsInteractable) override;
};
