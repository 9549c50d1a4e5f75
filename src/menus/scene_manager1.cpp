/*
 * Applies one of six looks to the menu scene, chosen by the stored season at start or by keys and
 * scene bindings later. Every path goes through changeSeason, which checks the number, then tints
 * the materials and sets sky, sun and snow. Looks come in pairs, day at the even number and dusk
 * at the odd one after it, and several tables rely on that order.
 */
#include "menus/scene_manager1.h"

#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/input/input.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/store/player_prefs.h"

#include <algorithm>

namespace {
// Changes only the material's colour; an unset renderer is skipped, so a scene may leave some out.
void tint(const Ref<MeshRenderer>& renderer, const Color& look)
{
    if (MeshRenderer* r = renderer.get()) r->material.color = look;
}
}  // namespace

// The snow effect is switched off and the name table filled before a look is applied, because
// changeSeason may switch the effect on and reads its name from the table. The stored word must
// match exactly, capital included. "Spring" and "Snow" pick their day looks, 0 and 2, while
// "Autumn" picks the dusk look, 5.
void SceneManager1::Start()
{
    if (GameObject* snowFx = SnowEffect.get()) snowFx->setActive(false);
    season = {"spring", "spring_dusk", "snow", "snow_dusk", "autumn", "autumn_dusk"};
    const std::string stored = PlayerPrefs::GetString(keys::GPSeason, defaults::GPSeason);
    if (stored == "Spring") changeSeason(0);
    else if (stored == "Snow") changeSeason(2);
    else if (stored == "Autumn") changeSeason(5);
}

// Steps on key release, so holding a key does not run through the looks. The index stops at 0 and
// 5 instead of wrapping, and a press at either end applies the same look again. If both keys are
// released in one frame, only the step back is taken.
void SceneManager1::Update()
{
    // A designer's aid: 1 and 2 step through the looks.
    if (Input::getKeyUp("1")) {
        index = std::max(index - 1, 0);
        changeSeason(index);
    } else if (Input::getKeyUp("2")) {
        index = std::min(index + 1, kSeasons - 1);
        changeSeason(index);
    }
}

void SceneManager1::changeSeason(int indexer)
{
    // Scene data can bind any number here; one outside the table changes nothing.
    if (indexer < 0 || indexer >= kSeasons) {
        Log::warning("SceneManager1: no season ", indexer, " (0 to ", kSeasons - 1, ")");
        return;
    }
    // Safe to index only after the range check above.
    mySeason = season[static_cast<std::size_t>(indexer)];
    // Integer division maps both looks of a pair to one row: 2 and 3 both give 1, the snow row.
    // Day and dusk therefore share their material tints and differ in sky and light.
    const int set = indexer / 2;  // spring, snow, autumn
    const Color* looks[3][6] = {
        {&spring_Ground, &spring_Trees, &spring_ground_rocks, &spring_side_rocks, &spring_water_rocks, &spring_flowers},
        {&snow_Ground, &snow_Trees, &snow_ground_rocks, &snow_side_rocks, &snow_water_rocks, &snow_flowers},
        {&autumn_Ground, &autumn_Trees, &autumn_ground_rocks, &autumn_side_rocks, &autumn_water_rocks, &autumn_flowers}};
    // Must list the materials in the same order as the columns of looks, since the loop pairs them
    // by position; swapping two here would put the trees' tint on the ground, for instance.
    const Ref<MeshRenderer>* materials[6] = {&ground, &trees, &ground_rocks, &side_rocks, &water_rocks, &flowers};
    for (int i = 0; i < 6; ++i) tint(*materials[i], *looks[set][i]);

    // This table and the two below are indexed by the look itself, not by the pair, so each needs
    // six entries in the order of season. The "Dust" light colours fill the dusk places.
    const Color skies[kSeasons] = {spring, spring_dusk, snow, snow_dusk, autumn, autumn_dusk};
    const Color lights[kSeasons] = {DirectionLightColor_SpringDay, DirectionLightColor_SpringDust,
                                    DirectionLightColor_SnowDay,   DirectionLightColor_SnowDust,
                                    DirectionLightColor_AutumnDay, DirectionLightColor_AutumnDust};
    // Both snow looks dim the sun to 0.6; autumn dusk, look 5, raises it to 5.16.
    constexpr float intensities[kSeasons] = {1.0f, 1.0f, 0.6f, 0.6f, 1.0f, 5.16f};
    if (RenderSettings* s = sky.get()) s->skyTopColor = skies[indexer];
    if (DirectionalLight* sun = directionalLightObj.get()) {
        sun->color = lights[indexer];
        sun->intensity = intensities[indexer];
    }
    // Only look 2 switches the effect on. Look 3 shares its tints but leaves the effect as it is.
    if (indexer == 2)
        if (GameObject* snowFx = SnowEffect.get()) snowFx->setActive(true);
}

// The names of the looks, the current index and mySeason are not registered, as they are filled in
// while running.
LONGSHOT_COMPONENT(SceneManager1)
{
    r.field("ground", &SceneManager1::ground);
    r.field("trees", &SceneManager1::trees);
    r.field("ground_rocks", &SceneManager1::ground_rocks);
    r.field("side_rocks", &SceneManager1::side_rocks);
    r.field("water_rocks", &SceneManager1::water_rocks);
    r.field("flowers", &SceneManager1::flowers);
    r.field("spring_Ground", &SceneManager1::spring_Ground);
    r.field("spring_Trees", &SceneManager1::spring_Trees);
    r.field("spring_ground_rocks", &SceneManager1::spring_ground_rocks);
    r.field("spring_side_rocks", &SceneManager1::spring_side_rocks);
    r.field("spring_water_rocks", &SceneManager1::spring_water_rocks);
    r.field("spring_flowers", &SceneManager1::spring_flowers);
    r.field("snow_Ground", &SceneManager1::snow_Ground);
    r.field("snow_Trees", &SceneManager1::snow_Trees);
    r.field("snow_ground_rocks", &SceneManager1::snow_ground_rocks);
    r.field("snow_side_rocks", &SceneManager1::snow_side_rocks);
    r.field("snow_water_rocks", &SceneManager1::snow_water_rocks);
    r.field("snow_flowers", &SceneManager1::snow_flowers);
    r.field("autumn_Ground", &SceneManager1::autumn_Ground);
    r.field("autumn_Trees", &SceneManager1::autumn_Trees);
    r.field("autumn_ground_rocks", &SceneManager1::autumn_ground_rocks);
    r.field("autumn_side_rocks", &SceneManager1::autumn_side_rocks);
    r.field("autumn_water_rocks", &SceneManager1::autumn_water_rocks);
    r.field("autumn_flowers", &SceneManager1::autumn_flowers);
    r.field("spring", &SceneManager1::spring);
    r.field("spring_dusk", &SceneManager1::spring_dusk);
    r.field("snow", &SceneManager1::snow);
    r.field("snow_dusk", &SceneManager1::snow_dusk);
    r.field("autumn", &SceneManager1::autumn);
    r.field("autumn_dusk", &SceneManager1::autumn_dusk);
    r.field("directionalLightObj", &SceneManager1::directionalLightObj);
    r.field("sky", &SceneManager1::sky);
    r.field("DirectionLightColor_SpringDay", &SceneManager1::DirectionLightColor_SpringDay);
    r.field("DirectionLightColor_SpringDust", &SceneManager1::DirectionLightColor_SpringDust);
    r.field("DirectionLightColor_SnowDay", &SceneManager1::DirectionLightColor_SnowDay);
    r.field("DirectionLightColor_SnowDust", &SceneManager1::DirectionLightColor_SnowDust);
    r.field("DirectionLightColor_AutumnDay", &SceneManager1::DirectionLightColor_AutumnDay);
    r.field("DirectionLightColor_AutumnDust", &SceneManager1::DirectionLightColor_AutumnDust);
    r.field("SnowEffect", &SceneManager1::SnowEffect);
    r.op("changeSeason", &SceneManager1::changeSeason);
}
