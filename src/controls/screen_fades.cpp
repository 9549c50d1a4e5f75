/*
 * Changes opacity in small steps scaled by frame time, so that the pace of a fade does not depend
 * on the frame rate.
 */
#include "controls/screen_fades.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

#include <algorithm>

void FadeOut::Start() { group_.reset(gameObject().getComponent<CanvasGroup>()); }

void FadeOut::Update()
{
    CanvasGroup* group = group_.get();
    if (!group) return;
    const float step = speed * Time::deltaTime();
    float alpha = group->alpha;
    if (fadeOut) alpha += step;
    if (fadeIn) alpha += step;
    // The clamp lets a flag stay set after the fade has reached its end.
    group->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void Fade_InController::OnEnable()
{
    Log::info("Fading in");
    image_.reset(gameObject().getComponent<Image>());
    if (Image* image = image_.get()) image->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void Fade_InController::Update()
{
    Image* image = image_.get();
    if (!image || image->color.a >= 1.0f) return;
    // At 60 fps a step is 0.75 / 60 = 0.0125, so black takes about 80 frames; the cap lands on
    // exactly 1, which ends the work above.
    image->color.a = std::min(1.0f, image->color.a + kRatePerSecond * Time::deltaTime());
}

LONGSHOT_COMPONENT(FadeOut)
{
    r.field("fadeOut", &FadeOut::fadeOut);
    r.field("fadeIn", &FadeOut::fadeIn);
    r.field("speed", &FadeOut::speed);
}
LONGSHOT_COMPONENT(Fade_InController) {}
