/*
 * Passes pointer questions to the current UI service and turns the graphic it hits into that
 * graphic's game object.
 */
#include "platform/ui/ui.h"

#include "platform/ui/graphic.h"
#include "platform/ui/ui_service.h"

bool UI::isPointerOverWidget(int fingerId)
{
    const UiService* ui = UiService::current();
    return ui && ui->isPointerOverWidget(fingerId);
}

GameObject* UI::widgetAt(Vec2 screen)
{
    const UiService* ui = UiService::current();
    Graphic* g = ui ? ui->raycast(screen) : nullptr;
    return g ? &g->gameObject() : nullptr;
}
