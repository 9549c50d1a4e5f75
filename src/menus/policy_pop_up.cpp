/*
 * Decides at each enabling whether to create the policy pop-up, using the stored agreement and a
 * counter shared by all hosts. Zero means show now; any other value counts the enablings since the
 * last showing.
 */
#include "menus/policy_pop_up.h"

#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/canvas.h"

void PolicyPopUp::OnEnable()
{
    if (PlayerPrefs::GetFloat(keys::PolicyAgreed, defaults::PolicyAgreed) != 0.0f) return;
    // With a delay of 3, showing sets the counter to 1, the next three enablings take it to 2, 3
    // and 4, and 4 resets it to 0. The fifth enabling shows the pop-up again.
    if (PopUpEnablingCounter != 0) {
        if (++PopUpEnablingCounter > DelayNextToShow) PopUpEnablingCounter = 0;
        return;
    }
    GameObject* parent = popUpParent.get();
    if (!parent)
        if (Canvas* canvas = findObjectOfType<Canvas>()) parent = &canvas->gameObject();
    // No canvas either: the scene root, where the pop-up can bring its own.
    if (!SceneLoader::instantiate(popUpTemplate, {0, 0, 0}, Quat(1, 0, 0, 0), parent ? &parent->transform() : nullptr))
        Log::error("PolicyPopUp: no pop-up template \"", popUpTemplate, "\"");
    // Set even when the template could not be created, so a failure also waits out the delay
    // before the next try.
    PopUpEnablingCounter = 1;
}

LONGSHOT_COMPONENT(PolicyPopUp)
{
    r.field("popUpTemplate", &PolicyPopUp::popUpTemplate);
    r.field("popUpParent", &PolicyPopUp::popUpParent);
    r.field("DelayNextToShow", &PolicyPopUp::DelayNextToShow);
}
