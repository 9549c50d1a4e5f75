/*
 * Registers RectMask2D as a component with no scene fields of its own.
 */
#include "platform/ui/rect_mask.h"

#include "platform/data/component_registration.h"

LONGSHOT_COMPONENT(RectMask2D) {}
