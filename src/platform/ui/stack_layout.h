// StackLayout: lays its active children out one under another from the top
// of its rectangle, in child order, spacing canvas units apart. An inactive
// child takes no room, so hiding a row closes its gap. The UI's layout pass
// arranges the children just before it lays them out, so a row shown or
// hidden anywhere in a frame is in place when that frame is drawn.
// Children are anchored at the top (anchorMin.y == anchorMax.y); their x,
// width and height stay as the scene sets them.
#pragma once

#include "platform/core/component.h"

class StackLayout : public Component {
public:
    // Scene fields (canvas units).
    float spacing = 0.0f;
    float paddingTop = 0.0f;

    // Moves every active child to its place in the stack (anchoredPosition.y).
    void arrange();

private:
    bool warned_ = false;
};
