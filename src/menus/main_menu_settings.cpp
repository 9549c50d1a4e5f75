// MainMenuController: the sound switch, the sensitivity slider, the gender
// toggles and the addresses the menu opens.
#include "menus/main_menu_controller.h"

#include "mission/progress_store.h"
#include "platform/audio/audio_listener.h"
#include "platform/store/player_prefs.h"
#include "platform/system/address_opener.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

void MainMenuController::OnSensitivityValueChanged()
{
    if (Slider* s = sensitivitySlider.get()) PlayerPrefs::SetFloat(keys::Sensitivity, s->value);
}

// The toggle goes first because setUpSound takes the state from the store, not from an argument.
void MainMenuController::soundsBtnOnClick()
{
    toggleSound();
    setUpSound();
}

// Brings the icon, caption and volume in line with the stored switch. Only the value 1 counts as
// on; any other number mutes. The volume is set even when the scene has no icon or caption.
void MainMenuController::setUpSound()
{
    const bool on = PlayerPrefs::GetInt(keys::Sound, defaults::Sound) == 1;
    if (Image* img = soundsImg.get()) {
        img->sprite = on ? soundsOn : soundsOff;
        // Sizes the image from its sprite, so it has to follow the sprite change.
        img->setNativeSize();
    }
    if (Text* caption = soundsText.get()) caption->text = on ? "SOUND ON" : "SOUND OFF";
    AudioListener::setVolume(on ? 1.0f : 0.0f);
}

// Both gender handlers write the one key keys::male: 1 for male, 0 for female. The other toggle is
// set without notifying, so its own handler does not run in answer and write the key a second
// time.
void MainMenuController::SetGenderMale()
{
    Toggle* male = m.get();
    if (!male) return;
    if (Toggle* female = f.get()) female->setIsOnWithoutNotify(!male->isOn);
    PlayerPrefs::SetInt(keys::male, male->isOn ? 1 : 0);
}

// The mirror of SetGenderMale, with the stored value inverted: female on stores 0, female off
// turns male on and stores 1.
void MainMenuController::SetGenderFemale()
{
    Toggle* female = f.get();
    if (!female) return;
    if (Toggle* male = m.get()) male->setIsOnWithoutNotify(!female->isOn);
    PlayerPrefs::SetInt(keys::male, female->isOn ? 0 : 1);
}

void MainMenuController::onMoreGamesBtn() { AddressOpener::open(moreGamesAddress); }
void MainMenuController::onPrivacyPolicyBtn() { AddressOpener::open(privacyPolicyAddress); }

void MainMenuController::rateUsOnClick()
{
    // The store's details page of this game: the page's address, then the game's own identifier.
    AddressOpener::open(storeDetailsAddress.empty() ? std::string() : storeDetailsAddress + packageIdentifier);
}
