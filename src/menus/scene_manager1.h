// SceneManager1: the menu scene's seasons. At start it applies the season
// stored under "GPSeason" ("Spring", "Snow", "Autumn"; anything else keeps
// the scene's own look); changeSeason(i) applies one of the six looks: the
// tint of the six ground and prop materials, the sky, the sun's colour and
// strength, and snow.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <array>
#include <string>

class DirectionalLight;
class MeshRenderer;
class RenderSettings;

class SceneManager1 : public Component {
public:
    // The six materials, each the renderer that carries it.
    Ref<MeshRenderer> ground, trees, ground_rocks, side_rocks, water_rocks, flowers;
    // One look per material and season.
    Color spring_Ground, spring_Trees, spring_ground_rocks, spring_side_rocks, spring_water_rocks, spring_flowers;
    Color snow_Ground, snow_Trees, snow_ground_rocks, snow_side_rocks, snow_water_rocks, snow_flowers;
    Color autumn_Ground, autumn_Trees, autumn_ground_rocks, autumn_side_rocks, autumn_water_rocks, autumn_flowers;
    // Sky colours (zenith) of the six looks.
    Color spring, spring_dusk, snow, snow_dusk, autumn, autumn_dusk;
    Ref<DirectionalLight> directionalLightObj;
    Ref<RenderSettings> sky;
    Color DirectionLightColor_SpringDay, DirectionLightColor_SpringDust, DirectionLightColor_SnowDay,
        DirectionLightColor_SnowDust, DirectionLightColor_AutumnDay, DirectionLightColor_AutumnDust;
    Ref<GameObject> SnowEffect;

    static constexpr int kSeasons = 6;
    std::array<std::string, kSeasons> season;
    int index = 0;
    std::string mySeason;

    void Start() override;
    void Update() override;
    void changeSeason(int indexer);
};
