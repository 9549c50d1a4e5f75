// Clips the widgets under its object to its rectangle, for drawing and for
// pointers (a list scrolled out of its frame cannot be pressed).
#pragma once

#include "platform/core/component.h"

class RectMask2D : public Component {};
