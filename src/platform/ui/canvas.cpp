/*
 * Keeps the list of enabled canvases and works out how many pixels one canvas unit covers.
 */
#include "platform/ui/canvas.h"

#include "platform/data/component_registration.h"
#include "platform/render/screen.h"

#include <algorithm>
#include <cmath>

namespace {
std::vector<Canvas*>& canvases()
{
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

float Canvas::scaleFactorFor(int screenWidth, int screenHeight) const
{
    // A reference side of zero or less gives no usable ratio, so units map to pixels one to one.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms gives a weighted geometric mean. With the default 1920x1080 and
    // match 0.5, a 3840x1080 screen has logs 1 and 0, so the factor is 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const { return scaleFactorFor(Screen::width(), Screen::height()); }

const std::vector<Canvas*>& Canvas::all() { return canvases(); }

void Canvas::OnEnable() { canvases().push_back(this); }
void Canvas::OnDisable() { std::erase(canvases(), this); }

LONGSHOT_COMPONENT(Canvas)
{
    r.field("referenceResolution", &Canvas::referenceResolution);
    r.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    r.field("sortingOrder", &Canvas::sortingOrder);
}
