// The `controller` field of an Animator: a controller name that the scene
// loader checks while reading, so a missing or broken controller file stops
// the load with the scene file, the field's JSON path and the controller
// file's own error.
#pragma once

#include "platform/anim/animation_library.h"
#include "platform/data/field_reader.h"

#include <memory>
#include <string>

struct AnimatorControllerRef {
    std::string name;
    std::shared_ptr<const AnimatorController> resolved;
};

template <> struct FieldCodec<AnimatorControllerRef> {
    static void read(const Json& j, AnimatorControllerRef& out, FieldReader& r)
    {
        std::string name;
        readField(j, name, r);
        if (name.empty()) r.fail("empty animator controller name");
        std::string error;
        auto controller = AnimationLibrary::controller(name, &error);
        if (!controller) r.fail("animator controller \"" + name + "\": " + error);
        out.name = std::move(name);
        out.resolved = std::move(controller);
    }
};
