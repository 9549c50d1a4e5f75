#include "mission/enemy_gun_muzzel_controller.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

namespace {
constexpr float kFlashSeconds = 0.1f;
}

void EnemyGunMuzzelController::OnEnable()
{
    // Shown again before it went out: the 0.1 s start over.
    cancelInvoke();
    invoke("disableObj", kFlashSeconds);
}

void EnemyGunMuzzelController::disableObj() { gameObject().setActive(false); }

LONGSHOT_COMPONENT(EnemyGunMuzzelController) { r.op("disableObj", &EnemyGunMuzzelController::disableObj); }
