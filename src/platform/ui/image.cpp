/*
 * Registers an image's scene fields and the names of its enum values, and can size the widget to
 * its sprite.
 */
#include "platform/ui/image.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/ui/rect_transform.h"

void Image::setNativeSize()
{
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return;
    const SpriteInfo& s = SpriteSet::info(sprite.id);
    // Sprite width and height are taken as canvas units one for one: a 64 by 32 sprite gives a
    // size of 64 by 32, whatever the canvas scale.
    rt->setSize({static_cast<float>(s.width), static_cast<float>(s.height)});
}

LONGSHOT_ENUM_NAMES(ImageType, {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
LONGSHOT_ENUM_NAMES(FillMethod, {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});

LONGSHOT_COMPONENT(Image)
{
    // Brings in Graphic's fields, so an image in a scene also takes color and raycastTarget.
    r.inherit<Graphic>();
    r.field("sprite", &Image::sprite);
    r.field("imageType", &Image::type);  // "type" names the component in scene files
    r.field("fillMethod", &Image::fillMethod);
    r.field("fillOrigin", &Image::fillOrigin);
    r.field("fillAmount", &Image::fillAmount);
    r.field("fillClockwise", &Image::fillClockwise);
}
