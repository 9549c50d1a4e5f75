/*
 * Fills the pop-up's texts and remembers an action string, which PopUpAction compares when the
 * button is pressed. setPopUp should come before the press, or the action is still the one set in
 * the scene or the default "ok".
 */
#include "menus/generic_pop_up.h"

#include "mission/progress_store.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/data/component_registration.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"

void GenericPopUp::Start() { Sound(popupSound); }

void GenericPopUp::setPopUp(const std::string& label, const std::string& des, const std::string& btnText, const std::string& act)
{
    action = act;
    // Each text is optional; a missing one is skipped while the action is still stored.
    if (Text* t = title.get()) t->text = label;
    if (Text* t = msg.get()) t->text = des;
    if (Text* t = buttonText.get()) t->text = btnText;
}

void GenericPopUp::PopUpAction()
{
    Sound(clicked);
    // The game's own agreement only; the ad service asks for its consent itself.
    if (action == "PolicyYes") PlayerPrefs::SetFloat(keys::PolicyAgreed, 1.0f);
    // Comes last because it destroys the whole game object, this component included.
    closePopUp();
}

void GenericPopUp::closePopUp() { destroy(&gameObject()); }

void GenericPopUp::Sound(const AudioClipRef& clip)
{
    // The comparison is exact: "true" or "1" counts as off, and an empty clip is skipped.
    if (PlayerPrefs::GetString(keys::Sounds, defaults::Sounds) != "True" || clip.empty()) return;
    if (AudioSource* source = getComponent<AudioSource>()) source->PlayOneShot(clip);
}

LONGSHOT_COMPONENT(GenericPopUp)
{
    r.field("title", &GenericPopUp::title);
    r.field("msg", &GenericPopUp::msg);
    r.field("buttonText", &GenericPopUp::buttonText);
    r.field("clicked", &GenericPopUp::clicked);
    r.field("popupSound", &GenericPopUp::popupSound);
    r.field("action", &GenericPopUp::action);
    r.op("PopUpAction", &GenericPopUp::PopUpAction);
    r.op("closePopUp", &GenericPopUp::closePopUp);
}
