/*
 * Each LateUpdate recolours the HUD image from the reticle, with both references looked up once in
 * Start when the scene leaves them empty.
 */
#include "controls/crosshair_view.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/kit/aim_reticle.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"

void CrosshairView::Start()
{
    if (!reticle) reticle.reset(findObjectOfType<AimReticle>());
    if (!image) image.reset(getComponent<Image>());
}

void CrosshairView::LateUpdate()
{
    Image* img = image.get();
    if (!img) return;
    const Renderer* renderer = Engine::current() ? Engine::current()->service<Renderer>() : nullptr;
    const bool scoped = renderer && renderer->scope.visible;
    // Scoped gives alpha 0, which hides the image without disabling it; unscoped with no reticle
    // stays white.
    Color c = scoped ? Color(1, 1, 1, 0) : Color::white();
    if (const AimReticle* r = reticle.get(); r && !scoped) c = r->reticleColor;
    img->color = c;
}

LONGSHOT_COMPONENT(CrosshairView)
{
    r.field("reticle", &CrosshairView::reticle);
    r.field("image", &CrosshairView::image);
}
