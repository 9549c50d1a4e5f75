/*
 * Keeps the gun screen's widgets in step with the stored unlock flags, video counters and current
 * gun. CheckGunsStatus turns finished counters into unlock flags, availableGun redraws every gun
 * from the stored values, and useGun changes the current gun and redraws. The stored values are
 * the only state, so code that changes them elsewhere must call CheckGunsStatus or availableGun
 * afterwards.
 */
#include "menus/gun_selection.h"

#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"

#include <string>

namespace {

// Only a stored 1 counts as unlocked.
bool unlocked(int gun) { return PlayerPrefs::GetInt(keys::gunUnlocked(gun), defaults::GunUnlocked) == 1; }
int videosLeft(int gun) { return PlayerPrefs::GetInt(keys::gunVideoCounter(gun), defaults::GunVideoCounter); }

constexpr int kVideoText = 8;
constexpr int kCurrentMark = 7;

}  // namespace

// Checks the gun number and the upper end of the child index, but not a negative child; callers
// pass 2 to 8. A gun with eight children ends at index 7, so asking for 8 gives null.
GameObject* GunSelection::gunChild(int gun, int child) const
{
    if (gun < 0 || gun >= static_cast<int>(guns.size())) return nullptr;
    const GameObject* object = guns[static_cast<std::size_t>(gun)].get();
    if (!object || child >= object->transform().childCount()) return nullptr;
    Transform* t = object->transform().child(child);
    return t ? &t->gameObject() : nullptr;
}

void GunSelection::showChild(int gun, int child, bool visible) const
{
    if (GameObject* o = gunChild(gun, child)) o->setActive(visible);
}

void GunSelection::logFlags() const
{
    for (int i = 0; i < 3; ++i) Log::info("Gun ", i, ": ", PlayerPrefs::GetInt(keys::gunUnlocked(i), defaults::GunUnlocked));
}

void GunSelection::Start()
{
    registerInstance(*this);
    CheckGunsStatus();
    logFlags();
    // Needed even after CheckGunsStatus, which redraws only when some counter has run out.
    availableGun();
    if (Text* t = messageText.get()) t->text.clear();
}

void GunSelection::CheckGunsStatus()
{
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
        if (videosLeft(i) <= 0) {
            PlayerPrefs::SetInt(keys::gunUnlocked(i), 1);
            // Redraws at once, so the widgets follow the flag just written.
            availableGun();
        }
        if (GameObject* label = gunChild(i, kVideoText))
            if (Text* t = label->getComponent<Text>()) t->text = "Videos To Unlock: " + std::to_string(videosLeft(i));
    }
}

void GunSelection::availableGun()
{
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
        const bool owned = unlocked(i);
        showChild(i, 2, !owned);
        showChild(i, 3, owned);
        for (int c = 4; c <= 6; ++c) showChild(i, c, !owned);
        showChild(i, kCurrentMark, false);
        showChild(i, kVideoText, !owned);
    }
    const int current = PlayerPrefs::GetInt(keys::CurrentGun, defaults::CurrentGun);
    // Second pass, overriding the first for the current gun: of children 2 to 8 only 7 stays
    // visible. If gun 1 is owned and current, the loop shows its child 3 and this line hides it
    // again. A current number outside the list marks no gun.
    for (int c = 2; c <= kVideoText; ++c) showChild(current, c, c == kCurrentMark);
}

void GunSelection::useGun(int gunNumber)
{
    logFlags();
    // A locked gun leaves the stored choice and the widgets as they were.
    if (!unlocked(gunNumber)) return;
    PlayerPrefs::SetInt(keys::CurrentGun, gunNumber);
    availableGun();
}

LONGSHOT_COMPONENT(GunSelection)
{
    r.field("messageText", &GunSelection::messageText);
    r.field("guns", &GunSelection::guns);
    r.op("useGun", &GunSelection::useGun);
    r.op("CheckGunsStatus", &GunSelection::CheckGunsStatus);
    r.op("availableGun", &GunSelection::availableGun);
}
