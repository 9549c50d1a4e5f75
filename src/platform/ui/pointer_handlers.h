// Interfaces a component implements to hear pointer events. The UI sends an
// event to the topmost widget under the finger and, when that object has no
// handler for it, to the nearest parent that does (a button's label passes
// the press on to the button). Widgets inside a canvas group that is not
// interactable hear nothing.
#pragma once

#include "platform/ui/pointer_event.h"

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};

// The widget that heard the down hears the up, wherever the finger is then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};

// Down and up on the same widget, without a drag taking the pointer away.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
};

// The drag target is found when the finger comes down; a drag begins once
// it moves past the drag threshold, unless the handler wants every move.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEvent& e) = 0;
    virtual bool useDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};
