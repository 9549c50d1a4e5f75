// LevelTaskUIHandler: the HUD's live task panel. One row per task of the
// level with its progress ("3/5"), the special gun's picture, and a
// completion animation and sound after which the row leaves the panel.
#pragma once

#include "mission/level_task_panel.h"
#include "platform/audio/audio_clip_ref.h"
#include "platform/ui/sprite_set.h"

#include <string>
#include <vector>

class AudioSource;
class Image;
class LevelController;
class Text;

class LevelTaskUIHandler : public LevelTaskPanel {
public:
    // Scene fields.
    Ref<GameObject> bombPlantUiObj, totalEnemiesUiObj, headShotsUiObj, specialGunObj, grenadeUiOBj;
    Ref<Text> bombPlantText, totalEnemiesText, headShotText, specialGunKillCountText, grenadeText, specialGunNameText;
    Ref<GameObject> animController;  // slides the panel in when enabled
    Ref<GameObject> bombTaskAnim, totalEnemiesTaskAnim, headShotTaskAnim, specialGunTaskAnim, grenadeTaskAnim;
    Ref<Image> gunImage;
    Sprite m1911Sprite, mp5Sprite, ak47Sprite, mp4Sprite, sniperSprite, knifeSprite, shotGunSprite;
    std::vector<AudioClipRef> achievementSound;
    Ref<AudioSource> audioSource;

    // State.
    Ref<LevelController> levelController;
    int val = 0;  // the completion sound last played

    void OnEnable() override;
    void Start() override;

    void SetLevelTaskUI(bool isBombPlant, bool isTotalEnemies, bool isHeadShot, bool isSpecialGun,
                        bool isGrenade) override;
    void UpdateTaskUI() override;
    void ShowTaskCompletedAnim(const std::string& taskName) override;
    void ShowTaskPanelAnim() override;

private:
    enum Row { kBomb, kEnemies, kHead, kSpecialGun, kGrenade, kRows };

    Routine completionSequence(Row row);
    void playCompletionSound();
    void refreshRow(Row row, bool active, int done, int total, const Ref<Text>& text);
    void setGunPicture(int gunId);
    Ref<GameObject>& rowObject(Row row);

    bool retired_[kRows] = {};  // rows whose task completed and left the panel
    bool soundWarned_ = false;
};
