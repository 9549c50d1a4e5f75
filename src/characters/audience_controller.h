// AudienceController: a crowd extra that only plays one looping action,
// chosen by its kind; it sets that action's animator bool once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <cstdint>

class Animator;

enum class AnimType : std::int32_t {
    Idle = 0, Walking, Hammering, Spraying, Screwing, OilFilling, Carrying, Talking1, Talking2, ChairSitting,
    Meeting, Cheering, ClapHands, Listen, Walk_MobilePhone, Walk_BriefCase, Thinking, Shouting, RifleWalking
};

class AudienceController : public Component {
public:
    AnimType animType = AnimType::Idle;
    Ref<Animator> audienceAnim;

    void Start() override;

    // The animator bool a kind sets; null for kinds that stand idle.
    static const char* boolFor(AnimType type);
};
