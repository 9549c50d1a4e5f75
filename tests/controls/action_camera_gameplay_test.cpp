// The bullet camera in the real Gameplay scene, level 1 (a bubble level of
// five guards): four head shots, then the last one is carried by the slow
// bullet, which kills with a head shot; the mission completes and the
// reward is counted up at normal speed.
#include "controls/action_camera.h"
#include "controls/bullet_travel.h"

#include "characters/terrorist_controller.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/scene_loader.h"
#include "platform/kit/input_control.h"
#include "platform/kit/weapon.h"
#include "platform/kit/weapon_switcher.h"
#include "platform/physics/collider.h"
#include "platform/runtime/run_report.h"
#include "platform/store/player_prefs.h"
#include "test_world.h"

#include <gtest/gtest.h>

namespace {

class GameplayBulletCameraTest : public ::testing::Test {
protected:
    TestWorld w;

    // The level number must stand before SetUp() loads the scene, and it is set after the reset so
    // that the reset cannot undo it.
    GameplayBulletCameraTest()
    {
        Globals::reset();
        RunReport::reset();
        Globals::currentLevelNumber = 1;
    }
    // Statics outlive the fixture, so the next test would otherwise see this one's level number
    // and result; w is destroyed only after this body has run.
    ~GameplayBulletCameraTest() override
    {
        RunReport::reset();
        Globals::reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(w.engine().scenes().loadSceneNow("Gameplay"));
        // The scene carries the bullet camera, wired to the eye and the HUD.
        camera_ = findObjectOfType<ActionCamera>();
        ASSERT_TRUE(camera_);
        ASSERT_EQ(camera_->MainCamera.get(), GameObject::find("Main Camera"));
        w.step();
        ASSERT_EQ(BulletCamera::instance(), camera_);
    }

    InputControl& input() { return *GameObject::findWithTag("Player")->getComponent<InputControl>(); }
    Transform& eye() { return GameObject::find("Main Camera")->transform(); }
    LevelController& level() { return *GameController::Instance->currentLevel.get(); }
    static bool ended() { return !RunReport::endResult().empty(); }

    // Built anew on each call, so indexes shift as guards die; the raw pointers hold only until a
    // step destroys their objects.
    std::vector<TerroristController*> live()
    {
        std::vector<TerroristController*> out;
        for (TerroristController* s : findObjectsOfType<TerroristController>())
            if (!s->dead) out.push_back(s);
        return out;
    }
    // The collider's centre is in its own space and must be turned into a world point before
    // aiming; with no Head collider the aim falls back to 1.6 above the soldier's position.
    static Vec3 head(TerroristController& soldier)
    {
        std::vector<Collider*> colliders;
        soldier.gameObject().getComponentsInChildren<Collider>(colliders);
        for (Collider* c : colliders)
            if (c->gameObject().compareTag("Head")) return c->transform().transformPoint(c->center);
        return soldier.transform().position() + Vec3(0, 1.6f, 0);
    }
    // Taps the trigger at the soldier's head until it dies or the bullet camera takes the shot.
    void shootAtHead(TerroristController& soldier)
    {
        // The Ref turns false when the soldier's object is destroyed, which can happen inside
        // step(), so it is tested before dead is read.
        Ref<TerroristController> target(&soldier);
        for (int frame = 0; frame < 1200 && target && !target->dead && !camera_->isStarted(); ++frame) {
            eye().lookAt(head(*target));
            // Flipping the hold each frame makes separate taps, so a gun that fires once per press
            // still keeps firing; aim is renewed every frame because the target may move.
            input().fireHold = !input().fireHold;
            Weapon* gun = GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->currentWeaponComponent();
            input().reloadPress = gun && gun->bulletsLeft == 0;
            w.step();
        }
        input().fireHold = false;
        w.step();
    }

    ActionCamera* camera_ = nullptr;
};

TEST_F(GameplayBulletCameraTest, TheLastGuardDiesByTheSlowBulletAndTheRewardCountsAtNormalSpeed)
{
    GameController::Instance->startMissionOnClick();
    w.step();
    GameObject::find("Weapons")->getComponent<WeaponSwitcher>()->selectWeapon(3);
    w.stepSeconds(1.0f);
    input().zoomHold = true;
    ASSERT_EQ(live().size(), 5u);
    // front() is looked up again each round: the guard just shot has dropped out of live(), so
    // four rounds leave one of the five.
    for (int i = 0; i < 4; ++i) shootAtHead(*live().front());
    ASSERT_EQ(level().killedEnemies, 4);
    EXPECT_FALSE(camera_->isStarted());

    // Held as a Ref because the guard's object is gone by the end, and a raw pointer could not
    // show that.
    Ref<TerroristController> last(live().front());
    const float healthBefore = last->Health;
    shootAtHead(*last);
    ASSERT_TRUE(camera_->isStarted()) << "the shot at the last guard starts the bullet camera";
    EXPECT_TRUE(level().isLastBullet);
    EXPECT_FALSE(last->dead);
    EXPECT_FLOAT_EQ(last->Health, healthBefore) << "the shot itself deals no damage";
    w.step(3);
    ASSERT_TRUE(camera_->bullet) << "a bubble level flies the bubble bullet";
    EXPECT_LT(Time::timeScale(), 1.0f) << "slow motion";
    EXPECT_TRUE(camera_->Camera->activeSelf());

    ASSERT_TRUE(w.stepUntil([&] { return ended(); }, 20000)) << "the bullet reaches the guard";
    EXPECT_EQ(RunReport::endResult(), "complete");
    w.step(2);
    EXPECT_FALSE(last) << "the guard is gone a hundredth of a second after the impact";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    const MissionFigures r = RunReport::figures().value();
    EXPECT_EQ(r.kills, 5);
    EXPECT_EQ(r.headShots, 5) << "the bullet's kill is a head shot: it hit the head";

    // Half the health left, cut to a whole number, is the third part of the reward: with 100 left
    // the sum is 500 + 250 + 50 = 800.
    const int health = static_cast<int>(GameController::Instance->playerHP * 0.5f);
    // Twenty seconds are meant to cover the count-up at normal speed; under leftover slow motion
    // the total could fall short.
    w.stepSeconds(20.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Dollars), 5 * 100 + 5 * 50 + health) << "the count-up ran at normal speed";
    EXPECT_FALSE(camera_->Camera->activeSelf()) << "the gameplay camera has the view back";
}

}  // namespace
