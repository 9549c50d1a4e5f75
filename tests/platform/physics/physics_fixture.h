// Small builders for physics tests: boxes, spheres and bodies made in code
// on the project's layers, and a component that writes down every contact
// call it receives.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/tags_layers.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "test_world.h"

#include <string>
#include <vector>

inline int layerOf(const char* name)
{
    const int l = TagsAndLayers::layer(name);
    return l < 0 ? 0 : l;
}

inline GameObject* makeBox(TestWorld& w, const std::string& name, const Vec3& position, const Vec3& size,
                           const char* layer = "Default", Transform* parent = nullptr)
{
    GameObject* o = w.create(name, parent);
    o->setLayer(layerOf(layer));
    o->transform().setLocalPosition(position);
    o->addComponent<BoxCollider>()->size = size;
    return o;
}

inline GameObject* makeSphere(TestWorld& w, const std::string& name, const Vec3& position, float radius,
                              const char* layer = "Default")
{
    GameObject* o = w.create(name);
    o->setLayer(layerOf(layer));
    o->transform().setPosition(position);
    o->addComponent<SphereCollider>()->radius = radius;
    return o;
}

// Writes "<event> <other object>" for every trigger and collision call.
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;  // copies of what OnCollisionEnter received
    int fixedSteps = 0;

    void FixedUpdate() override { ++fixedSteps; }
    void OnTriggerEnter(Collider& other) override { add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override
    {
        collisions.push_back(c);
        add("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(const Collision& c) override { add("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { add("CollisionExit", *c.collider); }

    int count(const std::string& line) const
    {
        int n = 0;
        for (const auto& e : events) n += e == line;
        return n;
    }
    // The events with runs of identical lines folded into one ("A", "B x3", ...).
    std::vector<std::string> folded() const
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < events.size();) {
            std::size_t j = i;
            while (j < events.size() && events[j] == events[i]) ++j;
            out.push_back(j - i == 1 ? events[i] : events[i] + " x" + std::to_string(j - i));
            i = j;
        }
        return out;
    }

private:
    void add(const char* what, Collider& other) { events.push_back(std::string(what) + " " + other.gameObject().name); }
};
