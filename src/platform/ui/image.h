// A picture from the sprite set, tinted by its colour: stretched, sliced
// (corners keep their size) or filled part way (health bars, timers, radial
// cool-downs) by fillAmount 0..1.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/sprite_set.h"
#include "platform/ui/ui_enums.h"

class Image : public Graphic {
public:
    // Scene fields.
    Sprite sprite;
    ImageType type = ImageType::Simple;  // "imageType" in scene files
    FillMethod fillMethod = FillMethod::Horizontal;  // when type is Filled
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    // Sizes the widget to the sprite's own size in canvas units.
    void setNativeSize();
};
