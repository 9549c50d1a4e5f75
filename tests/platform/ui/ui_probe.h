// Test components: one with operations that scene bindings call, one that
// records every pointer event it hears. Both write to a shared journal.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"

#include <string>
#include <vector>

// Holds no data of its own: the list lives inside lines(), so all probes and tests see the same
// one. count() matches whole lines, label included.
struct UiJournal {
    static std::vector<std::string>& lines();
    static void clear() { lines().clear(); }
    static int count(const std::string& line);
};

class UiProbe : public Component {
public:
    // Used when the scene gives no label.
    std::string label = "probe";
    void hit();
    void hitWith(int n);
    void takeValue(float v);
    void takeFlag(bool on);
    void takeText(std::string s);
};

// Implements both the press and the drag handlers, so it can be the target of either, or of both
// at once with the same finger.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    std::string label = "pointer";
    // One entry per onDrag, in order. UiJournal::clear() does not empty it.
    std::vector<Vec2> dragDeltas;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
};
