/*
 * On start, the extra's kind is translated into the name of an animator bool, which is switched on
 * and then left alone. A kind without a name, or an object without an Animator, leaves the
 * animation as it was.
 */
#include "characters/audience_controller.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

// The strings have to match the animator's parameters exactly and do not all follow the kind's
// name: Screwing sets canSearching.
const char* AudienceController::boolFor(AnimType type)
{
    switch (type) {
    case AnimType::Walking: return "canForward";
    case AnimType::Hammering: return "canHammer";
    case AnimType::Spraying: return "canSpray";
    case AnimType::Screwing: return "canSearching";
    case AnimType::OilFilling: return "canOilFilling";
    case AnimType::Carrying: return "canCarrying";
    case AnimType::Talking1: return "canTalking1";
    case AnimType::Talking2: return "canTalking2";
    case AnimType::ChairSitting: return "canChairSitting";
    case AnimType::Cheering: return "canCheering";
    case AnimType::ClapHands: return "canClapHand";
    case AnimType::Listen: return "canListen";
    case AnimType::Walk_MobilePhone: return "canWalkMobilePhone";
    case AnimType::Walk_BriefCase: return "canWalkWithBriefCase";
    case AnimType::Thinking: return "canThinking";
    case AnimType::Shouting: return "canShouting";
    case AnimType::RifleWalking: return "canWalkRifle";
    // These kinds set nothing. With no default label, a number outside the enum also ends at the
    // null below.
    case AnimType::Idle:
    case AnimType::Meeting: break;
    }
    return nullptr;
}

void AudienceController::Start()
{
    // An Animator on the object itself wins over one on a child.
    Animator* a = gameObject().getComponent<Animator>();
    if (!a) a = gameObject().getComponentInChildren<Animator>();
    audienceAnim.reset(a);
    if (const char* name = boolFor(animType))
        if (a) a->SetBool(name, true);
}

// The numbers repeat the enum's order, so a kind added or moved there must be changed here too.
LONGSHOT_ENUM_NAMES(AnimType, {{"Idle", 0}, {"Walking", 1}, {"Hammering", 2}, {"Spraying", 3}, {"Screwing", 4},
                               {"OilFilling", 5}, {"Carrying", 6}, {"Talking1", 7}, {"Talking2", 8}, {"ChairSitting", 9},
                               {"Meeting", 10}, {"Cheering", 11}, {"ClapHands", 12}, {"Listen", 13},
                               {"Walk_MobilePhone", 14}, {"Walk_BriefCase", 15}, {"Thinking", 16}, {"Shouting", 17},
                               {"RifleWalking", 18}});

LONGSHOT_COMPONENT(AudienceController) { r.field("animType", &AudienceController::animType); }
