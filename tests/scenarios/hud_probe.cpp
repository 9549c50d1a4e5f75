/*
 * Gives HUD tests their measurements and touches: the bounds of drawn text from the UI draw list,
 * widget presses and positions through the widget hooks, and time fields for input scripts.
 */
#include "hud_probe.h"

#include "platform/input/widget_hooks.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hud_probe {

// Finds the text's run by equal rect and string, then joins its line boxes. Lines with tops at 100
// and 80, each 20 high, span y from 60 to 100. If nothing matches, it records a failure and
// returns an empty rect, so the test goes on.
UiRect ink(const UiService& ui, const Text& text)
{
    const RectTransform* rt = text.getComponent<RectTransform>();
    const UiDrawList& draw = ui.drawList();
    for (const UiTextRun& run : draw.texts) {
        if (!rt || !(run.rect == rt->rect()) || run.text != text.text) continue;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (int i = 0; i < run.lineCount; ++i) {
            const UiTextLine& line = draw.lines[static_cast<std::size_t>(run.firstLine + i)];
            x0 = std::min(x0, line.x);
            x1 = std::max(x1, line.x + line.width);
            y0 = std::min(y0, line.top - line.height);
            y1 = std::max(y1, line.top);
        }
        if (run.lineCount > 0) return {x0, y0, x1 - x0, y1 - y0};
    }
    ADD_FAILURE() << "\"" << text.text << "\" (" << text.gameObject().name << ") was not drawn";
    return {};
}

GameObject* descendant(GameObject& root, const std::string& name)
{
    Transform* found = root.transform().findDescendant(name);
    return found ? &found->gameObject() : nullptr;
}

bool press(const std::string& widget, bool down) { return widgetHooks().press && widgetHooks().press(widget, down); }

bool scriptPoint(const std::string& widget, float& x, float& y)
{
    Vec2 centre;
    if (!widgetHooks().locate || !widgetHooks().locate(widget, centre)) return false;
    x = centre.x / static_cast<float>(Screen::width());
    // Flips y to count from the top: 180 on a 720 high screen gives 0.75.
    y = 1.0f - centre.y / static_cast<float>(Screen::height());
    return true;
}

// Half a frame early, so rounding cannot push the event past its frame: at(3) gives 0.041667,
// between frames 2 and 3 at 60 per second.
std::string at(int frame) { return "\"t\": " + std::to_string((frame - 0.5) / 60.0); }

ScreenSize::ScreenSize(int width, int height) { Screen::setSize(width, height); }
ScreenSize::~ScreenSize() { Screen::setSize(1280, 720); }

}  // namespace hud_probe
