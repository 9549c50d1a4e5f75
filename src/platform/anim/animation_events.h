// Clip events: finding the ones a stretch of play time passed over, and
// calling their operation on every component of the animated object that
// registered one by that name.
#pragma once

#include "platform/anim/animation_clip.h"

#include <vector>

class GameObject;

namespace animation_events {

// Appends the events whose time lies in (from, to] of play time (from
// included when includeFrom, for the first stretch after a start). A looping
// clip passes each event once per loop.
void collect(const AnimationClip& clip, double from, double to, bool includeFrom, bool loop,
             std::vector<const AnimationEvent*>& out);

// Calls the operation on every component of the object that has it, with the
// argument converted to what each operation takes; returns how many were called.
int send(GameObject& target, const std::string& operation, const EventArgument& argument);

}  // namespace animation_events
