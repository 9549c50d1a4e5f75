// Base of the controls a finger operates (Button, Toggle, Slider, InputField):
// whether it can be used now, and the state colour it gives its graphic
// (normal, pressed while a finger holds it, disabled when not interactable).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

#include <cstdint>

enum class SelectableTransition : std::uint8_t { None, ColorTint };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Scene fields.
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // default: the graphic on this object
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    // Its own flag and every canvas group above it allow use.
    bool isInteractable() const;
    bool isPressed() const { return pressCount_ > 0; }

    void Awake() override;
    void OnDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    // The UI calls this each frame before it draws the subtree, saying whether
    // the canvas groups above allow use: state colour here, fills and check
    // marks in the controls.
    virtual void refreshVisuals(bool groupsInteractable);

private:
    int pressCount_ = 0;
};
