/*
 * Draws the level's progress by pulling it: the level calls UpdateTaskUI after a change, and the
 * panel reads the counters from the level itself. A finished task arrives by name through
 * ShowTaskCompletedAnim, which starts a timed sequence that plays the row's animation and then
 * hides the row. The retired_ marks link the two paths, because refreshes go on after a task is
 * done and would otherwise bring its row back.
 */
#include "mission/level_task_ui_handler.h"

#include "mission/level_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registration.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {
constexpr float kAnimDelay = 0.5f;  // before the row's animation
constexpr float kRowLinger = 1.5f;  // animation shown, then the row goes

// An unset reference is skipped, so a panel may lack some rows or animations.
void setActive(const Ref<GameObject>& o, bool on)
{
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

// Has to precede Start, whose call to SetLeveltaskUI finds its way back to this panel through
// LevelTaskPanel::instance().
void LevelTaskUIHandler::OnEnable() { registerInstance(*this); }

// The level is stored before SetLeveltaskUI is called, since that call ends in UpdateTaskUI, which
// reads it.
void LevelTaskUIHandler::Start()
{
    levelController.reset(LevelController::current());
    // The panel may come to life after the level's own set-up call missed it.
    if (LevelController* level = levelController.get()) level->SetLeveltaskUI();
}

void LevelTaskUIHandler::ShowTaskPanelAnim() { setActive(animController, true); }

void LevelTaskUIHandler::SetLevelTaskUI(bool isBombPlant, bool isTotalEnemies, bool isHeadShot, bool isSpecialGun,
                                        bool isGrenade)
{
    // Only the kill row follows the call; the others keep how they were built.
    setActive(totalEnemiesUiObj, isTotalEnemies);
    // This can turn the kill row on again: with isTotalEnemies false, a level whose isShootEnemies
    // is set still shows the row unless it is retired.
    UpdateTaskUI();
}

// A call that holds no level only looks one up and returns; the rows are filled by the next call.
void LevelTaskUIHandler::UpdateTaskUI()
{
    const LevelController* level = levelController.get();
    if (!level) {
        levelController.reset(LevelController::current());
        return;
    }
    refreshRow(kBomb, level->isBombPlant, level->plantedBombCount, level->totalLevelBombs, bombPlantText);
    refreshRow(kEnemies, level->isShootEnemies, level->killedEnemies, level->totalEnemiesCount, totalEnemiesText);
    refreshRow(kHead, level->isHeadShotKill, level->KilledByHeadShots, level->headShotCount, headShotText);
    if (level->isSpecialGunKill) {
        // In capitals like the panel's other rows: "SNIPER KILLS" beside "GRENADE KILLS".
        if (Text* name = specialGunNameText.get()) {
            std::string caption = level->specialGunName;
            // The lambda takes unsigned char because toupper is undefined for negative values
            // other than EOF, which a plain char can yield for bytes above 127.
            std::transform(caption.begin(), caption.end(), caption.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            name->text = caption + " KILLS";
        }
        setGunPicture(level->SpecialGunId);
    }
    refreshRow(kSpecialGun, level->isSpecialGunKill, level->specialGunKilled, level->specialGunCount,
               specialGunKillCountText);
    refreshRow(kGrenade, level->isKillWithGrenade, level->killedWithGrenade, level->grenadeKillCount, grenadeText);
    Log::info("Level COmplete 3");
}

// Writes "2/5" for 2 done of 5. The text is updated even for a retired row, but such a row is not
// shown again. Nothing is hidden here; hiding is left to completionSequence and SetLevelTaskUI.
void LevelTaskUIHandler::refreshRow(Row row, bool active, int done, int total, const Ref<Text>& text)
{
    if (!active) return;  // an inactive task's row is left as it is
    // Kills past the target (a fourth sniper kill of three) still read as the target.
    if (Text* t = text.get()) t->text = std::to_string(std::min(done, total)) + "/" + std::to_string(total);
    // A task of the level has its row on the panel until it completes.
    if (!retired_[row]) setActive(rowObject(row), true);
}

// gunId is the level's SpecialGunId. There is no case for 6, so it is handled like 0 or any other
// unlisted id. A gun added to the kit needs both a sprite field and a case here.
void LevelTaskUIHandler::setGunPicture(int gunId)
{
    Image* image = gunImage.get();
    if (!image) return;
    switch (gunId) {
    case 1: image->sprite = m1911Sprite; break;
    case 2: image->sprite = mp5Sprite; break;
    case 3: image->sprite = ak47Sprite; break;
    case 4: image->sprite = mp4Sprite; break;
    case 5: image->sprite = sniperSprite; break;
    case 7: image->sprite = knifeSprite; break;
    case 8: image->sprite = shotGunSprite; break;
    default: break;  // no picture for this id: keep the one shown
    }
}

// The default branch serves kGrenade but would also take kRows, so callers must rule out kRows
// first, as completionSequence does. The result refers to the member itself, not a copy.
Ref<GameObject>& LevelTaskUIHandler::rowObject(Row row)
{
    switch (row) {
    case kBomb: return bombPlantUiObj;
    case kEnemies: return totalEnemiesUiObj;
    case kHead: return headShotsUiObj;
    case kSpecialGun: return specialGunObj;
    default: return grenadeUiOBj;
    }
}

// kRows doubles as "no such row". A sound plays at once, and a known row plays another when its
// animation starts half a second later, so an unknown name gives one sound and no animation.
void LevelTaskUIHandler::ShowTaskCompletedAnim(const std::string& taskName)
{
    Row row = kRows;
    if (taskName == "Bomb") row = kBomb;
    else if (taskName == "TotalEnemies") row = kEnemies;
    else if (taskName == "Head") row = kHead;
    else if (taskName == "SpecialGun") row = kSpecialGun;
    else if (taskName == "Grenade") row = kGrenade;
    startRoutine(completionSequence(row));
    playCompletionSound();
}

// Counted from the call, the animation appears at 0.5 s and the row goes at 2.0 s. Until then
// refreshes keep the row up with its final count.
Routine LevelTaskUIHandler::completionSequence(Row row)
{
    co_await WaitForSeconds(kAnimDelay);
    if (row == kRows) co_return;  // a name the panel does not know
    // The order must follow the Row enum, which indexes this array. The early return above keeps
    // kRows, one past the last element, from being used as an index.
    const Ref<GameObject> anims[kRows] = {bombTaskAnim, totalEnemiesTaskAnim, headShotTaskAnim, specialGunTaskAnim,
                                          grenadeTaskAnim};
    setActive(anims[row], true);
    playCompletionSound();
    co_await WaitForSeconds(kRowLinger);
    // Without this mark the next kill or bomb would make refreshRow show the row again.
    retired_[row] = true;
    setActive(rowObject(row), false);
    if (row == kEnemies) Log::info("Level COmplete 4");
}

// The empty list is turned away before the draw, since no index would be valid. That warning is
// logged once per panel, not on each completion.
void LevelTaskUIHandler::playCompletionSound()
{
    if (achievementSound.empty()) {
        if (!soundWarned_) Log::warning("LevelTaskUIHandler: no achievement sounds to pick from");
        soundWarned_ = true;
        return;
    }
    val = Random::range(0, static_cast<int>(achievementSound.size()));
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(achievementSound[static_cast<std::size_t>(val)]);
}

// Besides the scene references, three operations are registered; ShowTaskCompletedAnim is the one
// that takes an argument, the task key. The level reference, val and the retired marks are
// run-time state and are left out.
LONGSHOT_COMPONENT(LevelTaskUIHandler)
{
    r.field("bombPlantUiObj", &LevelTaskUIHandler::bombPlantUiObj);
    r.field("totalEnemiesUiObj", &LevelTaskUIHandler::totalEnemiesUiObj);
    r.field("headShotsUiObj", &LevelTaskUIHandler::headShotsUiObj);
    r.field("specialGunObj", &LevelTaskUIHandler::specialGunObj);
    r.field("grenadeUiOBj", &LevelTaskUIHandler::grenadeUiOBj);
    r.field("bombPlantText", &LevelTaskUIHandler::bombPlantText);
    r.field("totalEnemiesText", &LevelTaskUIHandler::totalEnemiesText);
    r.field("headShotText", &LevelTaskUIHandler::headShotText);
    r.field("specialGunKillCountText", &LevelTaskUIHandler::specialGunKillCountText);
    r.field("grenadeText", &LevelTaskUIHandler::grenadeText);
    r.field("specialGunNameText", &LevelTaskUIHandler::specialGunNameText);
    r.field("animController", &LevelTaskUIHandler::animController);
    r.field("bombTaskAnim", &LevelTaskUIHandler::bombTaskAnim);
    r.field("totalEnemiesTaskAnim", &LevelTaskUIHandler::totalEnemiesTaskAnim);
    r.field("headShotTaskAnim", &LevelTaskUIHandler::headShotTaskAnim);
    r.field("specialGunTaskAnim", &LevelTaskUIHandler::specialGunTaskAnim);
    r.field("grenadeTaskAnim", &LevelTaskUIHandler::grenadeTaskAnim);
    r.field("gunImage", &LevelTaskUIHandler::gunImage);
    r.field("m1911Sprite", &LevelTaskUIHandler::m1911Sprite);
    r.field("mp5Sprite", &LevelTaskUIHandler::mp5Sprite);
    r.field("ak47Sprite", &LevelTaskUIHandler::ak47Sprite);
    r.field("mp4Sprite", &LevelTaskUIHandler::mp4Sprite);
    r.field("sniperSprite", &LevelTaskUIHandler::sniperSprite);
    r.field("knifeSprite", &LevelTaskUIHandler::knifeSprite);
    r.field("shotGunSprite", &LevelTaskUIHandler::shotGunSprite);
    r.field("achievementSound", &LevelTaskUIHandler::achievementSound);
    r.field("audioSource", &LevelTaskUIHandler::audioSource);
    r.op("UpdateTaskUI", &LevelTaskUIHandler::UpdateTaskUI);
    r.op("ShowTaskPanelAnim", &LevelTaskUIHandler::ShowTaskPanelAnim);
    r.op("ShowTaskCompletedAnim", &LevelTaskUIHandler::ShowTaskCompletedAnim);
}
