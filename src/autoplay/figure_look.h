// What a person on screen looks like, read from the pieces his model draws,
// as a player tells them apart: olive drab and a rifle make a soldier,
// a light shirt and blue jeans a civilian, and street clothes tied with a
// rope to a post a hostage. Someone who looks like none of these is left
// alone.
#pragma once

#include <vector>

class GameObject;
class MeshRenderer;

enum class Look { Soldier, Civilian, Hostage, Unknown };

const char* lookName(Look look);

class FigureLook {
public:
    // The model's pieces that are drawn (active and enabled); `scratch` is reused.
    static Look of(const GameObject& figure, std::vector<MeshRenderer*>& scratch);
    static Look of(const std::vector<MeshRenderer*>& pieces);

    // One piece each.
    static bool uniform(const MeshRenderer& piece);       // the olive drab of a uniform or a helmet
    static bool gunBarrel(const MeshRenderer& piece);     // a gun's dark metal tube
    static bool streetClothes(const MeshRenderer& piece); // the light shirt, the jeans
    static bool restraint(const MeshRenderer& piece);     // a rope or a wooden post
};
