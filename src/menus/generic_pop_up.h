// GenericPopUp: a title, a message and one button that does the pop-up's
// action and closes it. "PolicyYes" records the player's agreement to the
// game's privacy policy; any other action only closes.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

class Text;

class GenericPopUp : public Component {
public:
    Ref<Text> title, msg, buttonText;
    AudioClipRef clicked, popupSound;
    std::string action = "ok";

    void Start() override;
    void setPopUp(const std::string& label, const std::string& des, const std::string& btnText, const std::string& act);
    void PopUpAction();
    void closePopUp();
    // Plays once when the player turned pop-up sounds on ("Sounds" is "True").
    void Sound(const AudioClipRef& clip);
};
