/*
 * Adds the object's transform to the indicator manager and removes it when disabled; without a
 * manager both calls do nothing, so Start repeats the attempt made in OnEnable.
 */
#include "characters/obj_indicator.h"

#include "platform/core/transform.h"
#include "platform/data/component_registration.h"
#include "platform/motion/offscreen_indicator_manager.h"

void ObjIndicator::OnEnable()
{
    if (OffscreenIndicatorManager* indicators = OffscreenIndicatorManager::instance()) indicators->AddIndicator(&transform(), 0);
}

void ObjIndicator::Start() { OnEnable(); }

void ObjIndicator::OnDisable()
{
    if (OffscreenIndicatorManager* indicators = OffscreenIndicatorManager::instance()) indicators->RemoveIndicator(&transform());
}

LONGSHOT_COMPONENT(ObjIndicator) {}
