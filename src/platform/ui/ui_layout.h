// The UI's per-frame pass over every canvas, parents before children: lays
// out each widget's rectangle (a StackLayout's rows first go to their
// places), refreshes control visuals, collects the
// widgets that catch pointers (in draw order) and, when asked, the draw list.
#pragma once

#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_draw_list.h"

#include <cstdint>
#include <vector>

class Canvas;
class Component;
class GameObject;

struct UiHit {
    Ref<Graphic> graphic;
    UiRect rect;
    bool clipped = false;
    UiRect clip;
};

class UiLayout {
public:
    // Lays out everything for a screen of this size; with draw, fills it too.
    void run(int screenWidth, int screenHeight, UiDrawList* draw);
    // Only the first step of a pass: which canvases are up, in draw order.
    void findRoots();

    // Catchers in draw order: the last that contains a point is on top.
    const std::vector<UiHit>& hits() const { return hits_; }
    // The topmost live graphic at a screen point, or null.
    Graphic* raycast(Vec2 screen) const;
    // Root canvases in draw order (lowest sortingOrder first).
    const std::vector<Canvas*>& roots() const { return roots_; }

private:
    struct Context;
    void visit(GameObject& o, const Context& parent, UiDrawList* draw);
    // What a component is to the layout, worked out once per registered type
    // and kept on its TypeInfo: casting every component of every widget each
    // frame cost most of the pass, and a map lookup per component a tenth of
    // a headless frame.
    static std::uint16_t kindOf(Component& c);

    std::vector<Canvas*> roots_;
    std::vector<UiHit> hits_;
};
