// The HUD of the real Gameplay scene laid out on a desktop's 16:9 and a
// phone's 20:9 screen: its texts clear of each other, the level's task rows
// stacked without gaps in the briefing and the live panel, and the pause
// menu's sound switch saying whether the sound is on.
#include "gameplay_scenario.h"
#include "hud_probe.h"

#include "mission/level_task_ui_handler.h"
#include "mission/progress_store.h"
#include "mission/show_level_tasks_in_ui.h"
#include "mission/ui_controller.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

#include <gtest/gtest.h>

using namespace hud_probe;

namespace {

// Runs each test at the screen size given by its parameter. The fixture sets the size before the
// test body builds its GameplayScenario, so the scene loads at that size, and the scenario is gone
// again before the size is put back.
class HudLayout : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    HudLayout() : screen_(GetParam().first, GetParam().second) {}

    static const UiService& ui(GameplayScenario& s) { return *s.world().engine().service<UiService>(); }
    static UIController& hud() { return *UIController::Instance.get(); }
    static const UiRect& rectOf(const GameObject& o) { return o.getComponent<RectTransform>()->rect(); }
    // Pixels per layout unit, so that margins written in units mean the same on both screens.
    static float unit(const GameObject& o) { return o.getComponent<RectTransform>()->pixelsPerUnit().y; }

private:
    ScreenSize screen_;
};

float overlapArea(const UiRect& a, const UiRect& b)
{
    const UiRect i = UiRect::intersect(a, b);
    return i.width * i.height;
}

// The shown rows, top to bottom in scene order, each right under the one before; how many are shown.
int stackedRows(std::initializer_list<Ref<GameObject>> rows, float unit, const char* where)
{
    // Moves on only at shown rows, so the rows on either side of a hidden one are compared with
    // each other.
    const GameObject* previous = nullptr;
    int shown = 0;
    for (const Ref<GameObject>& row : rows) {
        if (!row || !row->activeInHierarchy()) continue;
        ++shown;
        const UiRect& r = row->getComponent<RectTransform>()->rect();
        if (previous) {
            // y points up, so this is the upper row's bottom edge minus the lower row's top edge.
            // With a bottom at 500 and a top at 494 the gap is 6, fine at one pixel per unit; a 40
            // pixel hole left by a hidden row would make it 46 and fail. Half a pixel of overlap
            // is allowed.
            const float gap = previous->getComponent<RectTransform>()->rect().y - r.yMax();
            EXPECT_GE(gap, -0.5f) << where << ": " << row->name << " overlaps " << previous->name;
            EXPECT_LE(gap, 10.0f * unit) << where << ": a hidden row left a gap above " << row->name;
        }
        previous = row.get();
    }
    return shown;
}

// Measures the drawn lines through ink rather than the layout rects, since a text can be wider or
// narrower than its box.
TEST_P(HudLayout, TheHealthLabelKeepsClearOfItsValueAndNoTwoHudTextsOverlap)
{
    GameplayScenario s(1);
    s.startMission();
    s.world().stepSeconds(1.5f);  // the task panel has slid in
    hud().updateHealth(100.0f);   // the widest health there is
    s.world().step();

    GameObject& panel = *hud().hpParent;
    const UiRect name = ink(ui(s), *descendant(panel, "Label")->getComponent<Text>());
    const UiRect value = ink(ui(s), *hud().HPText);
    EXPECT_GE(value.x - name.xMax(), 8.0f * unit(panel)) << "HEALTH runs into 100";
    EXPECT_GE(name.x, rectOf(panel).x);
    EXPECT_LE(value.xMax(), rectOf(panel).xMax()) << "100 sticks out of the health panel";

    std::vector<Text*> texts;
    hud().hudParent->getComponentsInChildren(texts);
    std::vector<std::pair<const Text*, UiRect>> drawn;
    // Empty texts are left out because ink reports a failure for a text it cannot find drawn.
    for (const Text* t : texts)
        if (!t->text.empty()) drawn.emplace_back(t, ink(ui(s), *t));
    // Guards the loop below, which would pass without checking anything if few or no texts were
    // found.
    ASSERT_GT(drawn.size(), 10u);
    // j starts after i, so each pair is compared once and no text with itself: 12 texts make 66
    // pairs.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_EQ(overlapArea(drawn[i].second, drawn[j].second), 0.0f)
                << "\"" << drawn[i].first->text << "\" runs into \"" << drawn[j].first->text << "\"";
}

// Checks the briefing and the live panel separately, since each has its own row objects. Both
// lists must name the rows from top to bottom, or the gaps come out wrong, and the count of 2
// catches a row wrongly shown or missing.
TEST_P(HudLayout, Level6sTaskRowsStackWithoutTheHeadShotRowItHasNot)
{
    GameplayScenario s(6);  // kill enemies and the sniper kills: no head-shot task
    // Waits for the start button so that the briefing is measured while it is up, before
    // startMission.
    ASSERT_TRUE(s.world().stepUntil([&] { return hud().startMissionBtn && hud().startMissionBtn->activeInHierarchy(); }));
    const ShowLevelTasksInUI& briefing = *findObjectOfType<ShowLevelTasksInUI>();
    EXPECT_EQ(stackedRows({briefing.totalEnemiesObj, briefing.headShotObj, briefing.gunPropertiesObj,
                           briefing.grenadePropertiesObj, briefing.plantbombObj},
                          unit(*briefing.totalEnemiesObj), "briefing"),
              2);

    s.startMission();
    s.world().stepSeconds(1.5f);
    const LevelTaskUIHandler& panel = *findObjectOfType<LevelTaskUIHandler>();
    EXPECT_EQ(stackedRows({panel.totalEnemiesUiObj, panel.headShotsUiObj, panel.specialGunObj, panel.grenadeUiOBj,
                           panel.bombPlantUiObj},
                          unit(*panel.totalEnemiesUiObj), "task panel"),
              2);
}

TEST_P(HudLayout, ThePauseMenusSoundSwitchSaysOnOrOffBesideItsLabel)
{
    GameplayScenario s(1);
    s.startMission();
    // This is hud_probe's press, which calls the widget hook directly and needs its own release,
    // unlike the scenario's scripted press.
    ASSERT_TRUE(press("Pause", true));
    press("Pause", false);
    s.world().step(2);
    ASSERT_TRUE(hud().pauseMenuParent->activeInHierarchy());
    GameObject& row = *descendant(*hud().pauseMenuParent, "Sound");
    GameObject* state = descendant(row, "State");
    ASSERT_TRUE(state) << "the sound switch has no ON/OFF label";
    const Text& said = *state->getComponent<Text>();
    EXPECT_EQ(said.text, "ON");
    const UiRect stateInk = ink(ui(s), said);
    EXPECT_EQ(overlapArea(stateInk, ink(ui(s), *descendant(row, "Label")->getComponent<Text>())), 0.0f);
    EXPECT_EQ(overlapArea(stateInk, rectOf(*descendant(row, "Toggle"))), 0.0f);

    // The switch starts at ON, so the order matters: the first tap must store 0 and show OFF, the
    // second must store 1 and show ON. The same Text is read each time, so the label has to change
    // in place.
    for (const auto& [stored, shown] : {std::pair{0, "OFF"}, std::pair{1, "ON"}}) {
        ASSERT_TRUE(press("Toggle", true));
        press("Toggle", false);
        s.world().step();
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Sound), stored);
        EXPECT_EQ(said.text, shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Landscape, HudLayout, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& p) {
                             // Names the cases by size, such as 1280x720, using only letters and
                             // digits as GoogleTest requires.
                             return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace
