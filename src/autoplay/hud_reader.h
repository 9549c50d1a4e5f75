// What the player reads off the HUD, by the widgets drawn on it: which
// screen shows (briefing, play, pause, result), the task panel's rows and
// their counts ("3/5"), the gun a task asks for, the bullets in the gun, the
// health and the grenades left, and which buttons are there to press.
#pragma once

#include "platform/core/ref.h"

#include <string>

class GameObject;
class Text;

// A HUD count such as "12/30" read as 12 and 30; false for any other text.
bool readCount(const std::string& text, int& done, int& total);

// A task row of the panel: shown while the task is on, with its count.
struct TaskRow {
    bool shown = false;
    int done = 0, total = 0;
    bool open() const { return shown && done < total; }
};

class HudReader {
public:
    // Once a frame, with a clock that runs while the game is paused.
    void read(double now);

    bool briefing() const { return start_; }   // the briefing with its start button
    bool playing() const { return fire_; }     // the play HUD with its fire button
    bool paused() const { return resume_; }
    bool over() const { return result_; }      // mission complete or failed

    TaskRow enemies, headShots, gunKills, grenadeKills;
    std::string taskGun;       // the gun the gun task names
    int bullets = -1;          // in the gun, from "12/30" (-1: not shown)
    int magazine = -1;
    int health = -1;
    int grenades = -1;         // on the grenade button (-1: not shown)
    bool zoomButton = false, reloadButton = false, switchButton = false, throwButton = false, flashButton = false;

private:
    struct Widget {
        Ref<GameObject> object;
        const char* path = "";  // under the play HUD, or a widget name when it has no parent here
        bool shown() const;
        Text* text() const;
    };
    void resolve(double now);
    static void readRow(const Widget& row, const Widget& progress, TaskRow& out);

    Ref<GameObject> hud_;
    Widget fireW_{{}, "Fire"}, zoomW_{{}, "Zoom"}, reloadW_{{}, "Reload"}, switchW_{{}, "Switch"},
        throwW_{{}, "Throw"}, flashW_{{}, "FlashBang"}, grenadesW_{{}, "Throw/Count/Value"}, ammoW_{{}, "Ammo/Value"},
        healthW_{{}, "Health/Value"};
    Widget enemiesRow_{{}, "TaskPanel/Rows/Enemies"}, enemiesText_{{}, "TaskPanel/Rows/Enemies/Progress"},
        headRow_{{}, "TaskPanel/Rows/HeadShots"}, headText_{{}, "TaskPanel/Rows/HeadShots/Progress"},
        gunRow_{{}, "TaskPanel/Rows/SpecialGun"}, gunText_{{}, "TaskPanel/Rows/SpecialGun/Progress"},
        gunName_{{}, "TaskPanel/Rows/SpecialGun/Name"}, grenadeRow_{{}, "TaskPanel/Rows/Grenade"},
        grenadeText_{{}, "TaskPanel/Rows/Grenade/Progress"};
    Widget startW_{{}, "Start"}, resumeW_{{}, "Resume"}, completeW_{{}, "MissionComplete"},
        failedW_{{}, "GameOver"};
    double resolvedAt_ = -1e9;
    bool start_ = false, fire_ = false, resume_ = false, result_ = false;
};
