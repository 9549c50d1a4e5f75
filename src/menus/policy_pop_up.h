// PolicyPopUp: until the player agrees to the privacy policy, puts the policy
// pop-up up on the first enabling of its host in a run and then on every
// (DelayNextToShow + 1)th. The pop-up goes under popUpParent, else under the
// first canvas, else at the scene root.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

class PolicyPopUp : public Component {
public:
    std::string popUpTemplate = "policy_popup";
    Ref<GameObject> popUpParent;
    int DelayNextToShow = 3;

    static inline int PopUpEnablingCounter = 0;  // shared by every host, for the whole run

    void OnEnable() override;
};
