// Each level of the Gameplay scene is its own place once it is played: its
// ground is one of the ground patterns (no level shows a checkerboard), its
// sun is its own and shines down, its fog is the colour of its horizon so the
// distance fades into the sky, and every soldier and prop stands on a dark
// see-through shadow.
#include "gameplay_scenario.h"

#include "platform/core/game_object.h"
#include "platform/core/tags_layers.h"
#include "platform/core/transform.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

// One row of the table at the end: a place and what its level must show.
struct PlaceCase {
    const char* place;  // the level's place, as its name says it
    TextureKind ground;
    bool soldiers = true;  // a hostage rescue may have none
};

class LevelPlace : public ::testing::TestWithParam<PlaceCase> {};

// Compares red, green and blue within a thousandth each and ignores alpha, so 0.5 and 0.5005 count
// as equal.
bool sameColour(const Color& a, const Color& b)
{
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// A shadow is known by its look: see-through, dark and almost flat. A missing renderer gives
// false, so callers may pass the result of getComponent unchecked.
bool isShadow(const MeshRenderer* r)
{
    return r && r->material.color.a < 0.7f && r->material.color.r < 0.2f && r->transform().localScale().y < 0.05f;
}

TEST_P(LevelPlace, HasItsGroundSunFogAndShadows)
{
    const PlaceCase& c = GetParam();
    const int number = GameplayScenario::levelNumberOf(c.place);
    ASSERT_GT(number, 0) << "no level at " << c.place;
    GameplayScenario game(number);
    const Transform& levelRoot = game.level().transform();

    const Transform* ground = nullptr;
    // Looks at direct children of the level only, and without a break the last one tagged Ground
    // is the one tested.
    for (int i = 0; i < levelRoot.childCount(); ++i)
        if (levelRoot.child(i)->gameObject().compareTag("Ground")) ground = levelRoot.child(i);
    ASSERT_TRUE(ground);
    ASSERT_TRUE(ground->gameObject().getComponent<MeshRenderer>());
    EXPECT_EQ(ground->gameObject().getComponent<MeshRenderer>()->material.texture, c.ground);

    // Covers every renderer the class lists, not just those under this level's root.
    for (const MeshRenderer* r : MeshRenderer::all())
        EXPECT_NE(r->material.texture, TextureKind::Checker) << r->gameObject().name << " is a checkerboard";

    const DirectionalLight* sun = DirectionalLight::active();
    ASSERT_TRUE(sun);
    EXPECT_TRUE(sun->transform().isChildOf(levelRoot)) << "the level's own sun lights it";
    // For a unit direction, a y of -0.4 is a sun about 24 degrees above the horizon; a lower one
    // fails.
    EXPECT_LT(sun->direction().y, -0.4f) << "from high enough to throw short shadows";

    const RenderSettings* look = RenderSettings::active();
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->transform().isChildOf(levelRoot));
    EXPECT_TRUE(look->fog);
    EXPECT_TRUE(sameColour(look->fogColor, look->skyHorizonColor)) << "the fog fades into the horizon";
    EXPECT_LT(look->fogStart, look->fogEnd);

    // Every soldier carries his shadow; every prop standing on the ground has one laid beside it.
    const std::vector<TerroristController*> soldiers = game.liveSoldiers();
    // Compared both ways: a place marked as having no soldiers fails if one turns up, just as the
    // others fail without any.
    EXPECT_EQ(!soldiers.empty(), c.soldiers);
    for (TerroristController* s : soldiers) {
        // This shadow is looked up under the soldier's own transform, unlike a prop's, which is a
        // sibling under the level root.
        const Transform* shadow = s->transform().find("Shadow");
        EXPECT_TRUE(shadow && isShadow(shadow->gameObject().getComponent<MeshRenderer>())) << s->gameObject().name;
    }
    // All names are gathered before any prop is checked, because a shadow may come later among the
    // children than the prop it belongs to.
    std::set<std::string> names;
    for (int i = 0; i < levelRoot.childCount(); ++i) names.insert(levelRoot.child(i)->gameObject().name);
    int props = 0;
    for (int i = 0; i < levelRoot.childCount(); ++i) {
        const GameObject& o = levelRoot.child(i)->gameObject();
        const Transform& t = o.transform();
        // Only drawn objects on the Static layer count as props; the ground shares the checks'
        // other traits but needs no shadow, so its tag excludes it.
        if (o.layer() != TagsAndLayers::layer("Static") || o.compareTag("Ground") || !o.getComponent<MeshRenderer>()) continue;
        // Takes the position as the middle and the y scale as the full height: a crate at y 0.5
        // with scale 1 spans 0 to 1.
        const float bottom = t.position().y - t.localScale().y / 2, top = t.position().y + t.localScale().y / 2;
        // Leaves out what hangs or rests above the ground, and what is too low to need a shadow: a
        // slab at y 0.05 with scale 0.1 tops out at 0.1 and is skipped.
        if (bottom > 0.1f || top < 0.3f) continue;
        ++props;
        EXPECT_TRUE(names.count(o.name + " Shadow")) << o.name << " stands on the ground with no shadow";
    }
    // Without this, a level whose children were all filtered out would pass with no shadow
    // checked.
    EXPECT_GT(props, 0);
}

// A row that leaves out the third value expects soldiers; only "Warehouse fire" turns that off.
INSTANTIATE_TEST_SUITE_P(Levels, LevelPlace,
                         ::testing::Values(PlaceCase{"Walled compound", TextureKind::Sand},
                                           PlaceCase{"Rooftops", TextureKind::Asphalt},
                                           PlaceCase{"Checkpoint", TextureKind::Grass},
                                           PlaceCase{"Harbour cranes", TextureKind::Planks},
                                           PlaceCase{"Convoy stop", TextureKind::Sand},
                                           PlaceCase{"Ridge", TextureKind::Grass},
                                           PlaceCase{"Fuel depot", TextureKind::Concrete},
                                           PlaceCase{"Bridge", TextureKind::Grass},
                                           PlaceCase{"Bunker door", TextureKind::Grass},
                                           PlaceCase{"Server room", TextureKind::Concrete},
                                           PlaceCase{"Vault", TextureKind::Concrete},
                                           PlaceCase{"Market", TextureKind::Concrete},
                                           PlaceCase{"Warehouse fire", TextureKind::Concrete, false}),
                         [](const auto& p) {
                             // Keeps letters and digits only, as GoogleTest's names require:
                             // "Walled compound" becomes "Walledcompound". The cast matters
                             // because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* c = p.param.place; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
