// A one-line text entry: a click focuses it, then typed text (the input
// service's text events) is appended up to characterLimit characters
// (0: no limit), Backspace removes the last character and Return ends the
// edit. A press anywhere else also ends it. The placeholder shows while the
// text is empty.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

#include <string>

class InputField : public Selectable, public IPointerClickHandler {
public:
    // Scene fields.
    std::string text;
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    void setText(const std::string& value);  // trimmed to the limit; listeners hear of a change
    bool isFocused() const;
    void activateInputField();
    void deactivateInputField();

    // The field being edited, if any.
    static InputField* focused();
    // A press landed on target (null: on nothing): any other field stops editing.
    static void pressLanded(const GameObject* target);

    void onPointerClick(const PointerEvent& e) override;
    void Update() override;
    void OnDisable() override;
    void refreshVisuals(bool groupsInteractable) override;
};
