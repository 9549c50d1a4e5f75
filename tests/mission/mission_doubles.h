// Stand-ins for the parts of the gameplay scene the mission talks to but that
// are built elsewhere: a soldier that dies and reports its kill, a civilian,
// the live task panel, the touch controls, the bullet camera and the hostage
// level. Each records what it was told.
#pragma once

#include "mission/bomb_planting.h"
#include "mission/bullet_camera.h"
#include "mission/civilian_damage_receiver.h"
#include "mission/damage_receiver.h"
#include "mission/hostage_level.h"
#include "mission/level_task_panel.h"
#include "mission/planted_bomb.h"
#include "mission/briefing_task_list.h"
#include "mission/soldier_reactions.h"
#include "mission/touch_controls.h"

#include <string>
#include <vector>

// Dies at 0 health and reports the kill with the gun and grenade flag that
// reached it, as the soldier's damage entry does; the bullet camera's hit
// reports it the same way and counts in trappedHits.
class TestSoldier : public Component, public DamageReceiver, public SoldierReactions {
public:
    float Health = 100.0f;
    bool dead = false;
    int hits = 0, trappedHits = 0, alerts = 0, flashes = 0;
    DamageArgs last;

    void damageHit(const DamageArgs& args) override;
    void bulletCameraHit(const DamageArgs& args) override;
    void getAlert() override { ++alerts; }
    void MakeEnemyFlash() override { ++flashes; }
};

class TestCivilian : public Component, public CivilianDamageReceiver {
public:
    int hits = 0;
    DamageArgs last;
    void DamageApply(const DamageArgs& args) override
    {
        ++hits;
        last = args;
    }
};

class TestTaskPanel : public LevelTaskPanel {
public:
    std::vector<std::string> completed;
    int updates = 0, setUps = 0;
    bool enemiesRow = false;

    void OnEnable() override { registerInstance(*this); }
    void SetLevelTaskUI(bool, bool isTotalEnemies, bool, bool, bool) override
    {
        ++setUps;
        enemiesRow = isTotalEnemies;
    }
    void UpdateTaskUI() override { ++updates; }
    void ShowTaskCompletedAnim(const std::string& taskName) override { completed.push_back(taskName); }
};

class TestBriefing : public BriefingTaskList {
public:
    std::string lastCall;
    void OnEnable() override { registerInstance(*this); }
    void SetTaskUI(bool isBombPlant, int bombCount, bool isTotalEnemies, int enemiesCount, bool isHeadShot,
                   int headShotCount, bool isGunProperties, int gunKillCount, const std::string& gunName,
                   bool isGrenade, int grenadeCount) override;
};

class TestTouchControls : public TouchControls {
public:
    int zooms = 0, grenadeCancels = 0, walkReleases = 0, runReleases = 0;
    void zoomBtnOnClick() override { ++zooms; }
    void deselectGrenade() override { ++grenadeCancels; }
    void walkBtnUnPressed() override { ++walkReleases; }
    void runBtnUnPressed() override { ++runReleases; }
};

class TestBulletCamera : public BulletCamera {
public:
    bool started = false;
    int starts = 0, missionEnds = 0;
    CarriedShot shot;
    void Awake() override { registerInstance(*this); }
    bool isStarted() const override { return started; }
    void startForShot(const CarriedShot& carried) override
    {
        started = true;
        ++starts;
        shot = carried;
    }
    void missionEnded() override { ++missionEnds; }
};

class TestHostageLevel : public HostageLevel {
public:
    bool molotovFired = false;
    int pipeBreaks = 0;
    bool isMolotovFired() const override { return molotovFired; }
    void breakThePipe() override { ++pipeBreaks; }
};

// Registers with the mission controller when enabled, as the planted bomb does.
class TestPlantedBomb : public PlantedBomb {
public:
    int blasts = 0, fastBeeps = 0;
    void OnEnable() override;
    void BlastBomb() override { ++blasts; }
    void PlayBeepSound(bool isFastBeep) override { fastBeeps += isFastBeep ? 1 : 0; }
};

class TestBombPlanting : public BombPlanting {
public:
    bool handsShown = false;
    bool planting = false;
    void EnableBombScenerio(bool isEnable) override { handsShown = isEnable; }
    void StartBombPlanting(bool isStartPlant, GameObject*) override { planting = isStartPlant; }
};
