/*
 * Keeps the overlays sorted as they are added, so that drawing is a plain walk through the list.
 */
#include "platform/render/renderer.h"

#include <algorithm>

int Renderer::addOverlay(int order, Overlay draw)
{
    // Ids count up and are not reused, so removing an overlay twice cannot hit another.
    const int id = nextOverlayId_++;
    // Stable by order: equal orders draw in the order they were added.
    const auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                                     [](int o, const Entry& e) { return o < e.order; });
    overlays_.insert(at, Entry{id, order, std::move(draw)});
    return id;
}

void Renderer::removeOverlay(int id)
{
    std::erase_if(overlays_, [id](const Entry& e) { return e.id == id; });
}

void Renderer::drawOverlays(Renderer2D& r) const
{
    // An overlay must not add or remove overlays from here, as that would invalidate this loop's
    // iterators.
    for (const Entry& e : overlays_) e.draw(r);
}
