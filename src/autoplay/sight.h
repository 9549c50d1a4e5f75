// What the player sees of the people about: only those drawn on screen. A
// person is any character model with places a shot can hit (its hit zones);
// which kind he is, the sight reads from his drawn look alone (see
// FigureLook), and only those who look like soldiers are reported as
// seen. A soldier counts as seen when a part of him (head, body or legs)
// lies inside the view and the line from the eye to it is not blocked. A
// soldier lying on the ground (his head low over his feet) is seen as down.
// Hidden soldiers are not reported at all; where they are is not known.
#pragma once

#include "autoplay/figure_look.h"
#include "autoplay/view.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <vector>

class Collider;
class GameObject;
class MeshRenderer;

struct SeenSoldier {
    Ref<GameObject> who;  // the figure, to keep track of him
    Vec3 feet{0, 0, 0};
    Vec3 head{0, 0, 0}, body{0, 0, 0}, legs{0, 0, 0};
    bool headShows = false, bodyShows = false, legsShows = false;
    bool down = false;
    float pixelsTall = 0.0f;  // how big he is on screen
};

class Sight {
public:
    Sight();
    // Once a frame: who is on screen now.
    void look(const View& view, double now);
    const std::vector<SeenSoldier>& seen() const { return seen_; }
    const SeenSoldier* find(const GameObject* soldier) const;
    // How the person whose model this is looks, as last read; Unknown for anyone not about.
    Look lookOf(const GameObject* figure) const;
    // Whether a point of the world shows on screen (in view, nothing in front).
    // `own` is the object it belongs to: hitting that first does not block.
    static bool shows(const View& view, const Vec3& point, const GameObject* own);

private:
    struct Person {
        Ref<GameObject> who;
        Ref<Collider> head, body, legs;
        Look look = Look::Unknown;
    };
    void gatherPeople(double now);
    Person* personOf(GameObject& figure);
    void sortZones(Person& person);

    std::vector<Person> people_;
    std::vector<SeenSoldier> seen_;
    std::vector<Collider*> zones_;
    std::vector<MeshRenderer*> pieces_;
    double gatheredAt_ = -1e9;
};
