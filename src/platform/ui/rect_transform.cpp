#include "platform/ui/rect_transform.h"

#include "platform/data/component_registration.h"

void RectTransform::setPivotScreenPosition(Vec2 screen)
{
    // anchoredPosition is in the parent's units: its scale, not this widget's.
    if (parentPixelsPerUnit_.x == 0 || parentPixelsPerUnit_.y == 0) return;
    anchoredPosition += (screen - pivotScreen_) / parentPixelsPerUnit_;
    pivotScreen_ = screen;
}

void RectTransform::setSize(Vec2 size)
{
    // Stretching anchors add the parent's span on top of sizeDelta.
    sizeDelta = size - (anchorMin == anchorMax ? Vec2(0) : anchorSpan_);
}

LONGSHOT_COMPONENT(RectTransform)
{
    r.field("anchorMin", &RectTransform::anchorMin);
    r.field("anchorMax", &RectTransform::anchorMax);
    r.field("pivot", &RectTransform::pivot);
    r.field("anchoredPosition", &RectTransform::anchoredPosition);
    r.field("sizeDelta", &RectTransform::sizeDelta);
}
