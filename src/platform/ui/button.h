// A push button: a click (down and up on it) calls its onClick bindings
// while it is interactable.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    // Scene field.
    UiEvent<> onClick;

    void onPointerClick(const PointerEvent& e) override;
};
