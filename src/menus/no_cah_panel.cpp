/*
 * Ties the panel's two buttons to it for as long as it is enabled. Back raises the shared click
 * event and then hides the panel, while the video button gets an empty handler. Listeners are
 * registered with the panel as owner, which is how OnDisable finds and removes them.
 */
#include "menus/no_cah_panel.h"

#include "menus/menu_cash.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/ui/button.h"

void NoCahPanel::OnEnable()
{
    if (Button* back = backBtn.get()) back->onClick.addListener(this, [this] { BackButtonPress(); });
    if (Button* video = watchVideoBtn.get()) video->onClick.addListener(this, [] {});
}

// Enabling binds again: drop this opening's listeners so a press runs once.
void NoCahPanel::OnDisable()
{
    if (Button* back = backBtn.get()) back->onClick.removeListeners(this);
    if (Button* video = watchVideoBtn.get()) video->onClick.removeListeners(this);
}

// The click goes out through MenuCash, so the panel needs no reference to the menu that plays the
// sound.
void NoCahPanel::BackButtonPress()
{
    MenuCash::clicked.invoke();
    gameObject().setActive(false);
}

void NoCahPanel::DisableEffect()
{
    if (GameObject* effect = noCashEffect.get()) effect->setActive(false);
}

LONGSHOT_COMPONENT(NoCahPanel)
{
    r.field("backBtn", &NoCahPanel::backBtn);
    r.field("watchVideoBtn", &NoCahPanel::watchVideoBtn);
    r.field("noCashEffect", &NoCahPanel::noCashEffect);
    r.op("BackButtonPress", &NoCahPanel::BackButtonPress);
    r.op("WatchVideoPress", &NoCahPanel::WatchVideoPress);
    r.op("DisableEffect", &NoCahPanel::DisableEffect);
}
