// Everything the game remembers between runs: the names of the store keys,
// their kinds and the defaults readers assume, the few shared read-modify-write
// rules, and Globals, which carries the chosen level and a few flags between
// scenes without being stored. Key names are data: they must match exactly.
#pragma once

#include "platform/store/key_value_store.h"

#include <span>
#include <string>
#include <string_view>

// Process-wide, not persisted; survives scene changes.
class Globals {
public:
    static inline int currentLevelNumber = 1;  // 1-based
    static inline bool isFlashSelected = false;
    static inline bool isNextClicked = false;
    // Set by a mission's Menu button: the menu opens on the level selection, once.
    static inline bool isBackToLevelSelection = false;

    // Back to the values of a fresh process.
    static void reset();
};

// One constant per fixed key, named as the key itself.
namespace keys {
inline constexpr char LevelsCleared[] = "LevelsCleared";
inline constexpr char Dollars[] = "Dollars";
inline constexpr char CurrentScore[] = "CurrentScore";
inline constexpr char Grenades[] = "Grenades";
inline constexpr char Flashbang[] = "Flashbang";
inline constexpr char AirStrike[] = "AirStrike";
inline constexpr char isLevel5FailedOnce[] = "isLevel5FailedOnce";
inline constexpr char Sound[] = "Sound";
inline constexpr char Sensitivity[] = "Sensitivity";
inline constexpr char MySliderValue[] = "MySliderValue";
inline constexpr char male[] = "male";
inline constexpr char PlayerName[] = "PlayerName";
inline constexpr char StartCashAwarded[] = "StartCashAwarded";
inline constexpr char welcomeMsgObj[] = "welcomeMsgObj";
inline constexpr char Animation[] = "Animation";
inline constexpr char SelectedGunIndex[] = "SelectedGunIndex";
inline constexpr char UserFirstTime[] = "UserFirstTime";
inline constexpr char FirstTime[] = "FirstTime";
inline constexpr char CurrentGun[] = "CurrentGun";
inline constexpr char Tutorial[] = "Tutorial";
inline constexpr char PolicyAgreed[] = "PolicyAgreed";
inline constexpr char FirstTime_Hack[] = "FirstTime_Hack";
inline constexpr char Cash[] = "Cash";
inline constexpr char Sounds[] = "Sounds";
inline constexpr char NetShoot[] = "NetShoot";
inline constexpr char HangShoot[] = "HangShoot";
inline constexpr char GPSeason[] = "GPSeason";
inline constexpr char curr_lvl[] = "curr_lvl";
inline constexpr char PlayStoreLink[] = "PlayStoreLink";
inline constexpr char IconLink[] = "IconLink";
inline constexpr char Country[] = "Country";
inline constexpr char PlayerGPS[] = "PlayerGPS";

// Families of keys: a prefix, an index in decimal without leading zeros, a suffix.
std::string gunBought(int gun);        // "Gun" + i + "Bought": shop gun i owned
std::string gunUnlocked(int gun);      // "Gun" + i: gun i unlocked on the gun-selection screen
std::string gunVideoCounter(int gun);  // "Gun" + i + "VideoCounter"
std::string playStoreLink(int entry);  // "PlayStoreLink" + n: more-games entry n
std::string iconLink(int entry);       // "IconLink" + n
std::string fileVersion(std::string_view file);  // file + "_version"
}  // namespace keys

// What a reader assumes when the key is absent, named as the key.
namespace defaults {
inline constexpr int LevelsCleared = 0;
inline constexpr int Dollars = 0;
inline constexpr int CurrentScore = 0;
// The weapon pop-up reads the same key with another default.
inline constexpr int GrenadesInGameplay = 3;
inline constexpr int GrenadesInWeaponPopup = 0;
inline constexpr int Flashbang = 0;
inline constexpr int AirStrike = 1;
inline constexpr int isLevel5FailedOnce = 0;
inline constexpr int Sound = 1;  // 1 is on; anything else is off
inline constexpr float Sensitivity = 0.5f;
inline constexpr float MySliderValue = 0.5f;
inline constexpr int male = 0;
inline constexpr char PlayerName[] = "";
inline constexpr int StartCashAwarded = 0;
inline constexpr int welcomeMsgObj = 1;
inline constexpr char Animation[] = "NotPlayed";
inline constexpr int SelectedGunIndex = -1;
// Markers: only their presence is read; this is the value the first run writes.
inline constexpr int UserFirstTime = 0;
inline constexpr int FirstTime = 0;
inline constexpr int CurrentGun = 0;
// Written when absent, on the tutorial's first start.
inline constexpr char Tutorial[] = "NotDone";
inline constexpr float PolicyAgreed = 0.0f;
inline constexpr int FirstTime_Hack = 0;
inline constexpr int Cash = 0;
inline constexpr char Sounds[] = "";
inline constexpr char NetShoot[] = "";
inline constexpr char HangShoot[] = "";
inline constexpr char GPSeason[] = "";
inline constexpr int curr_lvl = 0;
inline constexpr char PlayStoreLink[] = "";
inline constexpr char IconLink[] = "";
inline constexpr char Country[] = "";
inline constexpr char PlayerGPS[] = "";

inline constexpr int GunBought = 0;
inline constexpr int GunUnlocked = 0;
inline constexpr int GunVideoCounter = 0;
inline constexpr int FileVersion = 1;
}  // namespace defaults

// One fixed key: its kind and the default of the value its kind names.
struct ProgressKey {
    const char* name;
    StoreValueKind kind;
    int intDefault = 0;
    float floatDefault = 0.0f;
    const char* stringDefault = "";
    // Read only for presence; the default is the value written on the first run.
    bool markerOnly = false;
};

// Every fixed key, in the order of the game's inventory (composed families are not listed).
std::span<const ProgressKey> progressKeyTable();
// nullptr for a composed or unknown key.
const ProgressKey* findProgressKey(std::string_view name);

// Raises "LevelsCleared" (read with default 0) to level when it is lower; never
// lowers it. True when it wrote.
bool raiseLevelsCleared(int level);
// One read-modify-write of "Dollars" (default 0); a negative amount spends.
// Returns the new balance. Negative balances are stored as they are.
int addDollars(int amount);
// A won mission's pay: the reward and the cleared level in one store
// transaction, so a crash between the two never pays without unlocking (or the
// reverse). True when "LevelsCleared" was raised.
bool payMissionReward(int reward, int level);
// Flips "Sound": writes 1 when the stored value (default 1) is not 1, else 0.
// Returns the new value.
int toggleSound();
