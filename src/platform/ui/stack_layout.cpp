#include "platform/ui/stack_layout.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/ui/rect_transform.h"

void StackLayout::arrange()
{
    float top = -paddingTop;  // the next row's top edge, below the stack's top
    for (Transform* child : transform().children()) {
        GameObject& row = child->gameObject();
        if (!row.activeSelf()) continue;
        RectTransform* rt = row.getComponent<RectTransform>();
        if (!rt) continue;
        if (rt->anchorMin.y != rt->anchorMax.y) {
            // A row stretched over the stack's height has no height of its own to stack by.
            if (!warned_) Log::warning("StackLayout on \"", gameObject().name, "\": row \"", row.name,
                                       "\" is stretched vertically; it is left where it is");
            warned_ = true;
            continue;
        }
        const float height = rt->sizeDelta.y * child->localScale().y;
        rt->anchoredPosition.y = top - (1.0f - rt->pivot.y) * height;
        top -= height + spacing;
    }
}

LONGSHOT_COMPONENT(StackLayout)
{
    r.field("spacing", &StackLayout::spacing);
    r.field("paddingTop", &StackLayout::paddingTop);
}
