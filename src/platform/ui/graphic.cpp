/*
 * Registers the colour and raycastTarget as scene fields; tint and crossFadeAlpha stay out of
 * scene data.
 */
#include "platform/ui/graphic.h"

#include "platform/data/component_registration.h"

LONGSHOT_COMPONENT(Graphic)
{
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
}
