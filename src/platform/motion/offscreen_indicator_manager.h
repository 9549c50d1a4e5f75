// OffscreenIndicatorManager: one per scene; objects register their transform
// with an indicator kind (0 for enemies) and are located through the main
// camera every frame, for the HUD to draw markers and edge arrows. Removed
// or destroyed targets drop out. Disabling the manager stops the updates;
// the HUD hides the arrows then.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/motion/screen_marker.h"

#include <vector>

class OffscreenIndicatorManager : public Component {
public:
    struct Indicator {
        Ref<Transform> target;
        int kind = 0;
        ScreenMarker marker;
    };

    // Scene fields.
    float edgeMargin = 40.0f;

    // The first manager created in the scene, or null.
    static OffscreenIndicatorManager* instance();

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void AddIndicator(Transform* target, int kind);
    void RemoveIndicator(Transform* target);
    bool hasIndicator(const Transform* target) const;
    void refresh();

    const std::vector<Indicator>& indicators() const { return indicators_; }

private:
    std::vector<Indicator> indicators_;
};
