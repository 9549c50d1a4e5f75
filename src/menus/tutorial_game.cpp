/*
 * Shows a tutorial step by switching objects on or off by name, with completion kept in one stored
 * string. Start seeds that string and either turns the whole object off or opens the first step;
 * later steps come through OpenStep or setTutorial.
 */
#include "menus/tutorial_game.h"

#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/store/player_prefs.h"

void TutorialGame::Start()
{
    if (!PlayerPrefs::HasKey(keys::Tutorial)) PlayerPrefs::SetString(keys::Tutorial, defaults::Tutorial);
    if (PlayerPrefs::GetString(keys::Tutorial) == "Done") {
        gameObject().setActive(false);
        return;
    }
    OpenStep("step_1");
}

void TutorialGame::OpenStep(const std::string& name)
{
    if (name == "End") PlayerPrefs::SetString(keys::Tutorial, "Done");
    // A name that matches no step hides them all.
    for (const Ref<GameObject>& step : Steps)
        if (GameObject* s = step.get()) s->setActive(s->name == name);
}

// Unlike OpenStep it stores nothing, so "End" here does not finish the tutorial; it also moves the
// objects named obj under the step.
void TutorialGame::setTutorial(const std::string& step, const std::string& obj)
{
    for (const Ref<GameObject>& ref : Steps) {
        GameObject* s = ref.get();
        if (!s) continue;
        if (s->name != step) {
            s->setActive(false);
            continue;
        }
        s->setActive(true);
        for (const Ref<GameObject>& o : Objects)
            if (GameObject* taken = o.get(); taken && taken->name == obj) taken->transform().setParent(&s->transform(), false);
    }
}

LONGSHOT_COMPONENT(TutorialGame)
{
    r.field("Steps", &TutorialGame::Steps);
    r.field("Objects", &TutorialGame::Objects);
    r.op("OpenStep", &TutorialGame::OpenStep);
}
