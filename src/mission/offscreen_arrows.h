// OffscreenArrows: the HUD's arrows at the screen edge that point at the
// soldiers out of view. It copies a fixed number of arrow widgets onto its
// canvas at start and every frame lays them over the off-screen indicator
// manager's targets that are not on screen; spare arrows stay transparent.
// Nothing is made or searched for per frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>
#include <vector>

class CanvasGroup;
class RectTransform;

class OffscreenArrows : public Component {
public:
    // Scene fields.
    std::string arrow = "hud_offscreen_arrow";  // the widget template
    int count = 8;                              // arrows at most on screen at once
    Ref<GameObject> showWhile;                  // the play HUD: no arrows over the other screens

    void Start() override;
    void LateUpdate() override;

    // How many arrows showed in the last frame.
    int shown() const { return shown_; }

private:
    struct Arrow {
        Ref<RectTransform> rect;
        Ref<CanvasGroup> group;
    };
    std::vector<Arrow> arrows_;
    int shown_ = 0;
};
