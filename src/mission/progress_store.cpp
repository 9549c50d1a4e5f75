/*
 * Changes stored progress through small read-modify-write functions on PlayerPrefs, and describes
 * the fixed keys in one constant table that can be searched by name. The functions read with the
 * header's defaults, so a missing key acts like one that holds its default. payMissionReward
 * combines addDollars and raiseLevelsCleared in one transaction. Globals is plain process memory
 * and touches no store.
 */
#include "mission/progress_store.h"

#include "platform/core/log.h"
#include "platform/store/player_prefs.h"

#include <algorithm>
#include <array>
#include <limits>

void Globals::reset()
{
    currentLevelNumber = 1;
    isFlashSelected = false;
    isNextClicked = false;
    isBackToLevelSelection = false;
}

namespace keys {

std::string gunBought(int gun) { return "Gun" + std::to_string(gun) + "Bought"; }
std::string gunUnlocked(int gun) { return "Gun" + std::to_string(gun); }
std::string gunVideoCounter(int gun) { return "Gun" + std::to_string(gun) + "VideoCounter"; }
// The bare prefix is itself a fixed key in the table below, but with a number added, as in
// "PlayStoreLink2", findProgressKey returns nullptr.
std::string playStoreLink(int entry) { return PlayStoreLink + std::to_string(entry); }
std::string iconLink(int entry) { return IconLink + std::to_string(entry); }
std::string fileVersion(std::string_view file) { return std::string(file) + "_version"; }

}  // namespace keys

namespace {

constexpr ProgressKey intKey(const char* name, int value, bool markerOnly = false)
{
    return {name, StoreValueKind::Int, value, 0.0f, "", markerOnly};
}

constexpr ProgressKey floatKey(const char* name, float value) { return {name, StoreValueKind::Float, 0, value, ""}; }
constexpr ProgressKey stringKey(const char* name, const char* value)
{
    return {name, StoreValueKind::String, 0, 0.0f, value};
}

// A key has one default here. For Grenades it is the gameplay value 3, so a reader that assumes
// another default must not take it from this table.
constexpr std::array kProgressKeys = {
    intKey(keys::LevelsCleared, defaults::LevelsCleared),
    intKey(keys::Dollars, defaults::Dollars),
    intKey(keys::CurrentScore, defaults::CurrentScore),
    intKey(keys::Grenades, defaults::GrenadesInGameplay),
    intKey(keys::Flashbang, defaults::Flashbang),
    intKey(keys::AirStrike, defaults::AirStrike),
    intKey(keys::isLevel5FailedOnce, defaults::isLevel5FailedOnce),
    intKey(keys::Sound, defaults::Sound),
    floatKey(keys::Sensitivity, defaults::Sensitivity),
    floatKey(keys::MySliderValue, defaults::MySliderValue),
    intKey(keys::male, defaults::male),
    stringKey(keys::PlayerName, defaults::PlayerName),
    intKey(keys::StartCashAwarded, defaults::StartCashAwarded),
    intKey(keys::welcomeMsgObj, defaults::welcomeMsgObj),
    stringKey(keys::Animation, defaults::Animation),
    intKey(keys::SelectedGunIndex, defaults::SelectedGunIndex),
    intKey(keys::UserFirstTime, defaults::UserFirstTime, true),
    intKey(keys::FirstTime, defaults::FirstTime, true),
    intKey(keys::CurrentGun, defaults::CurrentGun),
    stringKey(keys::Tutorial, defaults::Tutorial),
    floatKey(keys::PolicyAgreed, defaults::PolicyAgreed),
    intKey(keys::FirstTime_Hack, defaults::FirstTime_Hack),
    intKey(keys::Cash, defaults::Cash),
    stringKey(keys::Sounds, defaults::Sounds),
    stringKey(keys::NetShoot, defaults::NetShoot),
    stringKey(keys::HangShoot, defaults::HangShoot),
    stringKey(keys::GPSeason, defaults::GPSeason),
    intKey(keys::curr_lvl, defaults::curr_lvl),
    stringKey(keys::PlayStoreLink, defaults::PlayStoreLink),
    stringKey(keys::IconLink, defaults::IconLink),
    stringKey(keys::Country, defaults::Country),
    stringKey(keys::PlayerGPS, defaults::PlayerGPS),
};

}  // namespace

std::span<const ProgressKey> progressKeyTable() { return kProgressKeys; }

const ProgressKey* findProgressKey(std::string_view name)
{
    for (const ProgressKey& key : kProgressKeys)
        if (name == key.name) return &key;
    return nullptr;
}

bool raiseLevelsCleared(int level)
{
    // With 4 stored, level 4 or 3 returns false and writes nothing; level 5 writes 5.
    if (PlayerPrefs::GetInt(keys::LevelsCleared, defaults::LevelsCleared) >= level) return false;
    PlayerPrefs::SetInt(keys::LevelsCleared, level);
    return true;
}

int addDollars(int amount)
{
    // Saturate rather than overflow; the game never comes near either end.
    const long long sum = static_cast<long long>(PlayerPrefs::GetInt(keys::Dollars, defaults::Dollars)) + amount;
    // The sum is a long long, so 2147483600 plus 100 gives 2147483700, which is cut to 2147483647
    // instead of overflowing an int.
    const int balance = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
    PlayerPrefs::SetInt(keys::Dollars, balance);
    return balance;
}

bool payMissionReward(int reward, int level)
{
    // Opened before the first write so that it covers both. If the store cannot start one, the
    // writes below still run, each on its own.
    PlayerPrefs::Transaction payment;
    if (!payment.active()) Log::warning("The store could not group the reward and the cleared level; writing them one by one");
    addDollars(reward);
    // Replaying a level already cleared pays the reward again but leaves LevelsCleared alone, and
    // the result is then false.
    const bool raised = raiseLevelsCleared(level);
    if (payment.active() && !payment.commit()) Log::warning("The store did not keep the mission's reward and cleared level");
    return raised;
}

int toggleSound()
{
    // Compares with 1, not 0, so a stored 2 counts as off and the next toggle turns the sound on.
    const int sound = PlayerPrefs::GetInt(keys::Sound, defaults::Sound) != 1 ? 1 : 0;
    PlayerPrefs::SetInt(keys::Sound, sound);
    return sound;
}
