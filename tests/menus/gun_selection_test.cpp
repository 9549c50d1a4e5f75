// The three-gun screen and the gun skin: which of a gun's state widgets show,
// the video counters' text, and gun objects or children that are missing.
#include "test_world.h"

#include "menus/change_gun_texture.h"
#include "menus/gun_selection.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A gun object with `children` numbered children; child 8 carries a text.
std::string gunJson(int gun, int children)
{
    // The text starts with "{" so that a caller can drop it with substr(1) and put an "id" in
    // front of the name for the screen's references.
    std::string json = R"({"name": "Gun )" + std::to_string(gun) + R"(", "children": [)";
    for (int c = 0; c < children; ++c) {
        if (c) json += ", ";
        // The gun number is part of each child's name, as in "G1C8", so a child can be found by
        // name among the children of all guns.
        json += R"({"name": "G)" + std::to_string(gun) + "C" + std::to_string(c) + R"(")";
        if (c == 8) json += R"(, "components": [{"type": "Text"}])";
        json += "}";
    }
    return json + "]}";
}

// `guns` holds the references the screen is given and `gunObjects` the objects themselves. A comma
// follows gunObjects, so it must not be empty or the JSON is broken.
std::string sceneJson(const std::string& guns, const std::string& gunObjects)
{
    return R"({"objects": [)" + gunObjects + R"(, {"name": "Screen", "components": [{"type": "GunSelection", "guns": [)" +
           guns + "]}]}]}";
}

// The shown children 2..8 of a gun as a string of 0 and 1.
std::string shown(int gun)
{
    // Position 0 stands for child 2 and position 6 for child 8. A child that does not exist gives
    // 0, just like a hidden one.
    std::string s;
    for (int c = 2; c <= 8; ++c) {
        const GameObject* child = nullptr;
        // Goes through the engine's whole object list so that hidden children are reached as well;
        // activeSelf() then tells them apart.
        for (GameObject* o : Engine::get().objects())
            if (o->name == "G" + std::to_string(gun) + "C" + std::to_string(c)) child = o;
        s += child && child->activeSelf() ? '1' : '0';
    }
    return s;
}

// The gun keys as the menu's first start stores them: gun 0 owned and current, guns 1 and 2 locked
// with 3 and 5 videos to go.
void menuFirstRun()
{
    PlayerPrefs::SetInt(keys::CurrentGun, 0);
    PlayerPrefs::SetInt(keys::gunUnlocked(0), 1);
    PlayerPrefs::SetInt(keys::gunUnlocked(1), 0);
    PlayerPrefs::SetInt(keys::gunUnlocked(2), 0);
    PlayerPrefs::SetInt(keys::gunVideoCounter(0), 0);
    PlayerPrefs::SetInt(keys::gunVideoCounter(1), 3);
    PlayerPrefs::SetInt(keys::gunVideoCounter(2), 5);
}

}  // namespace

TEST(GunSelection, LockedGunsShowTheirVideosAndTheCurrentGunItsMark)
{
    TestWorld w;
    menuFirstRun();
    ASSERT_TRUE(w.loadSceneJson(sceneJson(R"({"ref": "g0"}, {"ref": "g1"}, {"ref": "g2"})",
                                          R"({"id": "g0", )" + gunJson(0, 9).substr(1) + R"(, {"id": "g1", )" +
                                              gunJson(1, 9).substr(1) + R"(, {"id": "g2", )" + gunJson(2, 9).substr(1))));
    // The screen sets its widgets once the world steps, so the checks come after this.
    w.step();
    //                  2345678
    EXPECT_EQ(shown(0), "0000010");  // the current gun: only its mark
    // The ones are children 2, 4, 5, 6 and 8. Child 3, the select control, and child 7, the mark
    // of the current gun, stay hidden.
    EXPECT_EQ(shown(1), "1011101");  // locked: lock widgets and the video count
    EXPECT_EQ(shown(2), "1011101");
    // Gives an empty string when the child is missing. The Text is used without a check because
    // gunJson puts one on each child 8.
    auto videos = [](int gun) {
        for (GameObject* o : Engine::get().objects())
            if (o->name == "G" + std::to_string(gun) + "C8") return o->getComponent<Text>()->text;
        return std::string();
    };
    EXPECT_EQ(videos(1), "Videos To Unlock: 3");
    EXPECT_EQ(videos(2), "Videos To Unlock: 5");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::gunUnlocked(1), -1), 0);  // nothing lowers the counters

    GunSelection& screen = *GunSelection::instance();
    screen.useGun(2);  // locked: nothing
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentGun, -1), 0);
    // Unlocked in the store alone: useGun reads the key at the time of the call, so the same press
    // that did nothing above now works.
    PlayerPrefs::SetInt(keys::gunUnlocked(2), 1);
    screen.useGun(2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentGun, -1), 2);
    EXPECT_EQ(shown(0), "0100000");  // owned, not current: its select control
    // Gun 2 has changed from "1011101" to the mark alone, so the choice also redraws the guns and
    // not only stores the number.
    EXPECT_EQ(shown(2), "0000010");
}

TEST(GunSelection, MissingGunsAndChildrenAreSkipped)
{
    TestWorld w;
    menuFirstRun();
    PlayerPrefs::SetInt(keys::CurrentGun, 7);  // no such gun
    // Gun 0 has only four children, gun 1 is not bound, gun 2 is complete.
    ASSERT_TRUE(w.loadSceneJson(sceneJson(R"({"ref": "g0"}, {"ref": "gone"}, {"ref": "g2"})",
                                          R"({"id": "g0", )" + gunJson(0, 4).substr(1) +
                                              R"(, {"id": "gone", "name": "Gone"}, {"id": "g2", )" +
                                              gunJson(2, 9).substr(1))));
    // Destroyed before the first step, so the screen's second reference points to nothing when it
    // first runs.
    Engine::get().destroy(GameObject::find("Gone"));
    w.step(2);
    GunSelection& screen = *GunSelection::instance();
    // These calls go over all three slots, the empty one included. They have no result to check:
    // getting past them is the point, and the strings below show the other guns are still handled.
    screen.CheckGunsStatus();
    screen.availableGun();
    screen.useGun(1);
    // Gun 0 has children 0 to 3 only, so positions 2 to 6 of the string would read 0 whatever the
    // screen did.
    EXPECT_EQ(shown(0).substr(0, 2), "01");  // children 2 and 3 exist: owned, not current
    EXPECT_EQ(shown(2), "1011101");
}

TEST(ChangeGunTexture, TheCurrentGunPicksTheSkinAndAnyOtherValueKeepsIt)
{
    struct Case {
        int currentGun;
        const char* colour;
    };
    // 0 to 2 each have a material. 3 and -1 lie on either side of that range and leave the model's
    // own #777777.
    for (const Case c : {Case{0, "#ff0000"}, Case{1, "#00ff00"}, Case{2, "#0000ff"}, Case{3, "#777777"}, Case{-1, "#777777"}}) {
        SCOPED_TRACE(c.currentGun);
        TestWorld w;
        PlayerPrefs::SetInt(keys::CurrentGun, c.currentGun);
        // The second object loads the expected colour through the same material code, so the
        // comparison does not depend on how a hex colour is turned into numbers.
        ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"id": "m", "name": "Model", "components": [
            {"type": "MeshRenderer", "mesh": "box", "material": {"color": "#777777"}},
            {"type": "ChangeGunTexture", "meshRenderer": {"ref": "m"}, "gun0": {"color": "#ff0000"},
             "gun1": {"color": "#00ff00"}, "gun2": {"color": "#0000ff"}}]},
            {"id": "e", "name": "Expected", "components": [{"type": "MeshRenderer", "material": {"color": ")" +
                                    std::string(c.colour) + R"("}}]}]})"));
        w.step();
        const MeshRenderer* model = GameObject::find("Model")->getComponent<MeshRenderer>();
        const MeshRenderer* expected = GameObject::find("Expected")->getComponent<MeshRenderer>();
        EXPECT_EQ(model->material.color, expected->material.color);
    }
}
