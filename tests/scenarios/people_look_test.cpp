// Every soldier of every level of the Gameplay scene looks like a soldier to
// the autoplayer's eye, and every civilian and hostage like one of them: a
// new soldier look, a new wave or a recoloured crowd that the eye would
// misread fails here. The later waves and the stall keepers who flee are
// brought out to be looked at.
#include "gameplay_scenario.h"

#include "autoplay/figure_look.h"
#include "characters/civilian.h"
#include "characters/civilian_behavior.h"
#include "characters/terrorist_controller.h"
#include "mission/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool soldier(const GameObject& o) { return o.getComponent<TerroristController>() != nullptr; }
bool civilian(const GameObject& o) { return o.getComponent<CivilianBehavior>() || o.getComponent<Civilian>(); }

TEST(PeopleLook, EveryoneInEveryLevelIsReadForWhatHeIs)
{
    int levels = 0;
    {
        GameplayScenario first(1);
        levels = static_cast<int>(first.gc().levels.size());
    }
    ASSERT_GT(levels, 0);
    int soldiers = 0, civilians = 0;
    for (int level = 1; level <= levels; ++level) {
        GameplayScenario s(level);
        std::vector<GameObject*> people;
        for (GameObject* o : Engine::get().objects())
            if (soldier(*o) || civilian(*o)) people.push_back(o);
        // Inside this level only: the other levels' objects stay put away.
        const Transform& here = s.level().transform();
        std::vector<GameObject*> mine;
        for (GameObject* o : people)
            for (const Transform* t = &o->transform(); t; t = t->parent())
                if (t == &here) {
                    mine.push_back(o);
                    break;
                }
        for (GameObject* o : mine)
            for (Transform* t = &o->transform(); t && t != &here; t = t->parent())
                if (!t->gameObject().activeSelf()) t->gameObject().setActive(true);
        s.world().step();
        std::vector<MeshRenderer*> scratch;
        for (GameObject* o : mine) {
            const Look look = FigureLook::of(*o, scratch);
            if (soldier(*o)) {
                ++soldiers;
                EXPECT_EQ(look, Look::Soldier) << "level " << level << ": " << o->name << " looks like a " << lookName(look);
            } else {
                ++civilians;
                EXPECT_TRUE(look == Look::Civilian || look == Look::Hostage)
                    << "level " << level << ": " << o->name << " looks like a " << lookName(look);
            }
        }
    }
    EXPECT_GT(soldiers, 70);
    EXPECT_GT(civilians, 15);
}

}  // namespace
