// The Market on the real Gameplay scene: soldiers walk among the shoppers.
// A shot that kills a shopper fails the mission with the civilian message;
// six soldiers shot only when no shopper stands in the way win it, and the
// stall keepers run for the side streets once the first soldier falls.
#include "gameplay_scenario.h"

#include "characters/civilian.h"
#include "characters/civilian_behavior.h"
#include "mission/ui_controller.h"
#include "platform/core/time.h"
#include "platform/kit/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/runtime/run_report.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {

int market()
{
    const int number = GameplayScenario::levelNumberOf("Market");
    EXPECT_GT(number, 0) << "no Market level";
    return number;
}

// The first thing a bullet along the view would strike on its way to `point`.
const Transform* firstHit(GameplayScenario& s, const Vec3& point)
{
    static const std::uint32_t mask = LayerMask::everythingBut({"Ignore Raycast", "Player"}).bits;
    const Vec3 from = s.eye().position();
    RaycastHit hit;
    if (!Physics::raycast(from, glm::normalize(point - from), glm::distance(from, point) + 1.0f, hit, mask)) return nullptr;
    return hit.transform;
}

bool strikes(const Transform* hit, const GameObject& who)
{
    for (const Transform* t = hit; t; t = t->parent())
        if (&t->gameObject() == &who) return true;
    return false;
}

TEST(MarketLevel, KillingAShopperFailsTheMissionWithTheCivilianMessage)
{
    GameplayScenario s(market());
    s.startMission();
    CivilianBehavior* shopper = GameObject::find("Shopper 1")->getComponent<CivilianBehavior>();
    ASSERT_TRUE(shopper);
    Ref<CivilianBehavior> target(shopper);
    const auto body = [&] { return target->transform().position() + Vec3(0, 1.15f, 0); };
    ASSERT_TRUE(s.tapFireAt(body, [&] { return target->isDead; }, 20.0f)) << "the shopper in front is in plain view";
    const double died = Time::timeAsDouble();
    EXPECT_TRUE(s.level().isCivilianKill);
    ASSERT_TRUE(s.world().stepUntil([&] { return s.gc().isGameover; }, 300));
    EXPECT_NEAR(Time::timeAsDouble() - died, 1.5, 0.1);
    EXPECT_EQ(RunReport::endResult(), "gameover");
    const UIController& ui = *UIController::Instance.get();
    ASSERT_TRUE(s.world().stepUntil([&] { return ui.gameOverParent && ui.gameOverParent->activeInHierarchy(); }, 600));
    EXPECT_EQ(ui.levelFailedText->text, ui.levelFailedMessage.at(5));
}

TEST(MarketLevel, SixSoldiersShotWithTheWayClearWinAndTheKeepersFlee)
{
    GameplayScenario s(market());
    ASSERT_EQ(s.liveSoldiers().size(), 6u);
    Transform* keepers = s.level().transform().find("Panic");  // inactive: not found by name
    ASSERT_TRUE(keepers);
    GameObject* panic = &keepers->gameObject();
    EXPECT_FALSE(panic->activeSelf()) << "the stall keepers mind their stalls";
    s.startMission();
    s.selectWeapon(3);
    s.input().zoomHold = true;
    const double end = Time::timeAsDouble() + 140.0;
    int kills = 0;
    while (!s.ended() && Time::timeAsDouble() < end) {
        // Any soldier whose head is the first thing on the line of fire.
        Ref<TerroristController> target;
        for (TerroristController* soldier : s.liveSoldiers())
            if (strikes(firstHit(s, GameplayScenario::zoneCentre(*soldier, "Head")), soldier->gameObject())) {
                target.reset(soldier);
                break;
            }
        if (!target) {
            s.world().step();
            continue;
        }
        // Fire only while the way stays clear.
        while (target && !target->dead && !s.ended() && Time::timeAsDouble() < end) {
            const Vec3 head = GameplayScenario::zoneCentre(*target, "Head");
            if (!strikes(firstHit(s, head), target->gameObject())) break;
            s.aimAt(head);
            s.input().fireHold = !s.input().fireHold;
            s.world().step();
        }
        s.input().fireHold = false;
        s.world().step();
        if (!target || target->dead) {
            if (++kills == 1) {
                s.world().step(3);
                EXPECT_TRUE(panic->activeSelf()) << "the first kill sets the keepers running";
            }
        }
    }
    s.world().stepSeconds(2.0f);
    EXPECT_EQ(RunReport::endResult(), "complete");
    EXPECT_FALSE(s.level().isCivilianKill);
    for (const char* name : {"Shopper 1", "Shopper 2", "Shopper 3", "Shopper 4", "Shopper 5"}) {
        const GameObject* o = GameObject::find(name);
        EXPECT_TRUE(o && !o->getComponent<CivilianBehavior>()->isDead) << name;
    }
    // The keepers ran off: far from their stalls.
    const GameObject* keeper = GameObject::find("Stall Keeper 1");
    ASSERT_TRUE(keeper);
    EXPECT_GT(glm::distance(keeper->transform().position(), Vec3(-11, 0, 20)), 8.0f);
}

}  // namespace
