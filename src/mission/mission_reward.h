// The pay of a completed mission, line by line as the result screen counts it
// up: every kill, every head shot and half the health left. The mission
// computes it once (GameController::missionReward) for the result screen and
// the run report alike.
#pragma once

struct MissionReward {
    static constexpr int kPerKill = 100;
    static constexpr int kPerHeadShot = 50;

    int enemiesKilled = 0, enemiesReward = 0;
    int headShots = 0, headshotsReward = 0;
    int healthRemaining = 0, healthBonusReward = 0;  // whole percent; half of it, rounded down

    static MissionReward of(int kills, int headShotCount, float health)
    {
        MissionReward r;
        r.enemiesKilled = kills;
        r.enemiesReward = kills * kPerKill;
        r.headShots = headShotCount;
        r.headshotsReward = headShotCount * kPerHeadShot;
        r.healthRemaining = static_cast<int>(health);
        r.healthBonusReward = static_cast<int>(health * 0.5f);
        return r;
    }
    int total() const { return enemiesReward + headshotsReward + healthBonusReward; }
};
