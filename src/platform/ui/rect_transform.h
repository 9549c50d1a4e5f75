// The layout rectangle of a widget, relative to its parent's rectangle (the
// canvas for top-level widgets). Anchors are fractions of the parent's
// rectangle; the widget's pivot sits anchoredPosition canvas units from the
// anchors' reference point; sizeDelta is the size beyond the anchors' span.
// The UI service lays out every widget once a frame, parents first, and
// keeps the object's local position in step with anchoredPosition: the
// local position is the pivot's offset from the parent's pivot, so tweening
// either one moves the widget. The object's local scale scales the widget
// and its children about the pivot.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

#include <cstdint>

class RectTransform : public Component {
public:
    // Scene fields (canvas units: the canvas's reference pixels).
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // From the last layout: the rectangle on screen, and pixels per canvas unit.
    const UiRect& rect() const { return rect_; }
    Vec2 pixelsPerUnit() const { return pixelsPerUnit_; }
    bool laidOut() const { return layoutFrame_ >= 0; }
    // Size in canvas units (the rectangle without scale).
    Vec2 size() const { return size_; }

    // Moves the pivot to a screen point, through anchoredPosition (uses the last layout).
    void setPivotScreenPosition(Vec2 screen);
    // Fixed size in canvas units (anchors together, as widgets with a native size have them).
    void setSize(Vec2 size);

private:
    friend class UiLayout;
    UiRect rect_;
    Vec2 size_{0, 0};
    Vec2 pixelsPerUnit_{1, 1};
    Vec2 anchorSpan_{0, 0};         // canvas units the anchors span in the parent
    Vec2 parentPixelsPerUnit_{1, 1};
    Vec2 pivotScreen_{0, 0};
    Vec3 writtenLocal_{0, 0, 0};    // local position as the layout last wrote it
    bool synced_ = false;
    std::int64_t layoutFrame_ = -1;
};
