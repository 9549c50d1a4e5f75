// Shared pieces of the kit tests: a world whose game hooks are cleared after
// every test, and small scene snippets written as JSON.
#pragma once

#include "test_world.h"

#include "platform/core/game_object.h"
#include "platform/kit/kit_hooks.h"
#include "platform/kit/weapon.h"

#include <gtest/gtest.h>

#include <string>

class KitWorldTest : public ::testing::Test {
protected:
    ~KitWorldTest() override
    {
        Weapon::shotHandler = nullptr;
        Weapon::hitHandler = nullptr;
        KitHooks::clear();
    }
    void load(const std::string& objects)
    {
        const std::string json = R"({"objects": [)" + objects + "]}";
        ASSERT_TRUE(w.loadSceneJson(json)) << (w.log().lines().empty() ? json : w.log().lines().back());
    }
    GameObject* object(const std::string& name) { return GameObject::find(name); }
    template <class T> T& the(const std::string& name)
    {
        GameObject* o = object(name);
        EXPECT_TRUE(o) << name;
        return *o->getComponent<T>();
    }

    TestWorld w;
};

// A box collider at a position, with optional tag and layer and extra components.
inline std::string box(const std::string& name, const std::string& position, const std::string& size = "[1, 1, 1]",
                       const std::string& layer = "Default", const std::string& extra = "", const std::string& tag = "")
{
    return R"({"name": ")" + name + R"(", "layer": ")" + layer + "\"" + (tag.empty() ? "" : R"(, "tag": ")" + tag + "\"") +
           R"(, "position": )" + position + R"(, "components": [{"type": "BoxCollider", "size": )" + size + "}" +
           (extra.empty() ? "" : ", " + extra) + "]}";
}
