// A level full of aiming soldiers must not allocate from frame to frame.
// Counted through the global operator new of this test program (AllocationCounter).
#include "soldier_scene.h"

#include "allocation_counter.h"



namespace {

using SoldierAllocationTest = SoldierTest;

TEST_F(SoldierAllocationTest, AimingAndShootingSoldiersAllocateNothingBetweenShots)
{
    SoldierScene scene;
    scene.soldiers.clear();
    const char* behaviours[] = {"AIMING_PLAYER", "Crouching", "StandingRoof", "AggressiveBeh", "AIMING_RANDOM"};
    for (int i = 0; i < 5; ++i)
        scene.soldiers.push_back({"S" + std::to_string(i), {static_cast<float>(i * 3 - 6), 0, 8},
                                  std::string(R"("CurrentBehave": ")") + behaviours[i] + R"(", "fireRate": 1000)"});
    load(scene);
    gc().startMissionOnClick();
    w().stepSeconds(2.0f);  // set-ups done, turned towards the player

    std::vector<TerroristController*> soldiers;
    for (int i = 0; i < 5; ++i) soldiers.push_back(&soldier("S" + std::to_string(i)));
    AllocationCounter own;
    for (int frame = 0; frame < 30; ++frame)
        for (TerroristController* s : soldiers) s->Update();
    EXPECT_EQ(own.stop(), 0) << "the soldiers' own per-frame work";

    AllocationCounter whole;
    w().step(30);
    EXPECT_EQ(whole.stop(), 0) << "whole frames: agents, animators, physics and the soldiers";
}

}  // namespace
